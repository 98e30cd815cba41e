// localcon.h - the local console (pl_con_attr, pl_con_cursor, pl_con_putc) of
// a platform whose local screen is the terminal standard output goes to. It
// draws with escape sequences, through the writer the platform gives
// (termsys.h), and puts standard output's colours back after each character:
// pl_write (localcon.cpp) keeps track of them.
#ifndef VOSKLAR_LOCALCON_H
#define VOSKLAR_LOCALCON_H

#include <stdint.h>

#include "sgrtrack.h"

// The colours standard output has set, put back after each direct character.
extern sgrtracker stdout_colours;

#endif

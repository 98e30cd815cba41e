// localcon.h - the local console (pl_con_attr, pl_con_cursor, pl_con_putc) of
// a platform whose local screen is the terminal standard output goes to, and
// that platform's pl_write, which keeps track of standard output's colours.
// It draws with escape sequences, through the writer the platform gives.
#ifndef VOSKLAR_LOCALCON_H
#define VOSKLAR_LOCALCON_H

#include <stdint.h>

#include "sgrtrack.h"

// The platform's: writes to standard output, all of it, ending the process
// when nobody is left to write to; pl_write and the console both use it.
void term_write(const void *buf, uint16_t count);

// The colours standard output has set, put back after each direct character.
extern sgrtracker stdout_colours;

#endif

// localcon.h - the local console (pl_con_attr, pl_con_cursor, pl_con_putc) of
// a platform whose local screen is the terminal standard output goes to. It
// draws there with escape sequences, through two things the platform gives.
#ifndef VOSKLAR_LOCALCON_H
#define VOSKLAR_LOCALCON_H

#include <stdint.h>

#include "sgrtrack.h"

// Writes to standard output as pl_write does, without counting the bytes as
// standard output's own.
void term_write(const void *buf, uint16_t count);

// The colours standard output has set (pl_write feeds it), put back after
// each direct character.
extern sgrtracker stdout_colours;

#endif

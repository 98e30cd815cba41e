// posix.h - what the POSIX platform's own files share.
#ifndef VOSKLAR_POSIX_H
#define VOSKLAR_POSIX_H

// Restores the terminal and ends the process at once, writing nothing more.
[[noreturn]] void posix_hangup(void);

#include <stdint.h>

#include "sgrtrack.h"

// Writes to standard output as pl_write does, without counting the bytes as
// standard output's own: the local console's writes.
void posix_write(const void *buf, uint16_t count);

// The colours standard output has set, for the local console to put back.
extern sgrtracker stdout_colours;

// Nanoseconds on the monotonic clock.
int64_t posix_now_ns(void);

#endif

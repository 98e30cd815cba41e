// termsys.h - what the terminal code shared by POSIX and Windows (the key
// queue, the local console, pl_write, the cursor-row query, the interrupt
// answers) needs from the platform beneath it. Each platform gives these
// for the caller's line it was handed (pl_line): the standard streams or a
// socket, whose telnet framing the platform's reads and writes already
// take care of.
#ifndef VOSKLAR_TERMSYS_H
#define VOSKLAR_TERMSYS_H

#include <stdint.h>

// One byte from the caller within timeout_ms (-1: for ever, 0: only one
// already there), or -1 when none came. Ends the process itself when the
// caller is gone, except at the end of the run (kq_ending), when the end of
// input gives -1 too.
int term_read_byte(int timeout_ms);

// Writes all of it to the caller, ending the process when nobody is left to
// write to.
void term_write(const void *buf, uint16_t count);

void term_yield(void);       // lets other programs run
int64_t term_now_ms(void);   // milliseconds on a monotonic clock

#endif

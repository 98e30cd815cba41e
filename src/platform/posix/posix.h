// posix.h - what the POSIX platform's own files share.
#ifndef VOSKLAR_POSIX_H
#define VOSKLAR_POSIX_H

#include <stdint.h>

int64_t posix_now_ns(void);  // nanoseconds on the monotonic clock

// In place of the idle limit: ms from now the process ends with status.
void posix_end_limit(int16_t status, int64_t ms);

// The caller's line (pl_line): the descriptors keys are read from and
// output is written to; the standard streams at start, or one socket.
extern int line_in, line_out;

int posix_is_socket(int fd);  // 1 for a stream socket that is no listener (socket.cpp)

// 1 when the caller's terminal can be asked and its answer read (a terminal
// both ways, or a socket); not through pipes or files, which scripts and
// tests use.
int posix_line_answers(void);

#endif

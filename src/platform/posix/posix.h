// posix.h - what the POSIX platform's own files share.
#ifndef VOSKLAR_POSIX_H
#define VOSKLAR_POSIX_H

#include <stddef.h>
#include <stdint.h>

int64_t posix_now_ns(void);  // nanoseconds on the monotonic clock (clock.cpp)

// Put the pty's modes back as they were found; safe in a signal handler and
// safe to repeat (console.cpp).
void posix_restore(void);
// The SIGALRM handler: end the process with the idle limit's status, or the
// run's once the end has begun (end.cpp).
void posix_on_alarm(int);
// Count count bytes just written to the line, which a host relaying a pty
// has yet to send (end.cpp).
void posix_host_owes(size_t count);

// The caller's line (pl_line): the descriptors keys are read from and
// output is written to; the standard streams at start, or one socket.
extern int line_in, line_out;

int posix_is_socket(int fd);  // 1 for a stream socket that is no listener (socket.cpp)

// 1 when the caller's terminal can be asked and its answer read (a terminal
// both ways, or a socket); not through pipes or files, which scripts and
// tests use.
int posix_line_answers(void);

#endif

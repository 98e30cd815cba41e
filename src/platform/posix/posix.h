// posix.h - what the POSIX platform's own files share.
#ifndef VOSKLAR_POSIX_H
#define VOSKLAR_POSIX_H

#include <stddef.h>
#include <stdint.h>

// Return nanoseconds on the monotonic clock (clock.cpp).
int64_t posix_now_ns(void);

// Restore the tty modes stdin had at start; safe in a signal handler and
// safe to repeat (console.cpp).
void posix_restore(void);
// Handle SIGALRM: end the process with the idle limit's status, or the run's
// once the end has begun (end.cpp).
void posix_on_alarm(int);
// Count count bytes just written to the caller, which a host relaying a pty
// has yet to send (end.cpp).
void posix_host_owes(size_t count);

// The fds keys are read from and output is written to (pl_line): stdin and
// stdout at start, or one socket (line.cpp).
extern int line_in, line_out;

// Return 1 if fd is a connected stream socket, not a listener (socket.cpp).
int posix_is_socket(int fd);

// Return 1 if the caller's terminal can be asked and its answer read (a tty
// both ways, or a socket); not through pipes or files, which scripts and
// tests use (line.cpp).
int posix_line_answers(void);

#endif

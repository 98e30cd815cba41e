// posix.h - what the POSIX platform's own files share.
#ifndef VOSKLAR_POSIX_H
#define VOSKLAR_POSIX_H

// Restores the terminal and ends the process at once, writing nothing more.
[[noreturn]] void posix_hangup(void);

#include <stdint.h>
#include <time.h>

// Nanoseconds on the monotonic clock.
int64_t posix_now_ns(void);
// ns nanoseconds (a time on that clock, or a span; 0 for a negative one).
struct timespec posix_timespec(int64_t ns);

// The caller's line (pl_line): the descriptors keys are read from and
// output is written to; the standard streams at start.
extern int line_in, line_out;
extern int line_socket;  // 1: they are one socket, speaking telnet (socket.cpp)

/* The caller on a socket: socket.cpp */
int posix_is_socket(int fd);              // 1 for a stream socket that is no listener
int socket_read_byte(int timeout_ms);     // as term_read_byte
void socket_write(const void *buf, uint16_t count);  // as term_write
void socket_sleep_until(int64_t end_ns);  // a delay that notices a hang-up

// 1 when the caller's terminal can be asked and its answer read (a terminal
// both ways, or a socket); not through pipes or files, which scripts and
// tests use.
int posix_line_answers(void);

// The caller's input is gone: the process ends (posix_hangup), unless the
// end of the run waits for the terminal's report, which then comes no more:
// -1.
int posix_input_gone(void);

#endif

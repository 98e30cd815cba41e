// termsys.h - the terminal code shared by POSIX and Windows (the key queue,
// the socket connection and pl_write, the delays, the end of a run, the
// cursor-row query, the interrupt answers; and console/, the local console)
// and the system beneath it. Each system supplies the sys_ routines for the
// fds pl_line switched to; the shared code supplies the term_ ones back.
// Times are milliseconds of sys_now_ms.
#ifndef VOSKLAR_TERMSYS_H
#define VOSKLAR_TERMSYS_H

#include <stdint.h>

/* ---- Supplied by each system ---- */

// Read one byte from stdin (or the fd pl_line switched to) within timeout_ms
// (-1: for ever, 0: only one already there). Return it, or -1 if none came;
// on the end of input or a lost fd, return term_input_gone().
int sys_stream_read(int timeout_ms);

// Write all count bytes of buf to stdout (or the fd pl_line switched to).
// If nobody is left to read them, end the process (sys_hangup).
void sys_stream_write(const void *buf, uint16_t count);

// Read one raw byte from the socket into *byte within timeout_ms (-1: for
// ever); the shared code speaks telnet on it. Return 1 if it came, 0 if none
// came (also when the wait was cut short), or -1 if the caller is gone (end
// of file, a reset, an error).
int sys_receive(uint8_t *byte, int timeout_ms);

// Send some of the len bytes of wire on the socket, at least one, waiting as
// long as that takes. Return how many went, or 0 if the caller is gone.
uint16_t sys_send(const uint8_t *wire, uint16_t len);

// Sleep until end_ms; return at once if it has passed.
void sys_sleep_until(int64_t end_ms);

// End the process with PL_HANGUP, console modes restored, writing nothing more.
[[noreturn]] void sys_hangup(void);

// Give up the CPU to other processes.
void sys_yield(void);

// Return milliseconds on a monotonic clock.
int64_t sys_now_ms(void);

/* ---- Supplied by the shared code ---- */

extern int16_t term_socket;        // 1 while the caller is on a socket; pl_line sets it
extern int16_t term_file_why;      // why the system's last open or find failed, as pl_why gives it
extern uint16_t term_file_why_at;  // the leading part of its name at fault, as pl_why_at gives it

// Read one byte from the caller within timeout_ms (-1: for ever, 0: only one
// already there). Return it, or -1 if none came. If the caller is gone, end
// the process, except at the end of the run (runend_wait), when the end of
// input returns -1 too.
int term_read_byte(int timeout_ms);

// Write all count bytes of buf to the caller, ending the process if nobody is
// left.
void term_write(const void *buf, uint16_t count);

// Called by pl_write with each write before it goes out, where set: the local
// console (termcon.cpp) follows stdout's colours through it.
extern void (*term_write_watch)(const void *buf, uint16_t count);

// The caller's input is gone: end the process (sys_hangup), unless the end of
// the run waits for the terminal's report, which will not come now. Return -1.
int term_input_gone(void);

// Return 1 if the socket's input can keep one more raw byte now.
int16_t term_socket_room(void);

// Keep a raw byte that the system took off the socket on its own (beside a
// write that waits), for the reads.
void term_socket_keep(uint8_t raw);

#endif

// termsys.h - the terminal code shared by POSIX and Windows (the key queue,
// the socket line and pl_write, the delays, the end of a run, the cursor-row
// query, the interrupt answers; and console/, the local console) and the
// system beneath it. Each system supplies the sys_ routines for the caller's line it
// was handed (pl_line); the shared code supplies the term_ ones back. Times
// are milliseconds of sys_now_ms.
#ifndef VOSKLAR_TERMSYS_H
#define VOSKLAR_TERMSYS_H

#include <stdint.h>

/* ---- Supplied by each system ---- */

// The standard streams as the line: one byte within timeout_ms (-1: for
// ever, 0: only one already there), or -1 when none came; the end of input
// or a lost line is term_input_gone().
int sys_stream_read(int timeout_ms);
// All of it to the standard output line, ending the process when nobody is
// left to write to.
void sys_stream_write(const void *buf, uint16_t count);

// The socket as the line, raw (the shared code speaks telnet on it). One
// byte within timeout_ms (-1: for ever) into *byte: 1 when it came; 0 when
// none came, also when the wait was cut short; -1 when the caller is gone
// (end of file, a reset, an error).
int sys_receive(uint8_t *byte, int timeout_ms);
// Sends some of the len bytes, at least one, waiting as long as that takes:
// how many went; 0 when the caller is gone.
uint16_t sys_send(const uint8_t *wire, uint16_t len);

void sys_sleep_until(int64_t end_ms);  // a plain sleep; at once when end_ms has passed
[[noreturn]] void sys_hangup(void);    // console restored, PL_HANGUP, nothing more written
void sys_yield(void);                  // lets other programs run
int64_t sys_now_ms(void);              // milliseconds on a monotonic clock

/* ---- Supplied by the shared code ---- */

extern int16_t term_socket;        // 1 while the caller's line is a socket; pl_line sets it
extern int16_t term_file_why;      // why the system's last open or find failed, as pl_why gives it
extern uint16_t term_file_why_at;  // the leading part of its name at fault, as pl_why_at gives it

// One byte from the caller's line within timeout_ms (-1: for ever, 0: only
// one already there), or -1 when none came. Ends the process itself when
// the caller is gone, except at the end of the run (runend_wait), when the
// end of input gives -1 too.
int term_read_byte(int timeout_ms);
// Writes all of it to the caller, ending the process when nobody is left.
void term_write(const void *buf, uint16_t count);
// Called by pl_write with each write before it goes out, where set: the local
// console (termcon.cpp) follows standard output's colours through it.
extern void (*term_write_watch)(const void *buf, uint16_t count);
// The caller's input is gone: the process ends (sys_hangup), unless the end
// of the run waits for the terminal's report, which then comes no more: -1.
int term_input_gone(void);

// A byte the system took off the socket on its own (beside a write that
// waits), kept for the reads; term_socket_room says whether one can be now.
int16_t term_socket_room(void);
void term_socket_keep(uint8_t raw);

#endif

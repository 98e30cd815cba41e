// platform.h - everything the door needs from the machine, in DOS terms.
//
// The door and its toolkit reach the system only through these routines, so
// that one source builds for POSIX (posix/), DOS (dos/) and Windows
// (win32/). Portable code never calls the write or key routines directly: it
// goes through the toolkit's text stream (doorkit.h), which flushes before
// every wait.
#ifndef VOSKLAR_PLATFORM_H
#define VOSKLAR_PLATFORM_H

#include <stdint.h>

/* Start-up and end */
void pl_init(void);                         // console set-up; once, first thing in main
[[noreturn]] void pl_exit(int16_t status);  // end the process (nothing is flushed here)
enum { PL_HANGUP = 3 };  // exit status when the caller is gone (end of input, hang-up, output lost)

// The caller has ANSI: where the host relays the door's output and stops the
// moment the door has ended, pl_exit may then ask the caller's terminal for
// its cursor position (ESC [6n) and end once it answers, when all written
// before has reached the caller. Before this call nothing is asked of a
// caller who may not read ANSI.
void pl_ansi_caller(void);

// The idle limit: once seconds pass without another call, the process ends
// as after a hang-up (PL_HANGUP, console modes put back, nothing more
// written), wherever it is waiting, a blocked write included. Each call
// starts the count again; 0 switches the limit off.
void pl_idle(uint16_t seconds);

/* Files: raw bytes, DOS handle semantics */
enum { PL_READ = 0, PL_UPDATE = 2 };        // open modes: read only; read and write
int16_t pl_open(const char *name, int16_t mode);  // handle, or -1; never creates
int16_t pl_read(int16_t handle, void *buf, uint16_t count);  // bytes read, 0 at end, -1 on error
int16_t pl_seek(int16_t handle, int32_t offset);  // from the start; 1 or 0
int32_t pl_size(int16_t handle);            // seeks to the end (AX=4202h): the size, or -1
void pl_close(int16_t handle);
// Holds the open file under a shared lock until pl_close, where the system
// has the locks a BBS writes its records under (flock on POSIX: WWIV takes
// an exclusive one for each write), so that a record read is one write's
// whole. A lock another program holds is waited out for a tenth of a
// second at most, as a process that inherited one may keep it for minutes.
// 0 when it still held then (the file stays open, unlocked); else 1, also
// where the system keeps writers apart by its share modes (Windows, DOS).
int16_t pl_lock_shared(int16_t handle);
int16_t pl_find(const char *name);          // 1 when a directory search finds a normal or hidden file
extern const char pl_separator;             // between a folder and a name in a path
extern const int16_t pl_text_crlf;          // 1 where text files end their lines in CR LF

/* Files: what the system said of a name, for reports */
// Why the last pl_open or pl_find that failed did; the first four are DOS's
// own error codes.
enum {
    PL_NOT_FOUND = 2,    // no file of that name
    PL_NO_PATH = 3,      // a folder on the way is not there
    PL_NO_HANDLES = 4,   // too many files open
    PL_DENIED = 5,       // permission denied (or read-only, when updating)
    PL_FOLDER = 6,       // the name is a folder's
    PL_DEVICE = 7,       // a device, a FIFO or a socket, not a file
    PL_IN_USE = 8,       // another program holds it locked
    PL_FAILED = 9,       // any other fault of the system
    PL_NO_TARGET = 10,   // a symbolic link to nothing
    PL_LINK_LOOP = 11,   // symbolic links that lead round in a loop
    PL_NO_SEARCH = 12,   // a folder on the way may not be searched
    PL_NO_LIST = 13      // a folder on the way may not be listed, to find the name in another case
};
int16_t pl_why(void);
// The length of the leading part of the name that pl_why's reason is about,
// where that is a link or folder on the way; 0 for the name itself, and for
// a folder's reason the current folder.
uint16_t pl_why_at(void);
// name, which pl_open or pl_find found or looked for, rewritten as the disk
// spells it as far as it holds it; left as it is where the system keeps no
// case or it would not fit room.
void pl_disk_name(char *name, uint16_t room);
int16_t pl_folder(char *buf, uint16_t room);  // the current folder in full; 1, or 0 with buf ""
// The running program's own file in full, as the system names it; 1, or 0
// with buf "" where the system does not say (DOS before 3.0) or it would
// not fit room.
int16_t pl_program(char *buf, uint16_t room);

/* The caller's line: where keys come from and standard output goes */
// Handed to the platform, as termbox2's tb_init_rwfd takes its descriptors:
// PL_LINE_STREAMS reads handle in and writes handle out (0 and 1, the
// standard input and output, are the line at start); PL_LINE_SOCKET reads
// and writes the one connected stream socket in, speaking telnet. 1 when the
// caller is on the new line, 0 when it is none of these (the line stays).
enum { PL_LINE_STREAMS = 0, PL_LINE_SOCKET = 1 };
int16_t pl_line(int16_t kind, int32_t in, int32_t out);
// The least handle a caller's socket can have here; -1: no socket line (DOS).
extern const int32_t pl_first_socket;

// How the host started the door, as the standard streams and the inherited
// handles show it. *socket holds on entry the handle that a door32.sys
// beside the chain file names, -1 for none. PL_HOST_PUMP: standard input is
// a terminal or pipe the host made for the door alone (a STDIO host relays
// it to the caller; a socket the door inherited is the host's, which reads
// it). PL_HOST_SOCKET: the handle given is a connected stream socket, or
// else no standard input (the null device) and one such socket inherited,
// put at *socket: a DOOR32 host's caller. PL_HOST_UNSURE: the caller may be
// on a socket or on the standard streams and nothing tells which.
// PL_HOST_STREAMS: the standard streams are all there is (a shell, a
// script's pipes, DOS), and always once pl_line has handed over another line.
enum { PL_HOST_STREAMS = 0, PL_HOST_PUMP = 1, PL_HOST_SOCKET = 2, PL_HOST_UNSURE = 3 };
int16_t pl_host(int32_t *socket);
// 1 when pl_host would answer PL_HOST_PUMP, asked without looking through
// the inherited handles.
int16_t pl_stdio_pump(void);
int16_t pl_socket(int32_t handle);  // 1: a connected stream socket is there; nothing is taken

/* Standard output: raw bytes, no translation, to the caller's line */
void pl_write(const void *buf, uint16_t count);  // all of it; a lost caller ends the process
int16_t pl_isdevice(void);                  // 1 when standard output is a character device

/* The sysop's log: standard error, the BBS's log or the sysop's console */
// 1 when the caller is on a socket, so that standard error is not the
// caller's line; never on DOS, where the caller is never on a socket.
int16_t pl_has_log(void);
// Raw bytes to standard error, as much as it takes; a terminal that the
// door set to raw output gets CR LF for LF. Only where standard error is
// known to be the sysop's: pl_has_log, or a host that is no STDIO pump.
void pl_log(const void *buf, uint16_t count);

/* Console input: one key code at a time, no echo, from the caller's line */
uint8_t pl_getkey(void);   // blocks; an extended key is 0, then its scan code
int16_t pl_kbhit(void);    // 1 when a key code is waiting; does not take it

/* Time and the local machine */
// Each delay ends ms after the end of the one before it when that point is
// still ahead, else ms from now: a run of delays keeps its period whatever the
// work between them took. DOS waits plainly: its clock ticks every 55 ms, too
// coarse to place a step's end, and its work between steps takes no time to
// speak of.
void pl_delay(uint16_t ms);
// As pl_delay, but it ends as soon as a key is waiting (pl_kbhit), and then
// counts as ending there: a step of an animation that a key cuts short.
void pl_delay_key(uint16_t ms);
struct pl_date {
    uint16_t year;                // e.g. 2026
    uint8_t month, day;           // 1-12, 1-31
};
void pl_today(pl_date *d);       // the local date (INT 21h AH=2Ah)
uint16_t pl_kbflags(void);       // BIOS keyboard flags; Scroll Lock is 0x10
// The caller's cursor row, 1-based: the terminal's answer where it can be
// asked (a terminal or a socket), the console's row on DOS and in a Windows
// console, else 1.
int16_t pl_cursor_row(void);

/* Software interrupts, as the multitasker probes issue them */
struct pl_regs {
    uint16_t ax, bx, cx, dx, es;
};
void pl_int(uint8_t number, pl_regs *r);

#endif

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

// Set up the console: raw mode on a tty, and the handlers that restore it on
// every way out. Call it once, first thing in main.
void pl_init(void);

// End the process with status. Nothing buffered above is flushed here;
// where the host relays a pty or a pipe, first wait until what was written
// has reached the caller (see pl_ansi_caller).
[[noreturn]] void pl_exit(int16_t status);

enum { PL_HANGUP = 3 };  // exit status when the caller is gone (end of input, hang-up, output lost)

// Record that the caller reads ANSI, so that pl_exit may ask the caller's
// terminal for its cursor position (ESC [6n) and end once it answers: then
// all written before has arrived. Before this call nothing is asked.
void pl_ansi_caller(void);

// Arm the idle limit: if seconds pass before the next call, end the process
// as after a hang-up (PL_HANGUP, console modes restored, nothing more
// written), whatever it is waiting on, a blocked write included. 0 disarms.
void pl_idle(uint16_t seconds);

/* Files: raw bytes, DOS handle semantics */

enum { PL_READ = 0, PL_UPDATE = 2 };  // open modes: read only; read and write

// Open an existing file. Return its handle, or -1 if it cannot be opened
// (pl_why says why); never create one.
int16_t pl_open(const char *name, int16_t mode);

// Read up to count bytes from a file into buf. Return the number read, 0 at
// the end of the file, or -1 on an error.
int16_t pl_read(int16_t handle, void *buf, uint16_t count);

// Move a file's position to offset bytes from its start. Return 1, or 0 if
// the system refused.
int16_t pl_seek(int16_t handle, int32_t offset);

// Move a file's position to its end (AX=4202h). Return the size, or -1.
int32_t pl_size(int16_t handle);

// Close a file, releasing its lock if it holds one.
void pl_close(int16_t handle);

// Hold an open file under a shared lock until pl_close, where the system has
// the locks a BBS writes its records under (flock on POSIX: WWIV takes an
// exclusive one for each write), so that a record read is one write's whole.
// A lock another process holds is waited out for a tenth of a second at
// most, as a process that inherited one may keep it for minutes. Return 0 if
// it still held then (the file stays open, unlocked), else 1, also where the
// system keeps writers apart by its share modes (Windows, DOS).
int16_t pl_lock_shared(int16_t handle);

// Return 1 if a directory search finds a normal or hidden file of that name.
int16_t pl_find(const char *name);

extern const char pl_separator;     // between a folder and a name in a path
extern const int16_t pl_text_crlf;  // 1 where text files end their lines in CR LF

/* Files: what the system said of a name, for reports */

// Why an open or a search failed; the first four are DOS's own error codes.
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

// Return why the last pl_open or pl_find that failed did (a PL_ code).
int16_t pl_why(void);

// Return the length of the leading part of the name that pl_why's reason is
// about, where that is a link or folder on the way; 0 for the name itself,
// and for a folder's reason the current folder.
uint16_t pl_why_at(void);

// Rewrite name, which pl_open or pl_find found or looked for, as the disk
// spells it as far as it holds it. Leave it as it is where the system keeps
// no case or the result would not fit room.
void pl_disk_name(char *name, uint16_t room);

// Write the current folder in full into buf. Return 1, or 0 with buf "".
int16_t pl_folder(char *buf, uint16_t room);

// Write the running program's own file in full into buf, as the system
// names it. Return 1, or 0 with buf "" where the system does not say (DOS
// before 3.0) or it would not fit room.
int16_t pl_program(char *buf, uint16_t room);

/* The caller's connection: where keys come from and output goes */

// Switch the caller's connection to the given fds, as termbox2's
// tb_init_rwfd takes its fds: PL_LINE_STREAMS reads in and writes out (0 and
// 1, stdin and stdout, at start); PL_LINE_SOCKET reads and writes the one
// connected stream socket in, speaking telnet. Return 1 if the caller is now
// on them, or 0 if they are none of these (nothing changes).
enum { PL_LINE_STREAMS = 0, PL_LINE_SOCKET = 1 };
int16_t pl_line(int16_t kind, int32_t in, int32_t out);

// The lowest fd a caller's socket can have here; -1 where there are no
// sockets (DOS).
extern const int32_t pl_first_socket;

// How the host started the door, as the standard streams and the inherited
// fds show it:
//   PL_HOST_PUMP    stdin is a pty or pipe the host made for the door alone
//                   (a STDIO door: the host relays it to the caller, and a
//                   socket the door inherited is the host's, which reads it);
//   PL_HOST_SOCKET  the fd given is a connected stream socket, or else stdin
//                   is the null device and one such socket was inherited,
//                   put at *socket: a DOOR32 door's caller;
//   PL_HOST_UNSURE  the caller may be on a socket or on the standard streams
//                   and nothing tells which;
//   PL_HOST_STREAMS the standard streams are all there is (a shell, a
//                   script's pipes, DOS), and always once pl_line has
//                   switched to other fds.
// *socket holds on entry the fd that a door32.sys beside the chain file
// names, -1 for none. Return one of the above.
enum { PL_HOST_STREAMS = 0, PL_HOST_PUMP = 1, PL_HOST_SOCKET = 2, PL_HOST_UNSURE = 3 };
int16_t pl_host(int32_t *socket);

// Return 1 if pl_host would return PL_HOST_PUMP, without looking through the
// inherited fds.
int16_t pl_stdio_pump(void);

// Return 1 if a connected stream socket is at handle; nothing is taken.
int16_t pl_socket(int32_t handle);

/* Standard output: raw bytes, no translation, to the caller */

// Write all count bytes of buf to the caller. If the caller is gone, end the
// process (PL_HANGUP).
void pl_write(const void *buf, uint16_t count);

// Return 1 if output goes to a tty, a console or the caller's socket; 0 for
// a file or a pipe.
int16_t pl_isdevice(void);

/* The sysop's log: stderr, the BBS's log or the sysop's console */

// Return 1 if the caller is on a socket, so that stderr is not the caller's
// connection; never on DOS, where the caller is never on a socket.
int16_t pl_has_log(void);

// Write count bytes of buf to stderr, as much as it takes; a tty that the
// door set to raw output gets CR LF for LF. Call it only where stderr is
// known to be the sysop's: pl_has_log, or a host that is no STDIO door's.
void pl_log(const void *buf, uint16_t count);

/* Console input: one key code at a time, no echo, from the caller */

// Wait for a key and return its code; an extended key is 0, then its scan
// code (scancodes.h).
uint8_t pl_getkey(void);

// Return 1 if a key code is waiting; it is not taken.
int16_t pl_kbhit(void);

/* Time and the local machine */

// Sleep ms milliseconds after the end of the previous delay if that point is
// still ahead, else ms from now, so that a run of delays keeps its period
// whatever the work between them took. DOS sleeps plainly: its clock ticks
// every 55 ms, too coarse to place a step's end, and its work between steps
// takes no time to speak of.
void pl_delay(uint16_t ms);

// Sleep as pl_delay, but stop as soon as a key is waiting (pl_kbhit); the
// delay then counts as ending there: a step of an animation that a key cuts
// short.
void pl_delay_key(uint16_t ms);

struct pl_date {
    uint16_t year;       // e.g. 2026
    uint8_t month, day;  // 1-12, 1-31
};

// Fill *d with the local date (INT 21h AH=2Ah).
void pl_today(pl_date *d);

// Return the BIOS keyboard flags; Scroll Lock is 0x10.
uint16_t pl_kbflags(void);

// Return the caller's cursor row, 1-based: the terminal's answer where it
// can be asked (a tty or a socket), the console's row on DOS and in a
// Windows console, else 1.
int16_t pl_cursor_row(void);

/* Software interrupts, as the multitasker probes issue them */

struct pl_regs {
    uint16_t ax, bx, cx, dx, es;
};

// Issue software interrupt number with the registers in *r, and return the
// registers it left in *r. Without DOS beneath (POSIX, Windows) the probes
// are answered as DOS with no multitasker answers them.
void pl_int(uint8_t number, pl_regs *r);

#endif

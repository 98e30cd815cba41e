// win32.h - what the Win32 platform's own files share.
#ifndef VOSKLAR_WIN32_H
#define VOSKLAR_WIN32_H

#include <windows.h>

#include <stdint.h>

// Standard input and output as the process got them: pipes under WWIV 5's
// STDIO doors, a console when run by hand, or files.
extern HANDLE stdin_handle, stdout_handle;

/* The caller on a socket: socket.cpp */
extern HANDLE line_socket;               // null while the line is the standard streams
int win32_is_socket(int32_t handle);     // 1 when it is a socket; nothing is taken
int win32_take_socket(int32_t handle);   // 1 when it is a socket, now the line
int socket_read_byte(int timeout_ms);    // as term_read_byte
void socket_write(const void *buf, uint16_t count);  // as term_write
void socket_sleep_until(int64_t end_ms); // a delay that notices a hang-up

// The caller is gone: ends the process, but at the end of the run, which
// then waits for nothing more: -1.
int win32_input_gone(void);

// Puts the console's modes and code pages back; safe to repeat, from any
// thread.
void win32_restore(void);

// Restores the console and ends the process at once with the hang-up
// status, writing nothing more; callable from any thread, whatever the
// others are blocked in.
[[noreturn]] void win32_hangup(void);

#endif

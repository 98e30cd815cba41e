// win32.h - what the Win32 platform's own files share.
#ifndef VOSKLAR_WIN32_H
#define VOSKLAR_WIN32_H

#include <windows.h>

#include <stdint.h>

// Standard input and output as the process got them: pipes under WWIV 5's
// STDIO doors, a console when run by hand, or files.
extern HANDLE stdin_handle, stdout_handle;

/* The caller on a socket: socket.cpp */

// Return 1 if handle is a socket; nothing is taken.
int win32_is_socket(int32_t handle);

// Make the socket at handle the caller's connection. Return 1 if it is a
// socket and now the connection, else 0.
int win32_take_socket(int32_t handle);

// Restore the console's modes and code pages; safe to repeat, from any
// thread (console.cpp).
void win32_restore(void);

#endif

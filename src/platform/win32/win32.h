// win32.h - what the Win32 platform's own files share.
#ifndef VOSKLAR_WIN32_H
#define VOSKLAR_WIN32_H

#include <windows.h>

#include <stdint.h>

// Standard input and output as the process got them: pipes under WWIV 5's
// STDIO doors, a console when run by hand, or files.
extern HANDLE stdin_handle, stdout_handle;

/* The caller on a socket: socket.cpp */
int win32_is_socket(int32_t handle);     // 1 when it is a socket; nothing is taken
int win32_take_socket(int32_t handle);   // 1 when it is a socket, now the line

// Puts the console's modes and code pages back; safe to repeat, from any
// thread.
void win32_restore(void);

#endif

// win32.h - what the Win32 platform's own files share.
#ifndef VOSKLAR_WIN32_H
#define VOSKLAR_WIN32_H

#include <windows.h>

// Standard input and output as the process got them: pipes under WWIV 5's
// STDIO doors, a console when run by hand, or files.
extern HANDLE stdin_handle, stdout_handle;

// Puts the console's modes and code pages back; safe to repeat, from any
// thread.
void win32_restore(void);

// Restores the console and ends the process at once with the hang-up
// status, writing nothing more; callable from any thread, whatever the
// others are blocked in.
[[noreturn]] void win32_hangup(void);

#endif

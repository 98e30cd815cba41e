// output.cpp - raw standard output and the end of the process on Win32.
#include "platform.h"
#include "termsys.h"
#include "win32.h"

// WriteFile on a pipe returns once all is in it; on a full pipe that nobody
// reads it blocks, and only the idle limit ends the wait.
void term_write(const void *buf, uint16_t count)
{
    const uint8_t *p = (const uint8_t *)buf;
    while (count > 0) {
        DWORD n = 0;
        if (!WriteFile(stdout_handle, p, count, &n, nullptr) || n == 0)
            win32_hangup();  // a broken pipe or no output at all: nobody is left to write to
        p += n;
        count = (uint16_t)(count - n);
    }
}

int16_t pl_isdevice(void)
{
    return GetFileType(stdout_handle) == FILE_TYPE_CHAR;
}

enum { DRAIN_MS = 1000 };  // how long the end waits for the host to read

static DWORD WINAPI drain(LPVOID)
{
    FlushFileBuffers(stdout_handle);  // on a pipe: returns once the reader has all
    return 0;
}

// WWIV's pump stops once it sees the door has ended, and what the pipe still
// holds then never reaches the caller: on a pipe the door gives the host up
// to a second to read every byte before it ends. A host that reads no more
// (a hang-up) costs it that second, no more.
void pl_exit(int16_t status)
{
    if (GetFileType(stdout_handle) == FILE_TYPE_PIPE) {
        HANDLE thread = CreateThread(nullptr, 0, drain, nullptr, 0, nullptr);
        if (thread != nullptr)
            WaitForSingleObject(thread, DRAIN_MS);
    }
    win32_restore();
    ExitProcess((UINT)status);
}

[[noreturn]] void win32_hangup(void)
{
    win32_restore();
    // TerminateProcess, not ExitProcess: another thread may be blocked in a
    // write that will never return, and nothing is to run on the way out.
    TerminateProcess(GetCurrentProcess(), PL_HANGUP);
    ExitProcess(PL_HANGUP);
}

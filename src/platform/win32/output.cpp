// output.cpp - raw standard output and the end of the process on Win32.
#include "keyqueue.h"
#include "platform.h"
#include "termsys.h"
#include "win32.h"

// WriteFile on a pipe returns once all is in it; on a full pipe that nobody
// reads it blocks, and only the idle limit ends the wait. A host that gave
// the door no standard output (WWIV 5 starting a DOOR32 door, before the door
// has its socket) has nobody there to lose: the bytes go nowhere.
void stream_write(const void *buf, uint16_t count)
{
    if (stdout_handle == nullptr || stdout_handle == INVALID_HANDLE_VALUE)
        return;
    const uint8_t *p = (const uint8_t *)buf;
    while (count > 0) {
        DWORD n = 0;
        if (!WriteFile(stdout_handle, p, count, &n, nullptr) || n == 0)
            term_hangup();  // a broken pipe or no output at all: nobody is left to write to
        p += n;
        count = (uint16_t)(count - n);
    }
}

int16_t pl_isdevice(void)
{
    return term_socket || GetFileType(stdout_handle) == FILE_TYPE_CHAR;
}

/* ---- The sysop's log ---- */

// The standard error handle the host left the door: its console or log, or
// none.
static HANDLE log_handle(void)
{
    HANDLE h = GetStdHandle(STD_ERROR_HANDLE);
    return h != nullptr && h != INVALID_HANDLE_VALUE ? h : nullptr;
}

// On a socket the standard handles are the host's own.
int16_t pl_has_log(void)
{
    return term_socket && log_handle() != nullptr;
}

void pl_log(const void *buf, uint16_t count)
{
    HANDLE h = log_handle();
    DWORD n = 0;
    const uint8_t *p = (const uint8_t *)buf;
    while (h != nullptr && count > 0 && WriteFile(h, p, count, &n, nullptr) && n > 0) {
        p += n;
        count = (uint16_t)(count - n);
    }
}

/* ---- The end of the run ---- */

// WWIV's pump stops once it sees the door has ended, and what the pipe still
// holds then never reaches the caller. Once the caller is known to read ANSI
// the end asks its terminal (keyqueue.h) and ends when the report is in;
// when none comes, or nothing was asked, the host is given the time to read
// every byte (FlushFileBuffers on a pipe returns once the reader has all).
// Both run in a thread of their own: a host that reads no more (a hang-up)
// costs the end KQ_END_WAIT_MS at most, a question or a flush blocked on a
// full pipe included.
// The terminal's answer comes back through the input pipe of a STDIO door.
static DWORD WINAPI drain(LPVOID)
{
    int answers = GetFileType(stdin_handle) == FILE_TYPE_PIPE;
    if (!(answers && kq_end(term_now_ms() + KQ_END_WAIT_MS)))
        FlushFileBuffers(stdout_handle);
    return 0;
}

// Only a pipe is relayed by a pump; a console or a file keeps all written,
// and so does the host's socket, which stays open after the door: there the
// end only waits for the answer to a question still out (keyqueue.h). The
// key that ended the run ends the idle limit: these waits bound themselves.
void pl_exit(int16_t status)
{
    pl_idle(0);
    if (term_socket) {
        kq_end(term_now_ms() + KQ_END_WAIT_MS);
    } else if (GetFileType(stdout_handle) == FILE_TYPE_PIPE) {
        HANDLE thread = CreateThread(nullptr, 0, drain, nullptr, 0, nullptr);
        if (thread != nullptr)
            WaitForSingleObject(thread, KQ_END_WAIT_MS);
    }
    win32_restore();
    ExitProcess((UINT)status);
}

[[noreturn]] void term_hangup(void)
{
    win32_restore();
    // TerminateProcess, not ExitProcess: another thread may be blocked in a
    // write that will never return, and nothing is to run on the way out.
    TerminateProcess(GetCurrentProcess(), PL_HANGUP);
    ExitProcess(PL_HANGUP);
}

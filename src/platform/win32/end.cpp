// end.cpp - the end of a run on Win32: the idle limit's timer thread, the
// hang-up, and pl_exit, which first lets the host relay what the door wrote.
#include "platform.h"
#include "runend.h"
#include "termsys.h"
#include "win32.h"

/* ---- The idle limit ---- */

// A waitable timer that a thread of its own waits on: when it fires, the
// process ends wherever the main thread is, a write into a full pipe included.
static HANDLE idle_timer;

static DWORD WINAPI watchdog(LPVOID)
{
    WaitForSingleObject(idle_timer, INFINITE);
    sys_hangup();
}

void pl_idle(uint16_t seconds)
{
    if (idle_timer == nullptr && seconds != 0) {
        idle_timer = CreateWaitableTimerA(nullptr, TRUE, nullptr);
        if (idle_timer == nullptr || !CreateThread(nullptr, 0, watchdog, nullptr, 0, nullptr))
            return;
    }
    if (idle_timer == nullptr)
        return;
    if (seconds == 0) {
        CancelWaitableTimer(idle_timer);
        return;
    }
    LARGE_INTEGER due;
    due.QuadPart = -(LONGLONG)seconds * 10000000;  // relative, in 100 ns
    SetWaitableTimer(idle_timer, &due, 0, nullptr, nullptr, FALSE);
}

/* ---- The end of the run ---- */

// WWIV stops relaying the pipe once it sees the door has ended, and what
// the pipe still holds then never reaches the caller. Once the caller is
// known to read ANSI the end asks its terminal (runend.h) and ends when the
// report is in; when none comes, or nothing was asked, the host is given the time to read
// every byte (FlushFileBuffers on a pipe returns once the reader has all).
// Both run in a thread of their own: a host that reads no more (a hang-up)
// costs the end RUNEND_WAIT_MS at most, a question or a flush blocked on a
// full pipe included.
// The terminal's answer comes back through the input pipe of a STDIO door.
static DWORD WINAPI drain(LPVOID)
{
    int answers = GetFileType(stdin_handle) == FILE_TYPE_PIPE;
    if (!(answers && runend_wait(sys_now_ms() + RUNEND_WAIT_MS)))
        FlushFileBuffers(stdout_handle);
    return 0;
}

// Only a pipe is relayed by the host; a console or a file keeps all written,
// and so does the host's socket, which stays open after the door: there the
// end only waits for the answer to a question still out (runend.h). The
// key that ended the run ends the idle limit: these waits bound themselves.
void pl_exit(int16_t status)
{
    pl_idle(0);
    if (term_socket) {
        runend_wait(sys_now_ms() + RUNEND_WAIT_MS);
    } else if (GetFileType(stdout_handle) == FILE_TYPE_PIPE) {
        HANDLE thread = CreateThread(nullptr, 0, drain, nullptr, 0, nullptr);
        if (thread != nullptr)
            WaitForSingleObject(thread, RUNEND_WAIT_MS);
    }
    win32_restore();
    ExitProcess((UINT)status);
}

[[noreturn]] void sys_hangup(void)
{
    win32_restore();
    // TerminateProcess, not ExitProcess: another thread may be blocked in a
    // write that will never return, and nothing is to run on the way out.
    TerminateProcess(GetCurrentProcess(), PL_HANGUP);
    ExitProcess(PL_HANGUP);
}

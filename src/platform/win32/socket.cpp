// socket.cpp - the caller on a connected stream socket that the host handed
// over (door32.sys, comm type 2), as the shared socket line (socketline.cpp)
// reads and writes it. On Windows this is the only line on which a hang-up
// reaches a door: WWIV never closes a STDIO door's input pipe. The socket is
// the host's, inherited: the door changes none of its modes, never shuts it
// down, and only closes its own handle by ending.
//
// The handle is read and written as a file, overlapped (a socket from
// socket() or accept() is made for that), so that a read can be waited on
// with a time-out and left pending. Winsock's own calls are not used: Wine
// answers them with WSAENOTSOCK for a socket the process inherited.
#include <windows.h>

#include "termsys.h"
#include "win32.h"

static HANDLE sock;        // the socket, once it is the line
static OVERLAPPED reading; // the read in flight, when one is
static int pending;        // 1 while it is
static uint8_t incoming;   // where it reads to
static int ended;          // 1 once the end of the caller's sending came beside a write

// A socket is a handle of the pipe type that is no named pipe.
int win32_is_socket(int32_t handle)
{
    HANDLE h = (HANDLE)(uintptr_t)handle;
    DWORD flags;
    return handle > 0 && GetFileType(h) == FILE_TYPE_PIPE &&
           !GetNamedPipeInfo(h, &flags, nullptr, nullptr, nullptr);
}

int win32_take_socket(int32_t handle)
{
    HANDLE h = (HANDLE)(uintptr_t)handle;
    if (!win32_is_socket(handle))
        return 0;
    reading.hEvent = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    if (reading.hEvent == nullptr)
        return 0;
    sock = h;
    term_socket = 1;
    return 1;
}

// Starts a read unless one is in flight: 1 when one is, 0 when none could
// start (the caller is gone).
static int start_read(void)
{
    if (pending)
        return 1;
    ResetEvent(reading.hEvent);
    if (!ReadFile(sock, &incoming, 1, nullptr, &reading) && GetLastError() != ERROR_IO_PENDING)
        return 0;
    pending = 1;
    return 1;
}

// The read in flight has completed: 1 when a byte came, 0 at the end of
// file, -1 at an error (a reset).
static int finish_read(void)
{
    pending = 0;
    DWORD n = 0;
    if (!GetOverlappedResult(sock, &reading, &n, FALSE))
        return -1;
    return n > 0;
}

// A wait that runs out leaves the read in flight for the next one.
int sys_receive(uint8_t *byte, int timeout_ms)
{
    if (ended || !start_read())
        return -1;
    if (WaitForSingleObject(reading.hEvent, timeout_ms < 0 ? INFINITE : (DWORD)timeout_ms) !=
        WAIT_OBJECT_0)
        return 0;
    if (finish_read() <= 0)
        return -1;  // end of file or a reset: the caller is gone
    *byte = incoming;
    return 1;
}

// A write that does not complete at once is waited for with a read in
// flight beside it: once the caller has reset the call, Wine completes no
// write blocked on the full socket, but the read finds the reset, and the
// write is lost as it would fail. Keys that come meanwhile are kept; the
// end of the caller's sending is taken as any read takes it, after the
// write. A write that completes at once starts no read, which would take
// keys meant for the BBS once the door has ended.
static void wait_written(HANDLE written)
{
    HANDLE events[2] = {written, reading.hEvent};
    while (!ended && WaitForSingleObject(written, 0) == WAIT_TIMEOUT &&
           (pending || term_socket_room())) {
        if (!start_read())
            sys_hangup();
        if (WaitForMultipleObjects(2, events, FALSE, INFINITE) != WAIT_OBJECT_0 + 1)
            return;
        int got = finish_read();
        if (got < 0)
            sys_hangup();
        if (got == 0)
            ended = 1;
        else
            term_socket_keep(incoming);
    }
}

// Each write is waited for: the idle limit's thread ends one that never
// completes.
uint16_t sys_send(const uint8_t *wire, uint16_t len)
{
    OVERLAPPED writing = {};
    writing.hEvent = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    DWORD n = 0;
    if (WriteFile(sock, wire, len, nullptr, &writing) || GetLastError() == ERROR_IO_PENDING) {
        wait_written(writing.hEvent);
        if (!GetOverlappedResult(sock, &writing, &n, TRUE))
            n = 0;
    }
    CloseHandle(writing.hEvent);
    return (uint16_t)n;
}

// socket.cpp - the caller on a connected stream socket that the host handed
// over (door32.sys, comm type 2), speaking telnet (telnet.h). On Windows this
// is the only line on which a hang-up reaches a door: WWIV never closes a
// STDIO door's input pipe. The socket is the host's, inherited: the door
// changes none of its modes, never shuts it down, and only closes its own
// handle by ending. End of file, a reset or any other error, reading or
// writing, is the hang-up.
//
// The handle is read and written as a file, overlapped (a socket from
// socket() or accept() is made for that), so that a read can be waited on
// with a time-out and left pending. Winsock's own calls are not used: Wine
// answers them with WSAENOTSOCK for a socket the process inherited.
#include <windows.h>

#include "telnet.h"
#include "termsys.h"
#include "win32.h"

HANDLE line_socket;      // null while the line is the standard streams
static telnetrx rx;      // what came in, decoded
static int gone;         // 1 once the caller has hung up; what came before is still taken

static OVERLAPPED reading;          // the read in flight, when one is
static int pending;                 // 1 while it is
static uint8_t incoming[TN_KEPT_MAX];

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
    line_socket = h;
    return 1;
}

// The door ends at once (at the end of the run the wait for the terminal's
// answer does), unless keys typed before the hang-up are still to be taken,
// as from a terminal's input: then once they are.
static void hung_up(void)
{
    gone = 1;
    if (rx.count == 0)
        win32_input_gone();
}

// Starts a read unless one is in flight: 1 when one is, 0 when none could
// start (the caller is gone).
static int start_read(void)
{
    if (pending)
        return 1;
    ResetEvent(reading.hEvent);
    if (!ReadFile(line_socket, incoming, tn_room(&rx), nullptr, &reading) &&
        GetLastError() != ERROR_IO_PENDING) {
        hung_up();
        return 0;
    }
    pending = 1;
    return 1;
}

// The read in flight has completed: what came is decoded. 1 when bytes
// came, 0 at the end of file, -1 at an error (a reset).
static int finish_read(void)
{
    pending = 0;
    DWORD n = 0;
    if (!GetOverlappedResult(line_socket, &reading, &n, FALSE))
        return -1;
    tn_receive(&rx, incoming, (uint16_t)n);
    return n > 0;
}

// Waits up to ms (INFINITE: for ever) for bytes and decodes what came: 1
// when the socket was read, 0 when nothing came in time (the read stays in
// flight for the next wait).
static int receive(DWORD ms)
{
    if (!start_read())
        return 1;
    if (WaitForSingleObject(reading.hEvent, ms) != WAIT_OBJECT_0)
        return 0;
    if (finish_read() <= 0)
        hung_up();  // end of file or a reset: the caller is gone
    return 1;
}

int socket_read_byte(int timeout_ms)
{
    int64_t end = term_now_ms() + timeout_ms;
    for (;;) {
        int16_t b = tn_take(&rx);
        if (b >= 0)
            return b;
        if (gone)
            return win32_input_gone();
        int64_t left = end - term_now_ms();
        if (!receive(timeout_ms < 0 ? INFINITE : left > 0 ? (DWORD)left : 0))
            return -1;
    }
}

// A delay on a socket watches it, so that a hang-up ends the door at once;
// keys that come meanwhile are kept. With no room left for them, or once
// the caller is gone with keys still to take, it sleeps.
void socket_sleep_until(int64_t end_ms)
{
    for (int64_t left = end_ms - term_now_ms(); left > 0; left = end_ms - term_now_ms()) {
        if (gone || (!pending && tn_room(&rx) == 0))
            Sleep((DWORD)left);
        else
            receive((DWORD)left);
    }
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
    while (!gone && WaitForSingleObject(written, 0) == WAIT_TIMEOUT &&
           (pending || tn_room(&rx) > 0) && start_read() &&
           WaitForMultipleObjects(2, events, FALSE, INFINITE) == WAIT_OBJECT_0 + 1) {
        int got = finish_read();
        if (got < 0)
            win32_hangup();
        if (got == 0)
            gone = 1;
    }
}

// Each write is waited for: the idle limit's thread ends one that never
// completes.
static void send_all(const uint8_t *p, uint16_t len)
{
    OVERLAPPED writing = {};
    writing.hEvent = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    while (len > 0) {
        DWORD n = 0;
        if (!WriteFile(line_socket, p, len, nullptr, &writing) && GetLastError() != ERROR_IO_PENDING)
            win32_hangup();
        wait_written(writing.hEvent);
        if (!GetOverlappedResult(line_socket, &writing, &n, TRUE) || n == 0)
            win32_hangup();
        p += n;
        len = (uint16_t)(len - n);
    }
    CloseHandle(writing.hEvent);
}

void socket_write(const void *buf, uint16_t count)
{
    tn_send((const uint8_t *)buf, count, send_all);
}

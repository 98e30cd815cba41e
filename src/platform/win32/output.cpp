// output.cpp - raw standard output and the sysop's log on Win32.
#include "platform.h"
#include "termsys.h"
#include "win32.h"

// WriteFile on a pipe returns once all is in it; on a full pipe that nobody
// reads it blocks, and only the idle limit ends the wait. A host that gave
// the door no standard output (WWIV 5 starting a DOOR32 door, before the door
// has its socket) has nobody there to lose: the bytes go nowhere.
void sys_stream_write(const void *buf, uint16_t count)
{
    if (stdout_handle == nullptr || stdout_handle == INVALID_HANDLE_VALUE)
        return;
    const uint8_t *p = (const uint8_t *)buf;
    while (count > 0) {
        DWORD n = 0;
        if (!WriteFile(stdout_handle, p, count, &n, nullptr) || n == 0)
            sys_hangup();  // a broken pipe or no output at all: nobody is left to write to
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

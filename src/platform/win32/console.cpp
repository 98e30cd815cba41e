// console.cpp - the caller's terminal on Win32: standard input and output
// as the host gives them, keys read raw, the clock and sleeps, Scroll Lock,
// the cursor row, and the time-slice release.
//
// WWIV 5's STDIO doors get anonymous pipes that carry the caller's terminal
// bytes: they are read and written raw, and a broken input pipe means the
// caller is gone. Run by hand in a console, the door reads the console raw
// (virtual-terminal input, code page 437) and writes it with virtual-terminal
// processing; the console's modes and code pages are put back on every way
// out. Waits block in ReadFile, Sleep or WaitForSingleObject; only on a pipe
// the 40 ms after an ESC and the pause prompt's steps, which end at a key,
// are watched millisecond by millisecond.
#include <windows.h>
#include <mmsystem.h>

#include <cstdlib>

#include "keyqueue.h"
#include "platform.h"
#include "termsys.h"
#include "win32.h"

HANDLE stdin_handle, stdout_handle;

/* ---- Console modes ---- */

static DWORD saved_in_mode, saved_out_mode;  // the modes found at start
static UINT saved_in_cp, saved_out_cp;       // the code pages found at start
static BOOL in_console, out_console;         // which standard handle is a console
static volatile LONG modes_set;              // 1 while the door's modes are on

void win32_restore(void)
{
    if (InterlockedExchange(&modes_set, 0) == 0)
        return;
    if (in_console) {
        SetConsoleMode(stdin_handle, saved_in_mode);
        SetConsoleCP(saved_in_cp);
    }
    if (out_console) {
        SetConsoleMode(stdout_handle, saved_out_mode);
        SetConsoleOutputCP(saved_out_cp);
    }
}

static void restore_at_exit(void)
{
    win32_restore();
}

// Closing the console window, logging off, Ctrl-Break: the caller is gone.
static BOOL WINAPI on_console_event(DWORD)
{
    sys_hangup();
}

static void console_modes(void)
{
    in_console = GetConsoleMode(stdin_handle, &saved_in_mode);
    out_console = GetConsoleMode(stdout_handle, &saved_out_mode);
    if (in_console) {
        saved_in_cp = GetConsoleCP();
        SetConsoleCP(437);
        // Keys as a terminal sends them, no echo, no line editing, Ctrl-C a
        // key; without virtual-terminal input (before Windows 10) the
        // characters still come, the cursor keys do not.
        if (!SetConsoleMode(stdin_handle, ENABLE_VIRTUAL_TERMINAL_INPUT))
            SetConsoleMode(stdin_handle, 0);
    }
    if (out_console) {
        saved_out_cp = GetConsoleOutputCP();
        SetConsoleOutputCP(437);
        // ANSI sequences interpreted, a wrap at the last column as on a
        // terminal; the text stream writes CR LF itself.
        DWORD mode = ENABLE_PROCESSED_OUTPUT | ENABLE_WRAP_AT_EOL_OUTPUT |
                     ENABLE_VIRTUAL_TERMINAL_PROCESSING;
        if (!SetConsoleMode(stdout_handle, mode | DISABLE_NEWLINE_AUTO_RETURN))
            SetConsoleMode(stdout_handle, mode);
    }
    modes_set = 1;
    if (in_console || out_console)
        SetConsoleCtrlHandler(on_console_event, TRUE);
}

/* ---- Input ---- */

// Read in the main thread only: a synchronous pipe lets one call at a time
// through, so a reader thread blocked in ReadFile would hold up every
// PeekNamedPipe that asks whether a key is waiting.

// Other console input events than characters are dropped. 1 when a
// character is waiting.
static int console_char_waiting(void)
{
    INPUT_RECORD r;
    DWORD n;
    while (PeekConsoleInputA(stdin_handle, &r, 1, &n) && n == 1) {
        const KEY_EVENT_RECORD &k = r.Event.KeyEvent;
        if (r.EventType == KEY_EVENT && k.bKeyDown && k.uChar.AsciiChar != 0)
            return 1;
        ReadConsoleInputA(stdin_handle, &r, 1, &n);
    }
    return 0;
}

// 1 when a byte is waiting; also when the input has ended, which the read
// then finds.
static int byte_waiting(void)
{
    if (in_console)
        return console_char_waiting();
    DWORD available = 0;
    if (GetFileType(stdin_handle) != FILE_TYPE_PIPE)
        return 1;  // a file: a read never waits
    return !PeekNamedPipe(stdin_handle, nullptr, 0, nullptr, &available, nullptr) || available > 0;
}

// Waits up to ms for a byte. A console is waited on; a pipe cannot be, so
// it is looked at every millisecond, which only the short wait behind an
// ESC and the pause prompt's 20 ms steps ever do for long.
static int wait_byte(DWORD ms)
{
    DWORD start = GetTickCount();
    for (;;) {
        if (byte_waiting())
            return 1;
        DWORD spent = GetTickCount() - start;
        if (spent >= ms)
            return 0;
        if (in_console)
            WaitForSingleObject(stdin_handle, ms - spent);
        else
            Sleep(1);
    }
}

// End of input or a broken pipe means the caller is gone.
int sys_stream_read(int timeout_ms)
{
    if (timeout_ms >= 0 && !wait_byte((DWORD)timeout_ms))
        return -1;
    for (;;) {
        uint8_t c;
        DWORD n = 0;
        if (!ReadFile(stdin_handle, &c, 1, &n, nullptr))
            return term_input_gone();
        if (n == 1)
            return c;
        if (GetFileType(stdin_handle) != FILE_TYPE_PIPE)
            return term_input_gone();  // the end of a file or device; on a pipe an empty write
    }
}

void pl_init(void)
{
    stdin_handle = GetStdHandle(STD_INPUT_HANDLE);
    stdout_handle = GetStdHandle(STD_OUTPUT_HANDLE);
    console_modes();
    atexit(restore_at_exit);
    timeBeginPeriod(1);  // Sleep to the millisecond, for the pause prompt's steps
}

// A socket is a kernel handle, never 0.
const int32_t pl_first_socket = 1;

// The standard streams, or the socket the host inherited to the door. On a
// socket the standard streams are left as they were found.
int16_t pl_line(int16_t kind, int32_t in, int32_t out)
{
    if (kind == PL_LINE_STREAMS)
        return in == 0 && out == 1 && !term_socket;
    if (kind != PL_LINE_SOCKET || in != out || !win32_take_socket(in))
        return 0;
    win32_restore();
    return 1;
}

// WWIV 5 gives a STDIO door two anonymous pipes, and a DOOR32 door no
// standard handles at all, only the socket door32.sys names, which no other
// handle tells apart; it writes that door32.sys beside chain.txt too.
static int16_t stdio_pipes(void)
{
    return stdin_handle != nullptr && stdin_handle != INVALID_HANDLE_VALUE && !in_console &&
           GetFileType(stdin_handle) == FILE_TYPE_PIPE;
}

int16_t pl_host(int32_t *socket)
{
    if (stdio_pipes())
        return PL_HOST_PUMP;
    if (!term_socket && win32_is_socket(*socket))
        return PL_HOST_SOCKET;
    if (stdin_handle == nullptr || stdin_handle == INVALID_HANDLE_VALUE)
        return PL_HOST_UNSURE;
    return PL_HOST_STREAMS;
}

int16_t pl_stdio_pump(void)
{
    return stdio_pipes();
}

int16_t pl_socket(int32_t handle)
{
    return win32_is_socket(handle);
}

/* ---- Time ---- */

static int64_t now_ns(void)
{
    static LARGE_INTEGER frequency;
    if (frequency.QuadPart == 0)
        QueryPerformanceFrequency(&frequency);
    LARGE_INTEGER c;
    QueryPerformanceCounter(&c);
    int64_t f = frequency.QuadPart;
    return c.QuadPart / f * 1000000000 + c.QuadPart % f * 1000000000 / f;
}

int64_t sys_now_ms(void)
{
    return now_ns() / 1000000;
}

// Sleep is woken early at most, so it is called again for what is left.
void sys_sleep_until(int64_t end_ms)
{
    for (int64_t left = end_ms - sys_now_ms(); left > 0; left = end_ms - sys_now_ms())
        Sleep((DWORD)left);
}

/* ---- The local machine ---- */

void pl_today(pl_date *d)
{
    SYSTEMTIME t;
    GetLocalTime(&t);
    d->year = t.wYear;
    d->month = (uint8_t)t.wMonth;
    d->day = (uint8_t)t.wDay;
}

// Scroll Lock's toggle state, as WWIV 5 on Windows itself reads it.
uint16_t pl_kbflags(void)
{
    return (GetKeyState(VK_SCROLL) & 1) ? 0x10 : 0;
}

// Through pipes nobody can say where the caller's cursor is: row 1, as for
// any standard output that is not a terminal.
int16_t pl_cursor_row(void)
{
    if (term_socket)
        return kq_cursor_row();  // the caller's terminal answers
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (!out_console || !GetConsoleScreenBufferInfo(stdout_handle, &info))
        return 1;
    return (int16_t)(info.dwCursorPosition.Y - info.srWindow.Top + 1);
}

void sys_yield(void)
{
    SwitchToThread();
}

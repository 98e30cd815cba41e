// output.cpp - raw output to the caller's line and the end of the process
// on POSIX.
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <errno.h>
#include <stdlib.h>
#include <string.h>

#include "keyqueue.h"
#include "platform.h"
#include "posix.h"
#include "termsys.h"

/* ---- The host's share of what was written ---- */

// A host such as WWIV 5 on Linux relays the terminal to the caller one byte
// per turn of its loop and stops the moment the door has ended, leaving
// whatever the terminal still holds unsent. The door cannot see how much the
// host has taken (TIOCOUTQ on the slave side reads 0), so it keeps an
// estimate and waits it out before ending: the host is taken to read a byte
// every HOST_NS_PER_BYTE once it is awake, to wake within HOST_WAKE_NS, and
// to have at most HOST_PENDING_MAX bytes still to read (what a Linux
// pseudo-terminal accepts ahead of a reader; a write blocks beyond that).
// Measured against a pump built the same way: it read and sent a byte every
// 4 to 6 us and woke within 0.5 ms on a quiet machine, and took 10 to 15 us a
// byte while a whole test suite ran beside it.
enum { HOST_NS_PER_BYTE = 16000, HOST_WAKE_NS = 3000000, HOST_PENDING_MAX = 17408 };
static int64_t host_done_ns;  // when the host will have read all written so far; 0: none

static void count_for_host(size_t count)
{
    int64_t now = posix_now_ns();
    int64_t start = host_done_ns > now ? host_done_ns : now;
    int64_t done = start + (int64_t)count * HOST_NS_PER_BYTE;
    int64_t most = now + (int64_t)HOST_PENDING_MAX * HOST_NS_PER_BYTE;
    host_done_ns = done < most ? done : most;
}

// On a terminal: until the host has read what the door wrote.
static void wait_for_host(void)
{
    if (host_done_ns == 0 || !isatty(line_out))
        return;
    sys_sleep_until((host_done_ns + HOST_WAKE_NS + 999999) / 1000000);
}

/* ---- Writing ---- */

void stream_write(const void *buf, uint16_t count)
{
    const char *p = (const char *)buf;
    while (count > 0) {
        ssize_t n = write(line_out, p, count);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            struct pollfd pfd = {line_out, POLLOUT, 0};
            poll(&pfd, 1, -1);
            continue;
        }
        if (n <= 0)
            term_hangup();  // the caller or the pipe is gone: nobody is left to write to
        count_for_host((size_t)n);
        p += n;
        count = (uint16_t)(count - n);
    }
}

int16_t pl_isdevice(void)
{
    return term_socket || isatty(line_out);
}

/* ---- The sysop's log ---- */

// On a socket the standard streams are the host's own: its log file, or
// the terminal it was started from.
int16_t pl_has_log(void)
{
    return term_socket;
}

static void log_bytes(const char *p, size_t count)
{
    while (count > 0) {
        ssize_t n = write(STDERR_FILENO, p, count);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;  // no log after all: the report has reached the caller
        p += n;
        count -= (size_t)n;
    }
}

// A terminal whose output the door set raw moves down a line at LF but
// does not return: each LF goes out as CR LF there.
void pl_log(const void *buf, uint16_t count)
{
    const char *p = (const char *)buf, *end = p + count;
    struct termios modes;
    if (!isatty(STDERR_FILENO) || tcgetattr(STDERR_FILENO, &modes) != 0 ||
        (modes.c_oflag & OPOST)) {
        log_bytes(p, count);
        return;
    }
    for (const char *lf; (lf = (const char *)memchr(p, '\n', (size_t)(end - p))) != nullptr;
         p = lf + 1) {
        log_bytes(p, (size_t)(lf - p));
        log_bytes("\r\n", 2);
    }
    log_bytes(p, (size_t)(end - p));
}

// Where the caller's terminal can say what it has received, the end waits
// for that (keyqueue.h); when no report comes, for the estimate. The key that
// ended the run ends the idle limit: an alarm bounds these waits instead,
// and a write blocked past them, ending the process with the run's status.
void pl_exit(int16_t status)
{
    posix_end_limit(status, 2 * KQ_END_WAIT_MS);
    if (!(posix_line_answers() && kq_end(term_now_ms() + KQ_END_WAIT_MS)))
        wait_for_host();
    exit(status);  // the terminal is restored by the handler registered in pl_init
}

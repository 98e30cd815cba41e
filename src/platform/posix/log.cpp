// log.cpp - the sysop's log on POSIX: standard error, written only when the
// caller is on a socket and stderr is the host's log or the sysop's pty.
#include <termios.h>
#include <unistd.h>

#include <errno.h>
#include <string.h>

#include "platform.h"
#include "termsys.h"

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

// output.cpp - raw standard output and the end of the process on POSIX.
#include <poll.h>
#include <unistd.h>

#include <errno.h>
#include <stdlib.h>

#include "platform.h"
#include "posix.h"
#include "sgrtrack.h"

/* ---- Writing ---- */

sgrtracker stdout_colours;

void pl_write(const void *buf, uint16_t count)
{
    sgr_feed(&stdout_colours, (const char *)buf, count);
    posix_write(buf, count);
}

void posix_write(const void *buf, uint16_t count)
{
    const char *p = (const char *)buf;
    while (count > 0) {
        ssize_t n = write(STDOUT_FILENO, p, count);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            struct pollfd pfd = {STDOUT_FILENO, POLLOUT, 0};
            poll(&pfd, 1, -1);
            continue;
        }
        if (n <= 0)
            posix_hangup();  // the caller or the pipe is gone: nobody is left to write to
        p += n;
        count = (uint16_t)(count - n);
    }
}

int16_t pl_isdevice(void)
{
    return isatty(STDOUT_FILENO);
}

void pl_exit(int16_t status)
{
    exit(status);  // the terminal is restored by the handler registered in pl_init
}

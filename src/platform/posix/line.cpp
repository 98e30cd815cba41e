// line.cpp - the caller's fds on POSIX: where keys are read from and output
// is written to (stdin and stdout, or the socket door32.sys names), and the
// cursor-row query on them.
#include <poll.h>
#include <unistd.h>

#include <errno.h>

#include "keyqueue.h"
#include "platform.h"
#include "posix.h"
#include "termsys.h"

/* ---- The caller's fds ---- */

int line_in = STDIN_FILENO, line_out = STDOUT_FILENO;

// Descriptors 0-2 are the door's own streams, never the host's line to its caller.
const int32_t pl_first_socket = 3;

// A socket is the host's line to its caller, not the door's standard
// streams: those are left as they were found.
int16_t pl_line(int16_t kind, int32_t in, int32_t out)
{
    int socket = kind == PL_LINE_SOCKET;
    if (socket ? in != out || !posix_is_socket(in) : kind != PL_LINE_STREAMS || in < 0 || out < 0)
        return 0;
    if (socket)
        posix_restore();
    line_in = in;
    line_out = out;
    term_socket = (int16_t)socket;
    return 1;
}

int posix_line_answers(void)
{
    return term_socket || (isatty(line_in) && isatty(line_out));
}

/* ---- Reading and writing ---- */

// End of input, or an error that is not a retry, means the caller is gone.
int sys_stream_read(int timeout_ms)
{
    for (;;) {
        struct pollfd pfd = {line_in, POLLIN, 0};
        int r = poll(&pfd, 1, timeout_ms);
        if (r < 0 && errno == EINTR)
            continue;
        if (r == 0)
            return -1;
        if (r < 0 || (pfd.revents & POLLNVAL))
            return term_input_gone();
        unsigned char c;
        ssize_t n = read(line_in, &c, 1);
        if (n == 1)
            return c;
        if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK))
            continue;
        return term_input_gone();  // 0: end of input; EIO: the terminal was closed
    }
}

void sys_stream_write(const void *buf, uint16_t count)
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
            sys_hangup();  // the caller or the pipe is gone: nobody is left to write to
        posix_host_owes((size_t)n);
        p += n;
        count = (uint16_t)(count - n);
    }
}

int16_t pl_isdevice(void)
{
    return term_socket || isatty(line_out);
}

// Only a terminal answers the question; a pipe or a file would keep it.
int16_t pl_cursor_row(void)
{
    return posix_line_answers() ? kq_cursor_row() : 1;
}

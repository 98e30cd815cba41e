// socket.cpp - the caller on a connected stream socket that the host handed
// over (door32.sys), as the shared socket line (socketline.cpp) reads and
// writes it. The socket is the host's: the door changes none of its modes (a
// non-blocking one is waited on with poll) and never shuts it down.
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <errno.h>

#include "posix.h"
#include "termsys.h"

// No peer is asked for: once the caller has reset the call the socket has
// none, and it is still the line, whose reads then find the hang-up.
int posix_is_socket(int fd)
{
    struct stat st;
    int type = 0, listening = 1;
    socklen_t len = sizeof type, listening_len = sizeof listening;
    return fstat(fd, &st) == 0 && S_ISSOCK(st.st_mode) &&
           getsockopt(fd, SOL_SOCKET, SO_TYPE, &type, &len) == 0 && type == SOCK_STREAM &&
           getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &listening, &listening_len) == 0 &&
           !listening;
}

int sys_receive(uint8_t *byte, int timeout_ms)
{
    struct pollfd pfd = {line_in, POLLIN, 0};
    int r = poll(&pfd, 1, timeout_ms);
    if (r == 0 || (r < 0 && errno == EINTR))
        return 0;
    if (r < 0 || (pfd.revents & POLLNVAL))
        return -1;
    ssize_t n = recv(line_in, byte, 1, 0);
    if (n == 1)
        return 1;
    return n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK) ? 0 : -1;
}

uint16_t sys_send(const uint8_t *wire, uint16_t len)
{
    for (;;) {
        ssize_t n = send(line_out, wire, len, MSG_NOSIGNAL);
        if (n > 0)
            return (uint16_t)n;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            struct pollfd pfd = {line_out, POLLOUT, 0};
            poll(&pfd, 1, -1);
        } else if (n == 0 || errno != EINTR) {
            return 0;  // a reset or another error
        }
    }
}

// socket.cpp - the caller on a connected stream socket that the host handed
// over (door32.sys), speaking telnet (telnet.h). The socket is the host's: it
// goes on using it after the door, so the door changes none of its modes
// (a non-blocking one is waited on with poll) and never shuts it down. End
// of file, a reset or any other error, reading or writing, is the hang-up.
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <errno.h>

#include "posix.h"
#include "telnet.h"

int line_socket;         // 1 while the caller's line is a socket
static telnetrx rx;      // what came in, decoded
static int gone;         // 1 once the caller has hung up; what came before is still taken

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

// The caller is gone. The door ends (at the end of the run the wait for the
// terminal's answer does: nothing more will come), unless keys typed before
// the hang-up are still to be taken, as from a terminal's input: then once
// they are. 1 when some are.
static int hung_up(void)
{
    gone = 1;
    if (rx.count == 0)
        posix_input_gone();
    return rx.count > 0;
}

// Waits up to timeout (null: for ever) for bytes and decodes what came: 1
// when the socket was read, 0 when nothing came in time (or will come).
static int receive(const struct timespec *timeout)
{
    struct pollfd pfd = {line_in, POLLIN, 0};
    int r = ppoll(&pfd, 1, timeout, nullptr);
    if (r < 0 && errno == EINTR)
        return 1;
    if (r == 0)
        return 0;
    if (r < 0 || (pfd.revents & POLLNVAL))
        return hung_up();
    uint8_t buf[TN_KEPT_MAX];
    ssize_t n = recv(line_in, buf, tn_room(&rx), 0);
    if (n > 0)
        tn_receive(&rx, buf, (uint16_t)n);
    else if (n == 0 || (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK))
        return hung_up();  // end of file or a reset
    return 1;
}

int socket_read_byte(int timeout_ms)
{
    int64_t end = posix_now_ns() + (int64_t)timeout_ms * 1000000;
    for (;;) {
        int16_t b = tn_take(&rx);
        if (b >= 0)
            return b;
        if (gone)
            return posix_input_gone();
        struct timespec left = posix_timespec(end - posix_now_ns());
        if (!receive(timeout_ms < 0 ? nullptr : &left))
            return -1;
    }
}

// A delay on a socket watches it, so that a hang-up ends the door at once;
// keys that come meanwhile are kept. With no room left for them, or once
// the caller is gone with keys still to take, it sleeps.
void socket_sleep_until(int64_t end_ns)
{
    for (int64_t now = posix_now_ns(); now < end_ns; now = posix_now_ns()) {
        struct timespec left = posix_timespec(end_ns - now);
        if (gone || tn_room(&rx) == 0) {
            nanosleep(&left, nullptr);
            continue;
        }
        receive(&left);
    }
}

static void send_all(const uint8_t *wire, uint16_t len)
{
    for (uint16_t done = 0; done < len;) {
        ssize_t n = send(line_out, wire + done, len - done, MSG_NOSIGNAL);
        if (n > 0) {
            done = (uint16_t)(done + n);
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            struct pollfd pfd = {line_out, POLLOUT, 0};
            poll(&pfd, 1, -1);
        } else if (n == 0 || errno != EINTR) {
            posix_hangup();
        }
    }
}

void socket_write(const void *buf, uint16_t count)
{
    tn_send((const uint8_t *)buf, count, send_all);
}

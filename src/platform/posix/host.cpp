// host.cpp - how the host started the door on POSIX (pl_host), and the
// sysop's line on standard error.
//
// WWIV 5 starts a STDIO door with forkpty and `$SHELL -c CMD`: a new session
// whose leader is the door itself (the shell execs a lone command) or the
// shell that is its parent, and whose controlling terminal is a new pty,
// relayed to the caller by the BBS, which also reads the caller's socket
// that the door inherits. Its DOOR32 mode is a plain fork: the door stays in
// the BBS's session with the BBS's standard streams (under a service
// /dev/null and the log; from a shell, the sysop's terminal; under tmux or
// screen, the console of a session whose leader has no job control, so that
// every process below it shares the leader's process group) and inherits
// the caller's socket, and those of other callers that wwivd leaks.
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>


#include "platform.h"
#include "posix.h"
#include "termsys.h"

// WWIV waits on its sockets with select, so the caller's is below its limit.
enum { INHERITED_MAX = 1024 };

// Standard input is the controlling terminal of a session led by the door
// or its parent, in whose process group the door is: a session made for
// this run.
static int own_session_terminal(void)
{
    pid_t session = getsid(0);
    return isatty(STDIN_FILENO) && tcgetsid(STDIN_FILENO) == session && getpgrp() == session &&
           (session == getpid() || session == getppid());
}

static int input_is_null_device(void)
{
    struct stat in, null;
    return fstat(STDIN_FILENO, &in) == 0 && stat("/dev/null", &null) == 0 &&
           S_ISCHR(in.st_mode) && in.st_rdev == null.st_rdev;
}

// The connected stream sockets above the standard three: how many, and the
// first of them.
static int inherited_sockets(int *first)
{
    int count = 0;
    for (int fd = STDERR_FILENO + 1; fd < INHERITED_MAX; fd++)
        if (posix_is_socket(fd) && count++ == 0)
            *first = fd;
    return count;
}

// Only the fds the door was started with say how the host started it: once
// switched to others (the preview's capture), the standard streams are all
// there is.
static int started_line(void)
{
    return !term_socket && line_in == STDIN_FILENO && line_out == STDOUT_FILENO;
}

int16_t pl_stdio_pump(void)
{
    return started_line() && own_session_terminal();
}

int16_t pl_host(int32_t *socket)
{
    if (!started_line())
        return PL_HOST_STREAMS;
    if (own_session_terminal())
        return PL_HOST_PUMP;
    if (*socket > STDERR_FILENO && posix_is_socket((int)*socket))
        return PL_HOST_SOCKET;
    int first = -1, sockets = 0, null_input = input_is_null_device();
    if (isatty(STDIN_FILENO) || null_input)
        sockets = inherited_sockets(&first);
    if (sockets == 0)
        return PL_HOST_STREAMS;
    if (sockets == 1 && null_input) {
        *socket = first;
        return PL_HOST_SOCKET;
    }
    return PL_HOST_UNSURE;
}

int16_t pl_socket(int32_t handle)
{
    return handle >= 0 && posix_is_socket((int)handle);
}

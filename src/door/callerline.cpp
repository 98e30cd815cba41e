// callerline.cpp - the caller's connection the drop file names: door32.sys's
// socket, or for a chain file the host's standard streams or the socket a
// DOOR32 host left, which the door32.sys WWIV writes beside it names. WWIV 5
// on Linux writes comm type 0 even when its caller is on a socket; an
// inherited descriptor above the standard three that is a connected socket
// is the caller then, unless the host made the door a terminal of its own
// (STDIO), which then reads that socket itself and relays the pty.
#include "door.h"
#include "doorkit.h"
#include "platform.h"
#include "reports.h"

// A caller at the BBS's own console: comm type 0, or comm type 1 with no
// handle, which WWIV 5 on Windows writes for a local logon.
static int16_t local_caller(void)
{
    return commtype == 0 || (commtype == 1 && commhandle == 0);
}

int16_t serves_commtype(void)
{
    return local_caller() ||
           (commtype == 2 && pl_first_socket >= 0 && commhandle >= pl_first_socket);
}

// The sysop changed one field of a door's settings and not the other: a
// chain.txt where the host gave the caller's connection to no standard stream.
[[noreturn]] static void unknown_line(void)
{
    out_to_log(1);
    out_str(unknown_line_report);
    out_str("\n");
    door_exit(1);
}

// A chain file names no line: the host's standard streams, or the socket a
// DOOR32 host left: the one the door32.sys beside the chain file names, else
// the one socket inherited beside no input.
static int16_t chain_line(const char *chain)
{
    int32_t socket = pl_first_socket >= 0 ? door32_beside(chain) : -1;
    int16_t host = pl_host(&socket);
    if (host == PL_HOST_UNSURE)
        unknown_line();
    if (host == PL_HOST_SOCKET)
        pl_line(PL_LINE_SOCKET, socket, socket);
    return 1;
}

// The standard streams where a STDIO host made them for the door: the
// socket door32.sys names, when it is there, is the host's then, which
// relays the caller. Else the socket door32.sys names: comm type 2, or comm
// type 0 with a descriptor above the standard three that is one. 0 when the
// socket cannot be used, or for a comm type the door cannot serve.
int16_t open_caller_line(const char *drop)
{
    if (!door32)
        return chain_line(drop);
    if (!serves_commtype())
        return 0;
    if (pl_stdio_pump() && (local_caller() || pl_socket(commhandle)))
        return 1;
    if (local_caller()) {
        if (commtype == 0 && commhandle > 2)
            pl_line(PL_LINE_SOCKET, commhandle, commhandle);  // taken only when it is one
        return 1;
    }
    return pl_line(PL_LINE_SOCKET, commhandle, commhandle);
}

// door32.cpp - door32.sys, the drop file of socket doors (WWIV 5's DOOR32
// mode; Mystic, Synchronet and EleBBS write the same eleven lines), and the
// caller's line it names. Lines used:
//
//   1   comm type: 0 local, 1 serial, 2 telnet
//   2   the comm handle: a socket's descriptor or handle
//   5   user number
//   10  emulation: 0 ASCII, 1 ANSI (read by check_for_ansi)
//
// WWIV 5 on Linux writes comm type 0 even when its caller is on a socket; an
// inherited descriptor above the standard three that is a connected socket
// is the caller then, unless the host made the door a terminal of its own
// (STDIO), whose pump reads that socket itself.
#include "doorkit.h"
#include "logon.h"
#include "platform.h"
#include "reports.h"

int16_t door32;
int16_t commtype;
int32_t commhandle;

int16_t is_door32(const char *filename)
{
    const char *name = filename;
    for (const char *p = filename; *p != '\0'; p++)
        if (is_separator(*p))
            name = p + 1;
    return str_ieq(name, "door32.sys");
}

int16_t read_door32(const char *filename)
{
    textfile f;
    if (!tf_open(&f, filename, PL_READ))
        return 0;
    char line[81];
    for (int16_t i = 1; i <= 5; i++) {
        if (!tf_gets(line, i == 5 ? 6 : 80, &f))
            line[0] = '\0';
        if (i == 1)
            commtype = (int16_t)str_tol(line);
        else if (i == 2)
            commhandle = str_tol(line);
    }
    usernum = (int16_t)(uint16_t)(uint32_t)str_tol(line);  // at most 5 characters, as a chain file's
    tf_close(&f);
    door32 = 1;
    return 1;
}

// A caller at the BBS's own console: comm type 0, or comm type 1 with no
// handle, which WWIV 5 on Windows writes for a local logon.
static int16_t local_caller(void)
{
    return commtype == 0 || (commtype == 1 && commhandle == 0);
}

// The comm types the door can serve: a local caller, and 2 telnet with a
// handle a socket can have here.
int16_t serves_commtype(void)
{
    return local_caller() ||
           (commtype == 2 && pl_first_socket >= 0 && commhandle >= pl_first_socket);
}

// The sysop changed one field of a door's settings and not the other: a
// chain.txt where the host gave the caller's line to no standard stream.
[[noreturn]] static void unknown_line(void)
{
    pl_error_line(unknown_line_report);
    door_exit(1);
}

// A chain file names no line: the host's standard streams, or the one
// socket a DOOR32 host left beside no input.
static int16_t chain_line(void)
{
    int32_t socket = -1;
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
int16_t open_caller_line(void)
{
    if (!door32)
        return chain_line();
    if (!serves_commtype())
        return 0;
    int32_t unused;
    if (pl_host(&unused) == PL_HOST_PUMP && (local_caller() || pl_socket(commhandle)))
        return 1;
    if (local_caller()) {
        if (commtype == 0 && commhandle > 2)
            pl_line(PL_LINE_SOCKET, commhandle, commhandle);  // taken only when it is one
        return 1;
    }
    return pl_line(PL_LINE_SOCKET, commhandle, commhandle);
}

// The age as WWIV reckons it from the birthday (month, day, year - 1900)
// and today's date; 0 when no birthday is kept.
uint8_t birthday_age(void)
{
    if (thisuser.month == 0 || thisuser.day == 0)
        return 0;
    pl_date today;
    pl_today(&today);
    int16_t age = (int16_t)(today.year - 1900 - thisuser.year);
    if (today.month < thisuser.month || (today.month == thisuser.month && today.day < thisuser.day))
        age--;
    return age > 0 && age <= 255 ? (uint8_t)age : 0;
}

// runend.h - the end of a run on a platform whose caller is on a terminal
// or a socket (POSIX, Windows): what it waits for before the process ends.
//
// A host that relays the door's output from a pty or a pipe stops the moment
// the door has ended, and what it has not yet sent is lost. A terminal
// answers a cursor position query only once it has taken in everything sent
// before it, so once the caller is known to read ANSI (pl_ansi_caller) the
// end asks, and the door ends as soon as the report is in. Keys typed before
// the report are taken with it and dropped, as the host drops keys typed
// after the door's last. A socket loses nothing when the door ends: there
// the end asks nothing and leaves the caller's further keys on the socket
// for the BBS; it only waits for the answer to a cursor-row query of the
// door's that is still out, which the BBS would take for typing.
#ifndef VOSKLAR_RUNEND_H
#define VOSKLAR_RUNEND_H

#include <stdint.h>

// Ask the terminal (or, on a socket, await a report still due) and take in
// the input until the report comes, the input ends or end_ms (sys_now_ms)
// passes. Return 1 if the report came; 0 if none came or the caller may not
// read ANSI (nothing was asked): the platform then gives the host the time
// it needs by its own estimate.
int16_t runend_wait(int64_t end_ms);

// The longest wait for the report. It must come while the door still runs,
// or the host passes it on to the BBS, which reads it as typing. Through a
// pty relayed at WWIV 5's pace (16 us a byte) on two CPUs that busy loops held, a
// report came 100 ms after a 3 KB screen, and at most 610 ms after a full
// terminal (17 KiB unsent).
enum { RUNEND_WAIT_MS = 1000 };

#endif

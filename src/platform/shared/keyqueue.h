// keyqueue.h - key codes decoded from the bytes a terminal sends, kept in
// order until they are taken: pl_getkey, pl_kbhit and the delays of a
// platform whose keys come from a terminal. The platform gives the bytes
// (termsys.h).
#ifndef VOSKLAR_KEYQUEUE_H
#define VOSKLAR_KEYQUEUE_H

#include <stdint.h>

#include "keydecode.h"

int16_t kq_cursor_row(void);   // the caller's cursor row, asked of its terminal; 1 when
                               // no answer comes

/* The end of a run */
// A host that relays the door's output stops the moment the door has ended,
// and what it has not yet sent is lost. A terminal answers a cursor position
// query only once it has taken in everything sent before it, so once the
// caller is known to read ANSI (pl_ansi_caller) the end asks, and the door
// ends as soon as the report is in. kq_end asks and takes in the input until
// the report comes, the input ends or end_ms (term_now_ms) passes; keys
// typed before the report are taken with it and dropped, as the host drops
// keys typed after the door's last. 1 when the report came; 0 when none came
// or the caller may not read ANSI (nothing was asked): the platform then
// gives the host the time it needs by its own estimate.
// A socket loses nothing when the door ends: there the end asks nothing and
// leaves the caller's further keys on the socket for the BBS; it only waits,
// as long, for the answer to a cursor-row query of the door's that is still
// out, which the BBS would take for typing.
int16_t kq_end(int64_t end_ms);

// The longest wait for the report. It must come while the door still runs,
// or the host passes it on to the BBS, which reads it as typing. Through a
// pump at WWIV 5's pace (16 us a byte) on two CPUs that busy loops held, a
// report came 100 ms after a 3 KB screen, and at most 610 ms after a full
// terminal (17 KiB unsent).
enum { KQ_END_WAIT_MS = 1000 };

#endif

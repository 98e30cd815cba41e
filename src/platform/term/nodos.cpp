// nodos.cpp - see nodos.h.
#include "nodos.h"
#include "platform.h"

// Major version 0, no INT 2Fh handler, the DESQview date refused; the
// Windows time-slice release gives up the CPU.
void pl_int(uint8_t number, pl_regs *r)
{
    if (number == 0x21 && r->ax == 0x3000)
        r->ax = 0x0000;
    else if (number == 0x21 && r->ax == 0x352F)
        r->es = 0, r->bx = 0;
    else if (number == 0x21 && r->ax == 0x2B01)
        r->ax = 0x2BFF;
    else if (number == 0x2F && r->ax == 0x1680)
        release_time_slice();
}

// A delay that begins less than ms after the previous one ended ends ms after
// that end: the work between two steps of an animation counts as part of the
// step, so a sweep keeps its period instead of running late by every step's
// writing and waking. After a longer gap it lasts ms from now.
int64_t delay_end_ns(int64_t now_ns, uint16_t ms)
{
    static int64_t last_end;  // where the previous delay was to end; 0: none yet
    int64_t end = last_end + (int64_t)ms * 1000000;
    if (last_end == 0 || end < now_ns)
        end = now_ns + (int64_t)ms * 1000000;
    last_end = end;
    return end;
}

// delayend.cpp - see delayend.h.
#include "delayend.h"

// A delay that begins less than its length after the previous one ended ends
// that length after that end: the work between two steps of an animation
// counts as part of the step, so a sweep keeps its period instead of running
// late by every step's writing and waking. After a longer gap it lasts its
// length from now.
int64_t delay_end(int64_t *last_end, int64_t now, int64_t length)
{
    int64_t end = *last_end + length;
    if (*last_end == 0 || end < now)
        end = now + length;
    *last_end = end;
    return end;
}

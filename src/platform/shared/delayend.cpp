// delayend.cpp - see delayend.h.
#include "delayend.h"

int64_t delay_end(int64_t *last_end, int64_t now, int64_t length)
{
    int64_t end = *last_end + length;
    // Chaining absorbs small overruns: last end 100, length 50 gives 150 at now 120, but 210 at
    // 160.
    if (*last_end == 0 || end < now)
        end = now + length;
    *last_end = end;
    return end;
}

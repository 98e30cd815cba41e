// delayend.h - pl_delay's rule, kept by every platform that has a fine clock
// (POSIX, Windows) and by the tests' fake platform on its virtual one.
#ifndef VOSKLAR_DELAYEND_H
#define VOSKLAR_DELAYEND_H

#include <stdint.h>

// Return where a delay of length that begins at now ends, by pl_delay's
// rule, all three in the units of one monotonic clock. *last_end is where
// the previous delay ended (0: none yet); it becomes this one's end.
static inline int64_t delay_end(int64_t *last_end, int64_t now, int64_t length)
{
    int64_t end = *last_end + length;
    if (*last_end == 0 || end < now)
        end = now + length;
    *last_end = end;
    return end;
}

#endif

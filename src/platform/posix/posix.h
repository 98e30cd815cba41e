// posix.h - what the POSIX platform's own files share.
#ifndef VOSKLAR_POSIX_H
#define VOSKLAR_POSIX_H

// Restores the terminal and ends the process at once, writing nothing more.
[[noreturn]] void posix_hangup(void);

#include <stdint.h>

// Nanoseconds on the monotonic clock.
int64_t posix_now_ns(void);

#endif

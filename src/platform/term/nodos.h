// nodos.h - what a system with no DOS beneath it (POSIX, Windows) shares:
// nodos.cpp gives pl_int, which answers the multitasker probes as DOS with no
// multitasker does and gives up the CPU through the platform, and the point
// where each of its delays ends.
#ifndef VOSKLAR_NODOS_H
#define VOSKLAR_NODOS_H

#include <stdint.h>

void release_time_slice(void);  // the platform's: lets other programs run

// Where a delay of ms that begins at now_ns (nanoseconds on a monotonic
// clock) ends, by pl_delay's rule; that end is kept for the next delay.
int64_t delay_end_ns(int64_t now_ns, uint16_t ms);

#endif

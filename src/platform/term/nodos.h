// nodos.h - what a system with no DOS beneath it (POSIX, Windows) shares:
// nodos.cpp gives pl_int, which answers the multitasker probes as DOS with no
// multitasker does and gives up the CPU through the platform.
#ifndef VOSKLAR_NODOS_H
#define VOSKLAR_NODOS_H

#include <stdint.h>

void release_time_slice(void);  // the platform's: lets other programs run

#endif

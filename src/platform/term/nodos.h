// nodos.h - the DOS services of a system with no DOS beneath it (POSIX,
// Windows): nodos.cpp gives pl_int, which answers the multitasker probes as
// DOS with no multitasker does, and gives up the CPU through the platform.
#ifndef VOSKLAR_NODOS_H
#define VOSKLAR_NODOS_H

void release_time_slice(void);  // the platform's: lets other programs run

#endif

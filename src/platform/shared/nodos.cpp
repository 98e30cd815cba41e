// nodos.cpp - pl_int of a system with no DOS beneath it (POSIX, Windows):
// the multitasker probes are answered as DOS with no multitasker answers
// them, and the time-slice release gives up the CPU through the platform.
#include "platform.h"
#include "termsys.h"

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
        sys_yield();
}

// multitask.cpp - finds DESQview, Windows in enhanced mode and OS/2, and
// gives the rest of the time slice back to whichever was found.
//
//   INT 21h AX=3000h              DOS version: AL major (OS/2's DOS box: 10+)
//   INT 21h AX=352Fh              vector of INT 2Fh in ES:BX
//   INT 2Fh AX=1600h              Windows enhanced mode: AL major, AH minor
//   INT 21h AX=2B01h CX,DX=DESQ   DESQview version in BX; AL=FFh when absent
//   INT 2Fh AX=1680h              release the virtual machine's time slice
//   INT 15h AX=101Ah/1000h/1025h  DESQview: own stack, pause, program stack
#include "doorkit.h"
#include "platform.h"

int16_t multitasker;

static pl_regs call(uint8_t number, uint16_t ax)
{
    pl_regs r = {};
    r.ax = ax;
    pl_int(number, &r);
    return r;
}

/* ---- Probes ---- */

int16_t get_dos_version(void)
{
    int16_t major = (int16_t)(call(0x21, 0x3000).ax & 0xFF);
    if (major >= 10)
        multitasker |= 0x04;
    return major;
}

int16_t get_win_version(void)
{
    pl_regs vec = call(0x21, 0x352F);
    if (vec.es == 0 && vec.bx == 0)
        return 0;  // no INT 2Fh handler at all: asking would crash DOS
    int16_t v = (int16_t)call(0x2F, 0x1600).ax;
    if (v % 256 <= 1)  // AL 0 or 1 (or AH from 80h up): not enhanced mode
        v = 0;
    if (v != 0)
        multitasker |= 0x02;
    return v;
}

int16_t get_dv_version(void)
{
    pl_regs r = {};
    r.ax = 0x2B01;
    r.cx = 0x4445;  // "DE"
    r.dx = 0x5351;  // "SQ"
    pl_int(0x21, &r);
    if ((r.ax & 0xFF) == 0xFF)
        return 0;  // DOS refused the date: DESQview did not take the call
    multitasker |= 0x01;
    return (int16_t)r.bx;
}

void detect_multitask(void)
{
    get_dos_version();
    get_win_version();
    get_dv_version();
}

/* ---- Release ---- */

void dv_pause(void)
{
    call(0x15, 0x101A);
    call(0x15, 0x1000);
    call(0x15, 0x1025);
}

void win_pause(void)
{
    call(0x2F, 0x1680);
}

// Each combination has its own row: with Windows found the Windows release
// serves, and under OS/2 with anything else a short wait comes first.
void giveup_timeslice(void)
{
    switch (multitasker) {
    case 0:
        break;
    case 1:
        dv_pause();
        break;
    case 2:
    case 3:
    case 4:
        win_pause();
        break;
    case 5:
    case 6:
    case 7:
        delay(17);
        win_pause();
        break;
    default:
        out_str("Unrecognized multitasker\n");
        break;
    }
}

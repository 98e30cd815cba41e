// console.cpp - keys, time, the BIOS keyboard flags and the local text
// console on DOS. Keys come through DOS, so a redirected standard input is
// read as the keyboard; the console itself is driven through the video BIOS.
#include "console.h"
#include "dos.h"
#include "platform.h"

enum { SCREEN_COLUMNS = 80, LAST_ROW = 24 };

static uint8_t con_attr = 7;  // attribute of direct output; the editor sets 31

/* ---- The idle limit ---- */

enum { TICKS_PER_DAY = 0x1800B0 };  // where the BIOS count goes back to 0

static uint32_t idle_ticks;  // the limit in BIOS ticks; 0: none
static uint32_t idle_start;  // the tick count when it was last started

void pl_idle(uint16_t seconds)
{
    // 18.2065 ticks a second, without a product that overflows 32 bits,
    // rounded up, and one more, as the count starts anywhere within a tick.
    idle_ticks = seconds == 0 ? 0 : (uint32_t)seconds * 18 + ((uint32_t)seconds * 2065 + 9999) / 10000 + 1;
    idle_start = bios_ticks();
}

static void idle_check(void)
{
    if (idle_ticks == 0)
        return;
    uint32_t now = bios_ticks();
    uint32_t elapsed = now >= idle_start ? now - idle_start : now + TICKS_PER_DAY - idle_start;
    if (elapsed >= idle_ticks)
        pl_exit(PL_HANGUP);
}

// Under a multitasker the other sessions get the CPU meanwhile: the Windows
// and OS/2 call and the DESQview one, each harmless where it is unknown.
static void release_time_slice(void)
{
    pl_regs r = {0x1680, 0, 0, 0, 0};
    int_2fh(&r);
    r = {0x1000, 0, 0, 0, 0};
    int_15h(&r);
}

/* ---- Keys and time ---- */

// Whether a key is there is asked by taking it (the call that only asks
// checks for Ctrl-C): it waits here for the next key call.
static int16_t key_ahead = -1;

int16_t pl_kbhit(void)
{
    if (key_ahead < 0)
        key_ahead = dos_poll_key();
    return key_ahead >= 0;
}

// With an idle limit the key is waited for in a loop that watches the clock.
uint8_t pl_getkey(void)
{
    while (idle_ticks != 0 && !pl_kbhit()) {
        idle_check();
        release_time_slice();
    }
    if (key_ahead < 0)
        return dos_getkey();
    uint8_t key = (uint8_t)key_ahead;
    key_ahead = -1;
    return key;
}

void pl_delay(uint16_t ms)
{
    bios_wait((uint32_t)ms * 1000);
    idle_check();
}

// Waited in steps of a few milliseconds, the key status asked between them.
void pl_delay_key(uint16_t ms)
{
    for (uint16_t step; ms > 0 && !pl_kbhit(); ms = (uint16_t)(ms - step)) {
        step = ms < 4 ? ms : 4;
        bios_wait((uint32_t)step * 1000);
    }
    idle_check();
}

void pl_today(pl_date *d)
{
    dos_get_date(d);
}

uint16_t pl_kbflags(void)
{
    return bios_kbflags();
}

int16_t pl_cursor_row(void)
{
    return (int16_t)((bios_get_cursor() >> 8) + 1);
}

/* ---- Local console ---- */

void pl_con_attr(uint8_t attr)
{
    con_attr = attr;
}

void pl_con_cursor(int16_t shape)
{
    static const uint16_t shapes[] = {  // by PL_CURSOR_ value
        0x2000,  // hidden: bit 13 switches the cursor off
        0x0007,  // solid block: scan lines 0 to 7
        0x0607,  // normal: the underline, scan lines 6 to 7
    };
    if (shape >= PL_CURSOR_HIDDEN && shape <= PL_CURSOR_NORMAL)
        bios_set_cursor_shape(shapes[shape]);
}

// The BIOS writes a character without moving the cursor, so the cursor is
// moved here: right after a character, left (erasing nothing) for code 8.
void pl_con_putc(uint8_t c)
{
    uint16_t cursor = bios_get_cursor();
    uint8_t row = (uint8_t)(cursor >> 8), column = (uint8_t)cursor;
    if (c == 8) {
        if (column > 0)
            column--;
    } else {
        bios_write_char(c, con_attr);
        if (++column == SCREEN_COLUMNS) {
            column = 0;
            if (row < LAST_ROW)
                row++;
        }
    }
    bios_set_cursor(row, column);
}

/* ---- Software interrupts ---- */

void pl_int(uint8_t number, pl_regs *r)
{
    if (number == 0x21)
        int_21h(r);
    else if (number == 0x2F)
        int_2fh(r);
    else if (number == 0x15)
        int_15h(r);
}

// console.cpp - keys, time, the BIOS keyboard flags and the local text
// console on DOS. Keys come through DOS, so a redirected standard input is
// read as the keyboard; the console itself is driven through the video BIOS.
#include "dos.h"
#include "platform.h"

enum { SCREEN_COLUMNS = 80, LAST_ROW = 24 };

static uint8_t con_attr = 7;  // attribute of direct output; the editor sets 31

/* ---- Keys and time ---- */

uint8_t pl_getkey(void)
{
    return dos_getkey();
}

int16_t pl_kbhit(void)
{
    return dos_kbhit() != 0;
}

void pl_delay(uint16_t ms)
{
    bios_wait((uint32_t)ms * 1000);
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

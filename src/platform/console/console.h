// console.h - the local console: direct output beside standard output, in a
// text attribute of its own, as a PC's BIOS writes beside its ANSI driver.
// The door toolkit's line editor draws with it; the door itself never does,
// so it has an interface of its own beside platform.h.
#ifndef VOSKLAR_CONSOLE_H
#define VOSKLAR_CONSOLE_H

#include <stdint.h>

// Set the text attribute of direct output (31: bright white on blue).
void pl_con_attr(uint8_t attr);

enum { PL_CURSOR_HIDDEN = 0, PL_CURSOR_BLOCK = 1, PL_CURSOR_NORMAL = 2 };
// Give the cursor one of the shapes above; any other value is ignored.
void pl_con_cursor(int16_t shape);

// Write one character at the cursor in the direct attribute and move right;
// code 8 moves left, erasing nothing.
void pl_con_putc(uint8_t c);

#endif

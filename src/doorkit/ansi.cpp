// ansi.cpp - ANSI X3.64 cursor and screen commands, sent through the text
// stream like any other text so that they reach the caller's terminal.
//
//   CUB  ESC [ n D   cursor back        CUF  ESC [ n C   cursor forward
//   CUU  ESC [ n A   cursor up          CUD  ESC [ n B   cursor down
//   CUP  ESC [ r;c H cursor position    ED   ESC [ 2 J   erase display
#include "doorkit.h"
#include "platform.h"

int16_t left(int16_t amount)
{
    out_printf("\x1b[%dD", amount);
    return hit();
}

void right(int16_t amount)
{
    out_printf("\x1b[%dC", amount);
}

void up(int16_t amount)
{
    out_printf("\x1b[%dA", amount);
}

void down(int16_t amount)
{
    out_printf("\x1b[%dB", amount);
}

void goxy(int16_t x, int16_t y)
{
    out_printf("\x1b[%d;%dH", y, x);
}

void CLS(void)
{
    out_str("\x1b[2J");
}

// Moves to the column that centres s on the cursor's row (pl_cursor_row);
// s is printed after it. The stream is flushed first so the row counts all
// text written.
void center(const char *s)
{
    int16_t column = (int16_t)((80 - (int16_t)str_len(s)) / 2 + 1);
    out_flush();
    goxy(column, pl_cursor_row());
}

// termcon.cpp - the local console (console.h) of a platform whose local
// screen is the terminal that standard output goes to (POSIX, Windows).
//
// A door on a terminal has no PC screen of its own. Direct output is
// written there through the same writer as pl_write, so a lost caller ends
// the process the same way; the caller of these routines flushes the text stream first, and
// both channels reach the one screen in the order written. Sequences written:
//
//   SGR      ESC [ 0;1;5;3f;4b m  the direct attribute, before each character
//   SGR      ESC [ 0 m ...        standard output's own colours, after it
//   DECTCEM  ESC [ ? 25 l / h     hide / show the cursor
//   DECSCUSR ESC [ 2 SP q         steady block
//   DECSCUSR ESC [ 0 SP q         the terminal's own default shape
//   BS       8                    one column left, erasing nothing
#include "console.h"
#include "sgrtrack.h"
#include "termsys.h"

// The PC's colour numbers (bit 0 blue, bit 1 green, bit 2 red) as ANSI's
// (bit 0 red, bit 1 green, bit 2 blue).
static const char ansi_colour[8] = {'0', '4', '2', '6', '1', '5', '3', '7'};

// Shown for a code that the terminal would act on instead of showing it in
// one cell (the bell, a line feed, ...), so each character of the text still
// takes exactly one cell: CP437 0xFE, a small square.
enum { CONTROL_GLYPH = 0xFE };

// The colours standard output has set, put back after each direct character.
static sgrtracker stdout_colours;

static void track_colours(const void *buf, uint16_t count)
{
    sgr_feed(&stdout_colours, (const char *)buf, count);
}

// This file is linked in only with the console's routines, and then every
// write to standard output passes the tracker from the start of the process.
[[maybe_unused]] static const int16_t tracking = (term_write_watch = track_colours, 1);

static uint8_t attr = 7;  // light grey on black, as a PC starts

void pl_con_attr(uint8_t a)
{
    attr = a;
}

// The SGR is asserted before every character and standard output's colours
// are put back after it: neither channel's colour may show in the other's
// cells, nor in what standard output writes next.
static uint16_t put_sgr(char *p)
{
    uint16_t n = 0;
    p[n++] = '\x1b';
    p[n++] = '[';
    p[n++] = '0';
    if (attr & 0x08) {  // intensity: bright foreground
        p[n++] = ';';
        p[n++] = '1';
    }
    if (attr & 0x80) {  // blink
        p[n++] = ';';
        p[n++] = '5';
    }
    p[n++] = ';';
    p[n++] = '3';
    p[n++] = ansi_colour[attr & 0x07];
    p[n++] = ';';
    p[n++] = '4';
    p[n++] = ansi_colour[(attr >> 4) & 0x07];
    p[n++] = 'm';
    return n;
}

void pl_con_putc(uint8_t c)
{
    if (c == 8) {
        term_write("\b", 1);
        return;
    }
    char buf[20 + SGR_REPLAY_MAX];
    uint16_t n = put_sgr(buf);
    buf[n++] = (char)(c < 0x20 || c == 0x7F ? (uint8_t)CONTROL_GLYPH : c);
    n += sgr_replay(&stdout_colours, buf + n);
    term_write(buf, (uint16_t)n);
}

// A PC's normal cursor is a blinking underline; on a terminal the normal one
// is whatever its user chose, so "normal" restores the terminal's default.
void pl_con_cursor(int16_t shape)
{
    static const char shapes[][12] = {  // by PL_CURSOR_ value
        "\x1b[?25l",                  // hidden
        "\x1b[?25h\x1b[2 q",          // solid block
        "\x1b[?25h\x1b[0 q",          // normal
    };
    if (shape >= PL_CURSOR_HIDDEN && shape <= PL_CURSOR_NORMAL) {
        const char *s = shapes[shape];
        uint16_t n = 0;
        while (s[n] != '\0')
            n++;
        term_write(s, n);
    }
}

// pipecode.cpp - the pipe-code template renderer: a text template copied
// character by character, each pipe code (pipecode.h) replaced by its colour,
// cursor move or figure, then the pause prompt at the place the template
// gives it, or at the overlay's.
//
// The renderer follows the cursor through what it writes itself, so that the
// pause prompt's place is sent as a plain cursor position. Where the art's
// own escape sequences (or control codes, or a character in the last column)
// have left it to the terminal, the place is saved and restored by the
// terminal instead.
//
//   SGR  ESC [ 0;[1;]3f;4b m  a pipe colour: both halves, as ANSI.SYS knows no 22
//   SCP  ESC [ s   the cursor saved              RCP  ESC [ u   restored
#include "pipecode.h"

#include "doorkit.h"
#include "figures.h"
#include "platform.h"
#include "screen.h"

enum { COLS = 80, ROWS = 25 };

// The ANSI colour number of each DOS colour 0-7.
static const uint8_t ansi_colour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

static uint8_t fg, bg;          // the last pipe colours: DOS foreground 0-15, background 0-7
static int16_t col, row;        // where the cursor stands; row 0: not known
static int16_t place_col, place_row;  // the pause prompt's place; row 0: saved by the terminal
static int16_t placed;          // 1: the template gave the pause prompt its place

/* ---- Output, with the cursor followed ---- */

static int16_t clamp(int16_t v, int16_t most)
{
    return v < 1 ? 1 : v > most ? most : v;
}

// One byte of art or of a value: printable ones step right; a line feed goes
// to the next line's start (CR LF is sent). A character in the last column
// leaves the row unknown: ANSI.SYS wraps at once, xterm-style terminals only
// at the next character, so a line feed there ends on different rows.
static void show(uint8_t c)
{
    out_char(c);
    if (c == '\n') {
        col = 1;
        row = row == 0 ? 0 : clamp((int16_t)(row + 1), ROWS);  // the last line scrolls
    } else if (c < 32 || col == COLS) {
        row = 0;  // a control code of the art, or the wrap: the terminal's own
    } else {
        col++;
    }
}

static void show_text(const char *s, uint16_t len)
{
    for (uint16_t i = 0; i < len; i++)
        show((uint8_t)s[i]);
}

static void pad(uint8_t c, uint16_t count)
{
    while (count-- > 0)
        show(c);
}

/* ---- The codes ---- */

static void colour(uint8_t n)
{
    if (n < 16)
        fg = n;
    else
        bg = (uint8_t)(n - 16);
    out_printf("\x1b[0;%s3%u;4%um", fg & 8 ? "1;" : "", ansi_colour[fg & 7], ansi_colour[bg]);
}

static void go(int16_t x, int16_t y)
{
    col = clamp(x, COLS);
    row = clamp(y, ROWS);
    goxy(x, y);
}

static void cursor(const pipe_code *c)
{
    int16_t n = c->n <= 0 ? 1 : c->n;  // a terminal moves 1 for 0, as for none
    if (c->c == 'H') {
        go(c->n < 0 ? 1 : c->n, c->m < 0 ? 1 : c->m);
    } else if (c->c == 'J') {
        CLS();
        go(1, 1);  // ANSI.SYS homes the cursor, a VT100 does not
    } else {
        if (c->n < 0)
            out_printf("\x1b[%c", c->c);
        else
            out_printf("\x1b[%d%c", c->n, c->c);
        if (c->c == 'A' || c->c == 'B')
            row = row == 0 ? 0 : clamp((int16_t)(c->c == 'A' ? row - n : row + n), ROWS);
        else if (c->c != 'K')
            col = clamp((int16_t)(c->c == 'D' ? col - n : col + n), COLS);
    }
}

// The figure's value, cut or padded to its mask.
static void figure(const pipe_code *c)
{
    char text[FIGURE_TEXT_SIZE];
    uint16_t len = figure_text(c->c, text);
    if (c->align == 0) {
        show_text(text, len);
        return;
    }
    if (len > c->width)
        len = c->width;
    uint16_t gap = (uint16_t)(c->width - len);
    uint16_t before = c->align == '>' ? gap : c->align == '^' ? (uint16_t)((gap + 1) / 2) : 0;
    pad(c->pad, before);
    show_text(text, len);
    pad(c->pad, (uint16_t)(gap - before));
}

static void pause_place(void)
{
    placed = 1;
    place_col = col;
    place_row = row;
    if (row == 0)
        out_str("\x1b[s");
}

/* ---- The template ---- */

int16_t draw_pipes(const char *filename)
{
    pipe_reader r;
    if (!pipe_open(&r, filename))
        return 0;
    fg = 7;  // grey on black, DOS's own
    bg = 0;
    row = 0;
    placed = 0;
    pipe_code c;
    while (pipe_next(&r, &c)) {
        if (c.kind == PC_COLOUR)
            colour(c.c);
        else if (c.kind == PC_FIGURE)
            figure(&c);
        else if (c.kind == PC_CURSOR)
            cursor(&c);
        else if (c.kind == PC_PAUSE)
            pause_place();
        else if (c.c != 0)  // a NUL byte shows nothing
            show(c.c);
    }
    pipe_close(&r);
    return 1;
}

void pipe_pause(void)
{
    if (!placed)
        goto_figure(FIG_PAUSE);
    else if (place_row == 0)
        out_str("\x1b[u");
    else
        goxy(place_col, place_row);
    pause_prompt(0);
}

int16_t display_ansi(const char *filename)
{
    if (!draw_pipes(filename))
        return 0;
    pipe_pause();
    return 1;
}

// Whether "|@" or "|{" stands before the file's first Ctrl-Z, carriage
// returns between them dropped as text mode drops them. One quick pass of
// raw reads, which rules out every template that holds neither.
static int16_t may_name_figures(const char *filename)
{
    static uint8_t chunk[1024];
    int16_t h = pl_open(filename, PL_READ);
    if (h < 0)
        return 0;
    uint8_t last = 0;
    int16_t n, found = 0, ended = 0;
    while (!found && !ended && (n = pl_read(h, chunk, sizeof chunk)) > 0)
        for (int16_t i = 0; i < n && !found && !ended; i++) {
            uint8_t c = chunk[i];
            ended = c == 26;
            found = last == '|' && (c == '@' || c == '{');
            if (c != '\r')
                last = c;
        }
    pl_close(h);
    return found;
}

int16_t is_pipe_template(const char *filename)
{
    pipe_reader r;
    if (!may_name_figures(filename) || !pipe_open(&r, filename))
        return 0;
    pipe_code c;
    int16_t found = 0;
    while (!found && pipe_next(&r, &c))
        found = c.kind == PC_FIGURE && (c.form == '@' || c.form == '{');
    pipe_close(&r);
    return found;
}

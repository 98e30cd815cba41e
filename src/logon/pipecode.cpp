// pipecode.cpp - the pipe-code template renderer: a text template copied
// character by character, each pipe code (pipecode.h) replaced by its colour,
// cursor move or figure, then the pause prompt at the place the template
// gives it, or at the overlay's.
//
//   SGR  ESC [ 0;[1;]3f;4b m  a pipe colour: both halves, as ANSI.SYS knows no 22
//   SCP  ESC [ s   the pause prompt's place, saved   RCP  ESC [ u   restored
#include "pipecode.h"

#include "doorkit.h"
#include "figures.h"
#include "logon.h"

// The ANSI colour number of each DOS colour 0-7.
static const uint8_t ansi_colour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

static uint8_t fg, bg;  // the last pipe colours: DOS foreground 0-15, background 0-7

static void colour(uint8_t n)
{
    if (n < 16)
        fg = n;
    else
        bg = (uint8_t)(n - 16);
    out_printf("\x1b[0;%s3%u;4%um", fg & 8 ? "1;" : "", ansi_colour[fg & 7], ansi_colour[bg]);
}

static void cursor(const pipe_code *c)
{
    if (c->c == 'H') {
        goxy(c->n < 0 ? 1 : c->n, c->m < 0 ? 1 : c->m);
    } else if (c->c == 'J') {
        CLS();
        goxy(1, 1);  // ANSI.SYS homes the cursor, a VT100 does not
    } else if (c->n < 0) {
        out_printf("\x1b[%c", c->c);
    } else {
        out_printf("\x1b[%d%c", c->n, c->c);
    }
}

static void pad(uint8_t c, uint16_t count)
{
    while (count-- > 0)
        out_char(c);
}

// The figure's value, cut or padded to its mask.
static void figure(const pipe_code *c)
{
    char text[FIGURE_TEXT_SIZE];
    uint16_t len = figure_text(c->c, text);
    if (c->align == 0) {
        out_write(text, len);
        return;
    }
    if (len > c->width)
        len = c->width;
    uint16_t gap = (uint16_t)(c->width - len);
    uint16_t before = c->align == '>' ? gap : c->align == '^' ? (uint16_t)((gap + 1) / 2) : 0;
    pad(c->pad, before);
    out_write(text, len);
    pad(c->pad, (uint16_t)(gap - before));
}

int16_t display_ansi(const char *filename)
{
    pipe_reader r;
    if (!pipe_open(&r, filename))
        return 0;
    fg = 7;  // grey on black, DOS's own
    bg = 0;
    int16_t placed = 0;  // 1: the template gave the pause prompt its place
    pipe_code c;
    while (pipe_next(&r, &c)) {
        if (c.kind == PC_COLOUR)
            colour(c.c);
        else if (c.kind == PC_FIGURE)
            figure(&c);
        else if (c.kind == PC_CURSOR)
            cursor(&c);
        else if (c.kind == PC_PAUSE)
            out_str("\x1b[s");
        else if (c.c != 0)  // a NUL byte shows nothing
            out_char(c.c);
        placed |= c.kind == PC_PAUSE;
    }
    pipe_close(&r);
    if (placed)
        out_str("\x1b[u");
    else
        goto_figure(FIG_PAUSE);
    pause_prompt(0);
    return 1;
}

int16_t is_pipe_template(const char *filename)
{
    pipe_reader r;
    if (!pipe_open(&r, filename))
        return 0;
    pipe_code c;
    int16_t found = 0;
    while (!found && pipe_next(&r, &c))
        found = c.kind == PC_FIGURE && (c.form == '@' || c.form == '{');
    pipe_close(&r);
    return found;
}

// editor.cpp - the line editor: one line of text typed and edited in a field
// of blue cells at the cursor.
//
// Two channels act on one screen with one cursor. The empty cells of the field
// ("fill cells"), the backspaces that draw it empty and the closing line end go
// to standard output through the text stream; the echo of the text and every
// cursor move while editing are direct local console writes. The stream is
// flushed before each direct write, so the bytes of both reach the screen in
// the order they were written.
#include "console.h"
#include "doorkit.h"
#include "platform.h"
#include "scancodes.h"

enum {
    TEMP_SIZE = 500,            // the text and its terminating zero
    MAX_FIELD = TEMP_SIZE - 1,
    TEXT_ATTR = 31,             // bright white on blue
};

// The edit state of one call.
struct field {
    uint8_t temp[TEMP_SIZE];  // the text is temp[0] to temp[len - 1]
    int16_t len;              // characters in the text
    int16_t pos;              // cursor cell, 0 to len
    int16_t maxlen;           // width of the field, most characters the text holds
    int16_t insert;           // 1 insert mode, 0 overwrite
};

/* ---- The three output steps ---- */

// A direct console write, behind everything the text stream holds.
static void echo(uint8_t c)
{
    out_flush();
    pl_con_putc(c);
}

// Code 8 moves the console's cursor one column left, erasing nothing.
static void back(void)
{
    echo(8);
}

static void backs(int16_t n)
{
    for (int16_t i = 0; i < n; i++)
        back();
}

static void fill(void)
{
    out_str("\x1b[0;34m\xDB");
}

static void fills(int16_t n)
{
    for (int16_t i = 0; i < n; i++)
        fill();
}

// The cell left of the cursor shows a fill cell again; the cursor stands on it.
static void unfill_left(void)
{
    back();
    fill();
    back();
}

static void echo_from_pos(const field *f)
{
    for (int16_t i = f->pos; i < f->len; i++)
        echo(f->temp[i]);
}

/* ---- Text changes ---- */

static void remove_at(field *f, int16_t i)
{
    for (; i < f->len - 1; i++)
        f->temp[i] = f->temp[i + 1];
    f->len--;
}

/* ---- Key actions ---- */

static void escape(field *f)
{
    if (f->len == 0)
        return;
    fills((int16_t)(f->len - f->pos));
    for (int16_t i = 0; i < f->len; i++)
        unfill_left();
    f->len = 0;
    f->pos = 0;
}

static void backspace(field *f)
{
    if (f->pos == 0)
        return;
    if (f->pos == f->len) {
        unfill_left();
        f->len--;
        f->pos = f->len;
        return;
    }
    remove_at(f, (int16_t)(f->pos - 1));
    f->pos--;
    back();
    echo_from_pos(f);
    fill();
    backs((int16_t)(f->len - f->pos + 1));
}

static void delete_at_pos(field *f)
{
    if (f->pos == f->len)
        return;
    remove_at(f, f->pos);
    echo_from_pos(f);
    fill();
    backs((int16_t)(f->len - f->pos + 1));
}

static void step_left(field *f)
{
    f->pos--;
    back();
}

static void step_right(field *f)
{
    echo(f->temp[f->pos]);
    f->pos++;
}

// Lands on the white space just before a word, or at the start of the text.
static void word_left(field *f)
{
    if (f->pos > 0)
        step_left(f);
    while (f->pos > 0 && is_space(f->temp[f->pos]))
        step_left(f);
    if (f->pos > 0)
        step_left(f);
    while (f->pos > 0 && !is_space(f->temp[f->pos]))
        step_left(f);
}

// Lands on the white space just after a word, or at the end of the text.
static void word_right(field *f)
{
    if (f->pos < f->len)
        step_right(f);
    while (f->pos < f->len && is_space(f->temp[f->pos]))
        step_right(f);
    if (f->pos < f->len)
        step_right(f);
    while (f->pos < f->len && !is_space(f->temp[f->pos]))
        step_right(f);
}

// Deletes the text from the cursor on; the cursor stays.
static void ctrl_end(field *f)
{
    int16_t rest = (int16_t)(f->len - f->pos);
    fills(rest);
    backs(rest);
    f->len = f->pos;
}

static void typed(field *f, uint8_t c)
{
    if (f->pos == f->maxlen)
        return;
    if (!f->insert || f->pos == f->len) {
        f->temp[f->pos++] = c;
        if (f->pos > f->len)
            f->len = f->pos;
        echo(c);
        return;
    }
    if (f->len == f->maxlen)
        return;
    for (int16_t i = f->len; i > f->pos; i--)
        f->temp[i] = f->temp[i - 1];
    f->temp[f->pos] = c;
    f->len++;
    f->pos++;
    echo(c);
    echo_from_pos(f);
    backs((int16_t)(f->len - f->pos));
}

static void extended(field *f, uint8_t scan)
{
    switch (scan) {
    case SCAN_LEFT:
        if (f->pos > 0)
            step_left(f);
        break;
    case SCAN_RIGHT:
        if (f->pos < f->len)
            step_right(f);
        break;
    case SCAN_HOME:
        backs(f->pos);
        f->pos = 0;
        break;
    case SCAN_END:
        echo_from_pos(f);
        f->pos = f->len;
        break;
    case SCAN_INSERT:
        f->insert = !f->insert;
        break;
    case SCAN_DELETE:
        delete_at_pos(f);
        break;
    case SCAN_CTRL_LEFT:
        word_left(f);
        break;
    case SCAN_CTRL_RIGHT:
        word_right(f);
        break;
    case SCAN_CTRL_END:
        ctrl_end(f);
        break;
    case SCAN_CTRL_HOME:
        while (f->pos > 0)
            backspace(f);
        break;
    }
}

/* ---- The editor ---- */

int16_t input(char *s, int16_t maxlen)
{
    field f;
    f.maxlen = maxlen < 0 ? 0 : maxlen > MAX_FIELD ? (int16_t)MAX_FIELD : maxlen;
    out_flush();  // the console settings may write to the screen too
    pl_con_attr(TEXT_ATTR);
    pl_con_cursor(PL_CURSOR_NORMAL);
    fills(f.maxlen);
    for (int16_t i = 0; i < f.maxlen; i++)
        out_char(8);
    f.len = 0;
    f.pos = 0;
    f.insert = 1;

    for (;;) {
        uint8_t c = getkey();
        int16_t zeroflag = c == 0;
        if (zeroflag)
            c = getkey();
        if (c == KEY_ENTER)
            break;
        if (c == KEY_ESC)
            escape(&f);
        else if (c == KEY_BACKSPACE)
            backspace(&f);
        else if (zeroflag)
            extended(&f, c);
        else
            typed(&f, c);
    }
    out_char('\n');

    f.temp[f.len] = 0;
    for (int16_t i = 0; i <= f.len; i++)
        s[i] = (char)f.temp[i];
    return f.len;
}

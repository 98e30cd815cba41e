// keydecode.cpp - terminal input bytes to DOS key codes.
//
// Grammar of what a terminal sends for a key (ECMA-48, as far as keys use it):
//
//   CSI  ESC [ params final     params 0x20-0x3F ("0-9", ";"), final 0x40-0x7E
//   SS3  ESC O params final     VT100 application mode, function keys
//   ESC [ [ letter              the Linux console's F1-F5
//
// rxvt ends its Shift forms with "$", which ECMA-48 counts as an
// intermediate byte; it is taken as a final here, or the key after it would
// be swallowed (no key sends "$" as an intermediate). A sequence not in the
// table is tried once more without its modifier (so Shift-Up is Up); failing
// that it is dropped whole. A sequence cut short, by the time-out or by a
// byte that cannot go on with it, was typed by hand (Alt-[ sends ESC [): its
// bytes are given as keys.
#include "keydecode.h"

#include "scancodes.h"

enum { GROUND, ESC, CSI, SS3, LINUX };

struct key_row {
    const char *seq;  // the bytes after ESC
    uint8_t first;    // 0: an extended key, then second is its scan code
    uint8_t second;
};

static const key_row keys[] = {
    /* Cursor keys: ANSI (BBS clients, xterm), then VT100 application mode */
    {"[A", 0, SCAN_UP}, {"[B", 0, SCAN_DOWN}, {"[C", 0, SCAN_RIGHT}, {"[D", 0, SCAN_LEFT},
    {"OA", 0, SCAN_UP}, {"OB", 0, SCAN_DOWN}, {"OC", 0, SCAN_RIGHT}, {"OD", 0, SCAN_LEFT},
    /* Home: xterm, xterm application mode, VT220 and Linux console, rxvt */
    {"[H", 0, SCAN_HOME}, {"OH", 0, SCAN_HOME}, {"[1~", 0, SCAN_HOME}, {"[7~", 0, SCAN_HOME},
    /* End: the same four, and ESC [ K from BBS clients */
    {"[F", 0, SCAN_END}, {"OF", 0, SCAN_END}, {"[4~", 0, SCAN_END}, {"[8~", 0, SCAN_END}, {"[K", 0, SCAN_END},
    /* Insert, Delete, PgUp, PgDn: VT220 "~" forms, BBS clients' letters */
    {"[2~", 0, SCAN_INSERT}, {"[@", 0, SCAN_INSERT}, {"[3~", 0, SCAN_DELETE},
    {"[5~", 0, SCAN_PGUP}, {"[V", 0, SCAN_PGUP}, {"[6~", 0, SCAN_PGDN}, {"[U", 0, SCAN_PGDN},
    /* Ctrl-Left, Ctrl-Right: xterm modifier form, old xterm, rxvt */
    {"[1;5D", 0, SCAN_CTRL_LEFT}, {"[5D", 0, SCAN_CTRL_LEFT}, {"O5D", 0, SCAN_CTRL_LEFT}, {"Od", 0, SCAN_CTRL_LEFT},
    {"[1;5C", 0, SCAN_CTRL_RIGHT}, {"[5C", 0, SCAN_CTRL_RIGHT}, {"O5C", 0, SCAN_CTRL_RIGHT}, {"Oc", 0, SCAN_CTRL_RIGHT},
    /* Ctrl-End, Ctrl-Home: xterm, VT220 "~" with modifier, rxvt "^" */
    {"[1;5F", 0, SCAN_CTRL_END}, {"[4;5~", 0, SCAN_CTRL_END}, {"[8;5~", 0, SCAN_CTRL_END}, {"[4^", 0, SCAN_CTRL_END}, {"[8^", 0, SCAN_CTRL_END},
    {"[1;5H", 0, SCAN_CTRL_HOME}, {"[1;5~", 0, SCAN_CTRL_HOME}, {"[7;5~", 0, SCAN_CTRL_HOME}, {"[1^", 0, SCAN_CTRL_HOME}, {"[7^", 0, SCAN_CTRL_HOME},
    /* F1-F4: VT100 and xterm SS3 */
    {"OP", 0, SCAN_F1}, {"OQ", 0, SCAN_F1 + 1}, {"OR", 0, SCAN_F1 + 2}, {"OS", 0, SCAN_F1 + 3},
    /* F1-F10: VT220, rxvt and old xterm "~" forms */
    {"[11~", 0, SCAN_F1}, {"[12~", 0, SCAN_F1 + 1}, {"[13~", 0, SCAN_F1 + 2}, {"[14~", 0, SCAN_F1 + 3}, {"[15~", 0, SCAN_F1 + 4},
    {"[17~", 0, SCAN_F1 + 5}, {"[18~", 0, SCAN_F1 + 6}, {"[19~", 0, SCAN_F1 + 7}, {"[20~", 0, SCAN_F1 + 8}, {"[21~", 0, SCAN_F10},
    /* F1-F5: Linux console */
    {"[[A", 0, SCAN_F1}, {"[[B", 0, SCAN_F1 + 1}, {"[[C", 0, SCAN_F1 + 2}, {"[[D", 0, SCAN_F1 + 3}, {"[[E", 0, SCAN_F1 + 4},
    /* Shift-Tab (xterm back-tab); keypad Enter in application mode */
    {"[Z", 0, SCAN_SHIFT_TAB}, {"OM", KEY_ENTER, 0},
};

void kd_init(keydecoder *d)
{
    *d = keydecoder{};
}

int16_t kd_started(const keydecoder *d)
{
    return d->state != GROUND;
}

int16_t kd_needs_more(const keydecoder *d)
{
    return d->state != GROUND || d->after_cr;
}

/* ---- Single bytes ---- */

static void put(uint8_t *out, uint8_t *n, uint8_t code)
{
    out[(*n)++] = code;
}

static void ground(keydecoder *d, uint8_t b, uint8_t *out, uint8_t *n)
{
    if (d->after_cr) {
        d->after_cr = 0;
        if (b == '\n' || b == 0)
            return;  // CR LF or CR NUL from the client: one Enter
    }
    if (b == 27) {
        d->state = ESC;
        d->len = 0;
    } else if (b == '\r') {
        put(out, n, '\r');
        d->after_cr = 1;
    } else if (b == 127) {
        put(out, n, KEY_BACKSPACE);  // DEL: the Backspace key of xterm-like terminals
    } else if (b == 0) {
        put(out, n, 0);  // Ctrl-@ is an extended key in DOS, 0 then 3; a bare 0
        put(out, n, SCAN_CTRL_AT);  // would take the next key for a scan code
    } else {
        put(out, n, b);
    }
}

/* ---- Sequences ---- */

static const key_row *lookup(const uint8_t *seq, uint8_t len)
{
    for (const key_row &k : keys) {
        uint8_t i = 0;
        while (i < len && k.seq[i] != '\0' && (uint8_t)k.seq[i] == seq[i])
            i++;
        if (i == len && k.seq[i] == '\0')
            return &k;
    }
    return nullptr;
}

// The same key without its modifier: ";m" dropped from the parameters, a
// lone "1" before a letter dropped, rxvt's "^", "$" and "@" made "~".
static const key_row *lookup_unmodified(const uint8_t *seq, uint8_t len)
{
    uint8_t plain[KD_SEQ_MAX];
    uint8_t final = seq[len - 1];
    if (final == '^' || final == '$' || final == '@')
        final = '~';
    uint8_t n = 0;
    plain[n++] = seq[0];
    for (uint8_t i = 1; i + 1 < len && seq[i] != ';'; i++)
        plain[n++] = seq[i];
    if (n == 2 && plain[1] == '1' && final != '~')
        n = 1;
    plain[n++] = final;
    return lookup(plain, n);
}

// ESC [ row ; col R: the terminal's answer to a cursor position query.
static int16_t cursor_report(keydecoder *d)
{
    if (d->len < 5 || d->seq[0] != '[' || d->seq[d->len - 1] != 'R')
        return 0;
    int16_t row = 0, digits = 0, semicolons = 0, after = 0;
    for (uint8_t i = 1; i + 1 < d->len; i++) {
        uint8_t c = d->seq[i];
        if (c == ';' && digits > 0 && semicolons == 0) {
            semicolons = 1;
        } else if (c >= '0' && c <= '9') {
            if (semicolons)
                after = 1;
            else if (++digits <= 4)
                row = (int16_t)(row * 10 + (c - '0'));
        } else {
            return 0;
        }
    }
    if (!semicolons || !after)
        return 0;
    d->has_report = 1;
    d->report_row = row;
    return 1;
}

static void finish(keydecoder *d, uint8_t *out, uint8_t *n)
{
    d->state = GROUND;
    if (d->lost || cursor_report(d))
        return;
    const key_row *k = lookup(d->seq, d->len);
    if (k == nullptr)
        k = lookup_unmodified(d->seq, d->len);
    if (k == nullptr)
        return;  // not a key we know: dropped whole
    put(out, n, k->first);
    if (k->first == 0)
        put(out, n, k->second);
}

static void cut_short(keydecoder *d, uint8_t *out, uint8_t *n)
{
    put(out, n, KEY_ESC);
    for (uint8_t i = 0; i < d->len; i++)
        put(out, n, d->seq[i]);
    d->state = GROUND;
}

static void append(keydecoder *d, uint8_t b)
{
    if (d->len < KD_SEQ_MAX)
        d->seq[d->len++] = b;
    else
        d->lost = 1;  // longer than any key sends: dropped at its final byte
}

static void in_sequence(keydecoder *d, uint8_t b, uint8_t *out, uint8_t *n)
{
    int16_t final = (b >= 0x40 && b <= 0x7E) || b == '$';
    if (d->state == CSI && d->len == 1 && b == '[') {
        append(d, b);
        d->state = LINUX;
    } else if (final) {
        append(d, b);
        finish(d, out, n);
    } else if (d->state != LINUX && b >= 0x20 && b <= 0x3F) {
        append(d, b);
    } else {
        cut_short(d, out, n);
        ground(d, b, out, n);
    }
}

uint8_t kd_feed(keydecoder *d, uint8_t b, uint8_t out[KD_OUT_MAX])
{
    uint8_t n = 0;
    if (d->state == GROUND) {
        ground(d, b, out, &n);
    } else if (d->state == ESC) {
        if (b == '[' || b == 'O') {
            d->state = b == '[' ? CSI : SS3;
            d->len = 0;
            d->lost = 0;
            append(d, b);
        } else {
            put(out, &n, KEY_ESC);  // Esc, and the byte is a key of its own
            d->state = GROUND;
            ground(d, b, out, &n);
        }
    } else {
        in_sequence(d, b, out, &n);
    }
    return n;
}

uint8_t kd_timeout(keydecoder *d, uint8_t out[KD_OUT_MAX])
{
    uint8_t n = 0;
    if (d->state == ESC) {
        put(out, &n, KEY_ESC);
        d->state = GROUND;
    } else if (d->state != GROUND) {
        cut_short(d, out, &n);
    }
    d->after_cr = 0;
    return n;
}

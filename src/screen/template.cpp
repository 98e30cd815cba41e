// template.cpp - the screen template: found by a directory search, then
// sent to the caller as it is through the text stream, which sends each
// line feed as CR LF (a CR LF in the file goes out as CR CR LF).
//
// The file is streamed through one fixed buffer, so a template of any size
// is shown whole without allocating anything, and only the bytes each read
// returned are ever written. ANSI editors append SAUCE metadata after an
// end-of-file mark (and NUL padding); the template then ends at that mark,
// as BBSes show it. A pass over the art before it is sent finds what its
// bytes beyond ASCII are: art that is UTF-8 of CP437's shapes throughout
// (an editor's "UTF-8", with or without its byte-order mark) is sent as the
// CP437 callers' terminals read; any other art keeps its bytes. For the
// check, the same pass finds what the caller would see wrongly.
#include "doorkit.h"
#include "platform.h"
#include "screen.h"

screenrec screen;
static uint8_t chunk[1024];

/* ---- SAUCE ---- */

// The SAUCE record: its last 128 bytes, starting "SAUCE00"; byte 104 counts
// the 64-byte lines of the comment block ("COMNT" first) that stands before it.
enum {
    SAUCE_SIZE = 128,
    SAUCE_COMMENTS = 104,
    COMMENT_LINE = 64,
    EOF_MARK = 0x1A
};

static int16_t starts_with(const uint8_t *p, const char *text)
{
    for (; *text; p++, text++)
        if (*p != (uint8_t)*text)
            return 0;
    return 1;
}

// The end-of-file mark that ends the art before byte at, with only NUL
// bytes after it (some editors pad the art to a block): its offset, or -1.
static int32_t mark_before(int16_t h, int32_t at)
{
    while (at > 0) {
        uint16_t n = at < (int32_t)sizeof chunk ? (uint16_t)at : sizeof chunk;
        if (!pl_seek(h, at - n) || pl_read(h, chunk, n) != (int16_t)n)
            return -1;
        for (uint16_t i = n; i-- > 0;)
            if (chunk[i] != 0)
                return chunk[i] == EOF_MARK ? at - n + i : -1;
        at -= n;
    }
    return -1;
}

// The length of the art in a file of size bytes: up to the end-of-file mark
// when a valid SAUCE record (and its comment block) follows it, with only
// NULs between; otherwise the whole file. screen.sauce says which, and why.
static int32_t art_size(int16_t h, int32_t size)
{
    screen.sauce = SAUCE_NONE;
    if (size <= SAUCE_SIZE || !pl_seek(h, size - SAUCE_SIZE) ||
        pl_read(h, chunk, SAUCE_SIZE) != SAUCE_SIZE || !starts_with(chunk, "SAUCE00"))
        return size;
    uint8_t comments = chunk[SAUCE_COMMENTS];
    int32_t meta = SAUCE_SIZE + (comments ? 5 + (int32_t)COMMENT_LINE * comments : 0);
    screen.sauce = SAUCE_NO_COMNT;
    if (size <= meta || (comments && (!pl_seek(h, size - meta) || pl_read(h, chunk, 5) != 5 ||
                                      !starts_with(chunk, "COMNT"))))
        return size;
    screen.sauce = SAUCE_NO_MARK;
    int32_t mark = mark_before(h, size - meta);
    if (mark < 0)
        return size;
    screen.sauce = SAUCE_CUT;
    return mark;
}

/* ---- The template ---- */

int16_t exist(const char *filename)
{
    return pl_find(filename);
}

// The template's size and the art's in screen; the art's, or INT32_MAX when
// the file has no size (it is then read to its end).
static int32_t measure(int16_t h)
{
    int32_t size = pl_size(h);
    screen.template_size = size;
    screen.art_size = size < 0 ? INT32_MAX : art_size(h, size);
    return screen.art_size;
}

int16_t measure_file(const char *filename)
{
    int16_t h = pl_open(filename, PL_READ);
    if (h < 0)
        return 0;
    measure(h);
    pl_close(h);
    return 1;
}

static void scan(int16_t h, int32_t left, int16_t text, int16_t whole);

int16_t display_file(const char *filename)
{
    int16_t h = pl_open(filename, PL_READ);
    if (h < 0)
        return 0;
    int32_t left = measure(h);
    scan(h, left, 0, 0);
    utf8_reader r;
    mem_set(&r, 0, sizeof r);
    int16_t ok = pl_seek(h, 0);
    while (ok && left > 0) {
        uint16_t want = left < (int32_t)sizeof chunk ? (uint16_t)left : sizeof chunk;
        int16_t n = pl_read(h, chunk, want);
        if (n <= 0) {
            ok = n == 0;  // a read error leaves the template unfinished
            break;
        }
        left -= n;
        out_write(chunk, screen.utf8 == UTF8_CP437 ? to_cp437(&r, chunk, (uint16_t)n)
                                                   : (uint16_t)n);
    }
    pl_close(h);
    return ok;
}

/* ---- What its bytes are ---- */

struct art_scan {
    int32_t at;          // the byte being looked at
    int32_t started;     // UTF-8: where the character being read starts
    int32_t saved;       // UTF-8: the bytes that sending it as CP437 leaves out
    utf8_reader r;
    uint8_t not_utf8;    // a byte that is no UTF-8 was met
    uint8_t pipe;        // 1 after a "|", 2 after a "|" and a digit
    uint8_t digit;
};

// A byte of UTF-8: what the art's characters beyond ASCII are so far.
static void utf8_byte(art_scan *s, uint8_t c)
{
    if (s->r.need == 0)
        s->started = s->at;
    int32_t u = utf8_next(&s->r, c);
    s->not_utf8 |= u == UTF8_BAD;
    if (u < 0x80)  // ASCII, or no character yet
        return;
    s->saved += s->r.len;
    if (u == UTF8_MARK && s->started == 0) {
        screen.utf8_mark = 1;
        s->saved++;
        return;
    }
    uint8_t known = cp437_byte((uint32_t)u) != 0;
    if (screen.utf8 == UTF8_NONE || (screen.utf8 == UTF8_CP437 && !known)) {
        screen.utf8 = known ? UTF8_CP437 : UTF8_OTHER;
        screen.utf8_at = s->started;
        screen.utf8_char = (uint32_t)u;
    }
}

// The verdict once the whole art is read: UTF-8 only when all of it is.
static void utf8_end(const art_scan *s)
{
    if (s->not_utf8 || s->r.need > 0) {
        screen.utf8 = UTF8_NONE;
        screen.utf8_mark = 0;
        screen.utf8_at = -1;
    } else if (screen.utf8_mark && screen.utf8 == UTF8_NONE) {
        screen.utf8 = UTF8_CP437;  // ASCII after the mark: sent without it
    }
    if (screen.utf8 == UTF8_CP437)
        screen.sent -= s->saved;
}

// A byte of a template sent as it is: "|" and two digits up to 23 is a
// WWIV pipe colour, which the caller sees as text.
static void colour_byte(art_scan *s, uint8_t c)
{
    uint8_t digit = (uint8_t)(c - '0');
    if (s->pipe == 2 && digit <= 9 && s->digit * 10 + digit <= 23) {
        if (screen.colours++ == 0)
            screen.first_colour = (uint8_t)(s->digit * 10 + digit);
        s->pipe = 0;
        return;
    }
    s->pipe = c == '|' ? 1 : s->pipe == 1 && digit <= 9 ? 2 : 0;
    s->digit = digit;
}

// The first left bytes of the file, or, read as text, those up to its first
// Ctrl-Z (carriage returns dropped). Unless whole, only what its bytes beyond
// ASCII are, and only until a byte that is no UTF-8 settles it.
static void scan(int16_t h, int32_t left, int16_t text, int16_t whole)
{
    screen.sent = screen.colours = 0;
    screen.utf8 = screen.utf8_mark = 0;
    screen.utf8_at = -1;
    art_scan s;
    mem_set(&s, 0, sizeof s);
    int16_t n = 0;
    if (!pl_seek(h, 0))
        left = 0;
    for (uint16_t i = 0; left > 0; i++, left--, s.at++) {
        if (i == n) {
            n = pl_read(h, chunk, sizeof chunk);
            if (n <= 0)
                break;
            i = 0;
        }
        uint8_t c = chunk[i];
        if (text && c == EOF_MARK)
            break;
        screen.sent += c == '\n' ? 2 : !text || c != '\r';
        utf8_byte(&s, c);
        if (s.not_utf8 && !whole)
            break;
        if (!text)
            colour_byte(&s, c);
    }
    utf8_end(&s);
}

void scan_template(const char *filename, int16_t text)
{
    int16_t h = pl_open(filename, PL_READ);
    if (h < 0)
        return;
    scan(h, text ? INT32_MAX : screen.art_size, text, 1);
    pl_close(h);
}

int16_t utf8_template(const char *filename)
{
    int16_t h = pl_open(filename, PL_READ);
    if (h < 0)
        return 0;
    scan(h, INT32_MAX, 1, 0);
    pl_close(h);
    return screen.utf8 == UTF8_CP437;
}

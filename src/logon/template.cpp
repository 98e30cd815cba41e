// template.cpp - the screen template: found by a directory search, then
// sent to the caller as it is through the text stream, which sends each
// line feed as CR LF (a CR LF in the file goes out as CR CR LF).
//
// The file is streamed through one fixed buffer, so a template of any size
// is shown whole without allocating anything, and only the bytes each read
// returned are ever written. ANSI editors append SAUCE metadata after an
// end-of-file mark (and NUL padding); the template then ends at that mark,
// as BBSes show it.
#include "doorkit.h"
#include "logon.h"
#include "platform.h"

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
// NULs between; otherwise the whole file. run.sauce says which, and why.
static int32_t art_size(int16_t h, int32_t size)
{
    run.sauce = SAUCE_NONE;
    if (size <= SAUCE_SIZE || !pl_seek(h, size - SAUCE_SIZE) ||
        pl_read(h, chunk, SAUCE_SIZE) != SAUCE_SIZE || !starts_with(chunk, "SAUCE00"))
        return size;
    uint8_t comments = chunk[SAUCE_COMMENTS];
    int32_t meta = SAUCE_SIZE + (comments ? 5 + (int32_t)COMMENT_LINE * comments : 0);
    run.sauce = SAUCE_NO_COMNT;
    if (size <= meta || (comments && (!pl_seek(h, size - meta) || pl_read(h, chunk, 5) != 5 ||
                                      !starts_with(chunk, "COMNT"))))
        return size;
    run.sauce = SAUCE_NO_MARK;
    int32_t mark = mark_before(h, size - meta);
    if (mark < 0)
        return size;
    run.sauce = SAUCE_CUT;
    return mark;
}

/* ---- The template ---- */

int16_t exist(const char *filename)
{
    return pl_find(filename);
}

// The template's size and the art's in run; the art's, or INT32_MAX when
// the file has no size (it is then read to its end).
static int32_t measure(int16_t h)
{
    int32_t size = pl_size(h);
    run.template_size = size;
    run.art_size = size < 0 ? INT32_MAX : art_size(h, size);
    return run.art_size;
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

int16_t display_file(const char *filename)
{
    int16_t h = pl_open(filename, PL_READ);
    if (h < 0)
        return 0;
    int32_t left = measure(h);
    int16_t ok = pl_seek(h, 0);
    while (ok && left > 0) {
        uint16_t want = left < (int32_t)sizeof chunk ? (uint16_t)left : sizeof chunk;
        int16_t n = pl_read(h, chunk, want);
        if (n <= 0) {
            ok = n == 0;  // a read error leaves the template unfinished
            break;
        }
        out_write(chunk, (uint16_t)n);
        left -= n;
    }
    pl_close(h);
    return ok;
}

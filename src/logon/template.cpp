// template.cpp - the screen template: found by a directory search, then
// copied to the caller byte for byte through the text stream.
//
// The file is streamed through one fixed buffer, so a template of any size
// is shown whole without allocating anything, and only the bytes each read
// returned are ever written.
#include "doorkit.h"
#include "logon.h"
#include "platform.h"

static uint8_t chunk[1024];

int16_t exist(const char *filename)
{
    return pl_find(filename);
}

int16_t display_file(const char *filename)
{
    int16_t h = pl_open(filename, PL_READ);
    if (h < 0)
        return 0;
    int16_t n;
    while ((n = pl_read(h, chunk, sizeof chunk)) > 0)
        out_write(chunk, (uint16_t)n);
    pl_close(h);
    return n == 0;  // a read error leaves the template unfinished
}

// textfile.cpp - text-mode reading over the platform's raw reads, as a DOS C
// library does it: carriage returns are dropped and byte 26 (Ctrl-Z) ends the
// file. tf_gets behaves exactly like fgets.
#include "doorkit.h"
#include "platform.h"

int16_t tf_open(textfile *f, const char *name, int16_t mode)
{
    f->handle = pl_open(name, mode);
    f->eof = 0;
    f->pos = 0;
    f->len = 0;
    return f->handle >= 0;
}

static int16_t fill(textfile *f)
{
    if (f->eof)
        return 0;
    int16_t n = pl_read(f->handle, f->buf, sizeof f->buf);
    if (n <= 0) {
        f->eof = 1;
        return 0;
    }
    f->pos = 0;
    f->len = (uint16_t)n;
    return 1;
}

int16_t tf_getc(textfile *f)
{
    for (;;) {
        if (f->pos == f->len && !fill(f))
            return TF_EOF;
        uint8_t c = f->buf[f->pos++];
        if (c == 26) {
            f->eof = 1;  // nothing behind a Ctrl-Z is ever read
            f->pos = f->len;
            return TF_EOF;
        }
        if (c != '\r')
            return c;
    }
}

char *tf_gets(char *buf, int16_t limit, textfile *f)
{
    if (limit <= 0)
        return 0;
    int16_t n = 0;
    while (n < limit - 1) {
        int16_t c = tf_getc(f);
        if (c == TF_EOF)
            break;
        buf[n++] = (char)c;
        if (c == '\n')
            break;
    }
    if (n == 0 && limit > 1)
        return 0;  // end of file before any character: buf is left as it was
    buf[n] = '\0';
    return buf;
}

int16_t tf_eof(textfile *f)
{
    return f->eof;
}

void tf_close(textfile *f)
{
    if (f->handle >= 0)
        pl_close(f->handle);
    f->handle = -1;
}

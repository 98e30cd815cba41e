// textout.cpp - the standard output text stream and its formatter.
//
// Bytes are gathered in one buffer and written when it is full, before every
// wait (getkey, delay, local console writes) and at the end of the process.
// On a device that means one write per screen between two waits; redirected
// to a file or a pipe, the stream writes 512-byte blocks, as DOS does.
#include "doorkit.h"
#include "platform.h"

// The build sets the size: 2048 on DOS (a screen in one or two writes),
// 65535 elsewhere (a whole screen in one); the DOS size when it does not.
#ifndef OUT_BUFSIZE
#define OUT_BUFSIZE 2048
#endif

static uint8_t outbuf[OUT_BUFSIZE];
static uint32_t outlen;
static uint32_t block;  // bytes per write: 512 for a file, the whole buffer for a
                        // device; 0 until the first byte after a flush asks again
static int16_t lf_alone;  // 1: an LF goes out without a CR before it
static int16_t to_log;    // 1: the bytes go to the sysop's log, not the caller

/* ---- Buffer ---- */

void out_flush(void)
{
    if (outlen > 0 && to_log)
        pl_log(outbuf, (uint16_t)outlen);
    else if (outlen > 0)
        pl_write(outbuf, (uint16_t)outlen);
    outlen = 0;
    block = 0;
}

static void put(uint8_t c)
{
    if (block == 0)
        block = pl_isdevice() ? OUT_BUFSIZE : 512;
    outbuf[outlen++] = c;
    if (outlen == block)
        out_flush();
}

void out_write(const void *buf, mem_size count)
{
    const uint8_t *p = (const uint8_t *)buf;
    for (mem_size i = 0; i < count; i++) {
        if (p[i] == '\n' && !lf_alone)
            put('\r');
        put(p[i]);
    }
}

void out_plain(void)
{
    lf_alone = !pl_text_crlf && !pl_isdevice();
}

void out_to_log(int16_t on)
{
    out_flush();
    to_log = on;
    lf_alone = on && !pl_text_crlf;
}

void out_char(uint8_t c)
{
    out_write(&c, 1);
}

void out_str(const char *s)
{
    out_write(s, str_len(s));
}

static int16_t reads_ansi;  // 1 once the caller passed the ANSI check

void ansi_caller(void)
{
    reads_ansi = 1;
    pl_ansi_caller();
}

[[noreturn]] void door_exit(int16_t status)
{
    if (reads_ansi)
        out_str("\x1b[0m");
    out_flush();
    pl_exit(status);
}

/* ---- Formatter ---- */

// Where the formatter writes: the text stream, or a buffer (str_printf).
static char *sink;

static void emit(uint8_t c)
{
    if (sink)
        *sink++ = (char)c;
    else
        out_char(c);
}

static void emit_str(const char *s)
{
    while (*s != '\0')
        emit((uint8_t)*s++);
}

static void put_decimal(uint32_t value, int16_t negative)
{
    char digits[11];
    int16_t n = 0;
    do {
        digits[n++] = (char)('0' + value % 10);
        value /= 10;
    } while (value != 0);
    if (negative)
        emit('-');
    while (n > 0)
        emit((uint8_t)digits[--n]);
}

void out_vprintf(const char *format, va_list args)
{
    for (const char *p = format; *p != '\0'; p++) {
        if (*p != '%') {
            emit((uint8_t)*p);
            continue;
        }
        p++;
        if (*p == 's') {
            emit_str(va_arg(args, const char *));
        } else if (*p == 'c') {
            emit((uint8_t)va_arg(args, int));
        } else if (*p == 'd') {
            int32_t v = va_arg(args, int);
            put_decimal(v < 0 ? (uint32_t)0 - (uint32_t)v : (uint32_t)v, v < 0);
        } else if (*p == 'u') {
            put_decimal((uint16_t)va_arg(args, int), 0);
        } else if (p[0] == 'l' && p[1] == 'u') {
            p++;
            put_decimal(va_arg(args, uint32_t), 0);
        } else if (*p == '%') {
            emit('%');
        } else {
            return;  // a conversion the door never uses: stop rather than guess
        }
    }
}

void out_printf(const char *format, ...)
{
    va_list args;
    va_start(args, format);
    out_vprintf(format, args);
    va_end(args);
}

uint16_t str_printf(char *dst, const char *format, ...)
{
    va_list args;
    va_start(args, format);
    sink = dst;
    out_vprintf(format, args);
    uint16_t n = (uint16_t)(sink - dst);
    *sink = '\0';
    sink = 0;
    va_end(args);
    return n;
}

/* ---- Waits ---- */

static uint16_t idle_seconds;  // the idle limit; 0: none

void idle_limit(uint16_t seconds)
{
    idle_seconds = seconds;
    pl_idle(seconds);
}

uint8_t getkey(void)
{
    out_flush();
    uint8_t c = pl_getkey();
    if (idle_seconds != 0)
        pl_idle(idle_seconds);
    return c;
}

void delay(uint16_t ms)
{
    out_flush();
    pl_delay(ms);
}

void delay_key(uint16_t ms)
{
    out_flush();
    pl_delay_key(ms);
}

// utf8.cpp - a template saved as UTF-8, as editors on Linux and Windows save
// art: each character read from its bytes and sent as CP437's byte for it,
// the byte callers' terminals read.
#include "codepage.h"
#include "screen.h"

int32_t utf8_next(utf8_reader *r, uint8_t c)
{
    if (r->need == 0) {
        if (c < 0x80)
            return c;
        if (c < 0xC2 || c > 0xF4)  // a continuation, an overlong lead, beyond U+10FFFF
            return UTF8_BAD;
        r->len = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : 1;
        r->need = r->len;
        r->u = c & (0x3F >> r->len);
        return UTF8_MORE;
    }
    if ((c & 0xC0) != 0x80) {
        r->need = 0;
        return UTF8_BAD;
    }
    r->u = r->u << 6 | (c & 0x3F);
    if (--r->need > 0)
        return UTF8_MORE;
    static const uint32_t least[4] = {0, 0x80, 0x800, 0x10000};  // by continuation bytes
    if (r->u < least[r->len] || (r->u >= 0xD800 && r->u <= 0xDFFF) || r->u > 0x10FFFF)
        return UTF8_BAD;  // overlong, a surrogate, beyond Unicode
    return (int32_t)r->u;
}

uint8_t cp437_byte(uint32_t u)
{
    for (uint8_t i = 0; i < 128; i++)
        if (cp437_high[i] == u)
            return (uint8_t)(0x80 + i);
    return 0;
}

int16_t cp437_next(utf8_reader *r, uint8_t c)
{
    int32_t u = utf8_next(r, c);
    if (u < 0 || u == UTF8_MARK)
        return -1;
    return u < 0x80 ? (int16_t)u : cp437_byte((uint32_t)u);
}

uint16_t to_cp437(utf8_reader *r, uint8_t *buf, uint16_t n)
{
    uint16_t out = 0;
    for (uint16_t i = 0; i < n; i++) {
        int16_t c = cp437_next(r, buf[i]);
        if (c >= 0)
            buf[out++] = (uint8_t)c;
    }
    return out;
}

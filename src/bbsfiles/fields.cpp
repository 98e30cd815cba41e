// fields.cpp - helpers for the BBS's record fields.
#include "records.h"

const char *field_text(char *dst, const void *field, uint16_t width)
{
    const char *src = (const char *)field;
    uint16_t n = 0;
    while (n < width && src[n] != '\0') {
        dst[n] = src[n];
        n++;
    }
    dst[n] = '\0';
    return dst;
}

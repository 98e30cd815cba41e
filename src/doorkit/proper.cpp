// proper.cpp - proper case: the first letter of each word upper-case, the
// rest lower-case. Words are divided by a space or by the punctuation from
// "!" to "/"; other bytes (digits, control characters, bytes from 0x80 up)
// neither begin nor end a word.
#include "doorkit.h"

enum { PROPER_MAX = 80 };

static uint8_t o[PROPER_MAX + 1];  // the one result buffer, rewritten by each call

static int16_t is_letter(uint8_t c) { return c >= 'A' && c <= 'Z'; }
static int16_t is_separator(uint8_t c) { return c >= 0x20 && c <= 0x2F; }

// A text longer than 80 characters is cut at 80: the buffers hold no more.
const uint8_t *proper(const uint8_t *s)
{
    uint8_t z[PROPER_MAX + 1];
    uint16_t n = 0;
    for (; n < PROPER_MAX && s[n] != 0; n++)
        z[n] = to_upper(s[n]);
    z[n] = 0;

    int16_t f = 1;  // the next letter begins a word
    for (uint16_t i = 0; i < n; i++) {
        uint8_t c = z[i];
        if (is_letter(c)) {
            o[i] = f ? c : (uint8_t)(c + 0x20);
            f = 0;
        } else {
            o[i] = c;
            if (is_separator(c))
                f = 1;
        }
    }
    o[n] = 0;
    return o;
}

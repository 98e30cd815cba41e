// prompts.cpp - small keyboard routines: key waiting, yes or no, one key
// out of a set. Keys are read without echo; an extended key is taken as its
// two codes, a zero and the scan code, one after the other.
#include "doorkit.h"
#include "platform.h"

int16_t hit(void)
{
    return pl_kbhit();
}

int16_t yes_no(void)
{
    for (;;) {
        uint8_t c = to_upper(getkey());
        if (c == 'Y')
            return 1;
        if (c == 'N')
            return 0;
    }
}

static int16_t listed(uint8_t c, const char *s)
{
    for (; *s != '\0'; s++)
        if ((uint8_t)*s == c)
            return 1;
    return 0;
}

uint8_t onekey(const char *s)
{
    for (;;) {
        uint8_t c = to_upper(getkey());
        if (c != 0 && listed(c, s)) {
            out_char(c);
            out_char('\n');
            return c;
        }
    }
}

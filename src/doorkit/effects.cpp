// effects.cpp - text that looks alive: a spinning reveal that a key cuts
// short, and typing at an uneven human pace; and the 15-bit pseudo-random
// generator behind the pace.
#include "doorkit.h"

/* ---- 15-bit generator ---- */

// The classic DOS C compiler's linear congruential generator, never seeded
// here: every run gives the same sequence.
static uint32_t rand_state = 1;

int16_t rand15(void)
{
    rand_state = rand_state * 0x015A4E35u + 1u;
    return (int16_t)((rand_state >> 16) & 0x7FFF);
}

int16_t random(int16_t n)
{
    return (int16_t)((int32_t)rand15() * n / 32768);
}

/* ---- Effects ---- */

static const char spinner[] = "OO((II))";

int16_t spin(const char *s)
{
    out_str("\x1b[1;35;40m");  // bright magenta on black, left as it is after
    for (; *s != '\0'; s++) {
        for (const char *g = spinner; *g != '\0'; g++) {
            delay_key(20);
            out_char((uint8_t)*g);
            left(1);
            if (hit())
                return 1;
        }
        delay_key(20);
        out_char((uint8_t)*s);
        delay_key(20);
        if (hit())
            return 1;
    }
    return 0;
}

void slow(const char *s)
{
    for (; *s != '\0'; s++) {
        out_char((uint8_t)*s);
        delay((uint16_t)(100 + random(120)));
        if (*s == ' ' && random(2) == 0)
            delay((uint16_t)(250 + random(100)));
    }
}

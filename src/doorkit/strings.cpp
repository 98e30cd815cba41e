// strings.cpp - the few string routines the door needs, without a C library.
#include "doorkit.h"

mem_size str_len(const char *s)
{
    mem_size n = 0;
    while (s[n] != '\0')
        n++;
    return n;
}

// The terminating zero is copied too, so dst needs room for str_len(src) + 1 bytes.
void str_copy(char *dst, const char *src)
{
    while ((*dst++ = *src++) != '\0') {
    }
}

uint8_t to_upper(uint8_t c)
{
    return (c >= 'a' && c <= 'z') ? (uint8_t)(c - 0x20) : c;
}

int16_t str_eq(const char *a, const char *b)
{
    while (*a != '\0' && *a == *b) {
        a++;
        b++;
    }
    // The loop stops at a's end or the first difference, so "AB" against "ABC" compares 0 with 'C'
    // and gives 0.
    return *a == *b;
}

int16_t str_ieq(const char *a, const char *b)
{
    while (*a != '\0' && to_upper((uint8_t)*a) == to_upper((uint8_t)*b)) {
        a++;
        b++;
    }
    return to_upper((uint8_t)*a) == to_upper((uint8_t)*b);
}

int16_t is_space(uint8_t c)
{
    return c == ' ' || (c >= 9 && c <= 13);
}

// Reading stops at the first non-digit: " -12x" gives -12, and text without digits gives 0.
int32_t str_tol(const char *s)
{
    while (is_space((uint8_t)*s))
        s++;
    int16_t negative = (*s == '-');
    if (*s == '-' || *s == '+')
        s++;
    uint32_t value = 0;  // unsigned, so that long digit runs wrap instead of overflowing
    while (*s >= '0' && *s <= '9')
        value = value * 10 + (uint32_t)(*s++ - '0');
    // Negated while unsigned, so that 2147483648 after a minus sign becomes -2147483648 without
    // signed overflow.
    return (int32_t)(negative ? (uint32_t)0 - value : value);
}

void mem_set(void *dst, uint8_t value, uint16_t count)
{
    uint8_t *p = (uint8_t *)dst;
    while (count-- > 0)
        *p++ = value;
}

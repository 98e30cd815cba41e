// runtime.cpp - the three C library routines the compiler itself may call
// (for structure copies and clears) in a program that has no C library.
#include <stddef.h>

extern "C" {

void *memcpy(void *dst, const void *src, size_t count)
{
    void *d = dst;
    asm volatile("rep movsb" : "+D"(d), "+S"(src), "+c"(count) : : "memory");
    return dst;
}

void *memset(void *dst, int value, size_t count)
{
    void *d = dst;
    asm volatile("rep stosb" : "+D"(d), "+c"(count) : "a"(value) : "memory");
    return dst;
}

size_t strlen(const char *s)
{
    size_t n = 0;
    while (s[n] != '\0')
        n++;
    return n;
}
}

// clock.cpp - time on POSIX: the monotonic clock, sleeps on it, the local
// date, and giving up the CPU.
#include <sched.h>
#include <time.h>

#include "platform.h"
#include "posix.h"
#include "termsys.h"

int64_t posix_now_ns(void)
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (int64_t)ts.tv_sec * 1000000000 + ts.tv_nsec;
}

// A sleep to a point on the monotonic clock: one that a signal interrupts
// goes on for what is left.
void sys_sleep_until(int64_t end_ms)
{
    for (int64_t left = end_ms * 1000000 - posix_now_ns(); left > 0;
         left = end_ms * 1000000 - posix_now_ns()) {
        struct timespec t = {(time_t)(left / 1000000000), (long)(left % 1000000000)};
        nanosleep(&t, nullptr);
    }
}

int64_t sys_now_ms(void)
{
    return posix_now_ns() / 1000000;
}

void pl_today(pl_date *d)
{
    time_t now = time(nullptr);
    struct tm t = {};
    localtime_r(&now, &t);
    d->year = (uint16_t)(t.tm_year + 1900);
    d->month = (uint8_t)(t.tm_mon + 1);
    d->day = (uint8_t)t.tm_mday;
}

void sys_yield(void)
{
    sched_yield();
}

// console.cpp - placeholder console; replaced by the terminal layer.
#include <poll.h>
#include <sched.h>
#include <time.h>
#include <unistd.h>

#include "platform.h"
#include "posix.h"

void pl_init(void) {}

[[noreturn]] void posix_hangup(void)
{
    _exit(HANGUP_STATUS);
}

uint8_t pl_getkey(void)
{
    unsigned char c;
    if (read(STDIN_FILENO, &c, 1) != 1)
        posix_hangup();
    return c;
}

int16_t pl_kbhit(void)
{
    struct pollfd pfd = {STDIN_FILENO, POLLIN, 0};
    return poll(&pfd, 1, 0) > 0;
}

void pl_delay(uint16_t ms)
{
    struct timespec ts = {ms / 1000, (long)(ms % 1000) * 1000000L};
    nanosleep(&ts, nullptr);
}

uint16_t pl_kbflags(void) { return 0; }
int16_t pl_cursor_row(void) { return 1; }
void pl_con_attr(uint8_t) {}
void pl_con_cursor(int16_t) {}
void pl_con_putc(uint8_t c) { pl_write(&c, 1); }
void pl_int(uint8_t, pl_regs *) {}

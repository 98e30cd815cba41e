// leds.cpp - Scroll Lock on POSIX, from the keyboard LEDs.
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "platform.h"

// Scroll Lock from the keyboard LEDs that Linux lists under /sys/class/leds
// (one "inputN::scrolllock" per keyboard): on when any of them is lit. Other
// systems list none: 0. VOSKLAR_LEDS names another folder of the same shape,
// for tests.
#if defined(__linux__)
static const char *const system_leds = "/sys/class/leds";
#else
static const char *const system_leds = nullptr;
#endif

uint16_t pl_kbflags(void)
{
    const char *dir = getenv("VOSKLAR_LEDS");
    const char *base = dir != nullptr ? dir : system_leds;
    DIR *d = base != nullptr ? opendir(base) : nullptr;
    if (d == nullptr)
        return 0;
    uint16_t flags = 0;
    while (struct dirent *e = readdir(d)) {
        if (strstr(e->d_name, "scrolllock") == nullptr)
            continue;
        char path[PATH_MAX];
        int len = snprintf(path, sizeof path, "%s/%s/brightness", base, e->d_name);
        int fd = len < (int)sizeof path ? open(path, O_RDONLY) : -1;
        if (fd < 0)
            continue;
        char buf[16] = {};
        ssize_t n = read(fd, buf, sizeof buf - 1);
        close(fd);
        if (n > 0 && atoi(buf) != 0)
            flags |= 0x10;
    }
    closedir(d);
    return flags;
}

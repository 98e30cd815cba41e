// files.cpp - the platform's file services on POSIX: raw bytes, no
// translation, and nothing is ever created.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <errno.h>

#include "platform.h"

int16_t pl_open(const char *name, int16_t mode)
{
    int flags = (mode == PL_UPDATE ? O_RDWR : O_RDONLY) | O_CLOEXEC | O_NOCTTY;
    int fd;
    do {
        fd = open(name, flags);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return -1;
    if (fd <= STDERR_FILENO) {
        // A standard stream was closed when the door started: a file in its
        // place would receive the screen. It moves up; the stream stays closed.
        int high = fcntl(fd, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
        close(fd);
        if (high < 0)
            return -1;
        fd = high;
    }
    struct stat st;
    if (fstat(fd, &st) != 0 || S_ISDIR(st.st_mode) || fd > INT16_MAX ||
        (mode == PL_UPDATE && (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)) {
        // DOS opens no directory as a file, and no file marked read-only for
        // updating, whoever asks: a file without write bits is refused even
        // to root, who could write it.
        close(fd);
        return -1;
    }
    return (int16_t)fd;
}

int16_t pl_read(int16_t handle, void *buf, uint16_t count)
{
    if (count > INT16_MAX)
        count = INT16_MAX;
    size_t done = 0;
    while (done < count) {
        ssize_t n = read(handle, (char *)buf + done, count - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return done > 0 ? (int16_t)done : -1;
        if (n == 0)
            break;
        done += (size_t)n;
    }
    return (int16_t)done;
}

int16_t pl_seek(int16_t handle, int32_t offset)
{
    return offset >= 0 && lseek(handle, (off_t)offset, SEEK_SET) == (off_t)offset;
}

int32_t pl_size(int16_t handle)
{
    off_t end = lseek(handle, 0, SEEK_END);
    return end >= 0 && end <= INT32_MAX ? (int32_t)end : -1;
}

void pl_close(int16_t handle)
{
    close(handle);
}

int16_t pl_find(const char *name)
{
    struct stat st;
    return stat(name, &st) == 0 && S_ISREG(st.st_mode);
}

// files.cpp - the platform's file services on POSIX: raw bytes, no
// translation, and nothing is ever created. Names are found whatever their
// case, as DOS finds them: BBSes on Linux keep their files in lower case.
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <errno.h>
#include <limits.h>
#include <string.h>

#include "platform.h"
#include "termsys.h"

const char pl_separator = '/';
const int16_t pl_text_crlf = 0;

/* ---- Names without regard to case ---- */

static int same_ignoring_case(const char *a, const char *b, size_t n)
{
    for (size_t i = 0; i < n; i++) {
        unsigned char x = (unsigned char)a[i], y = (unsigned char)b[i];
        if (x >= 'a' && x <= 'z')
            x = (unsigned char)(x - 32);
        if (y >= 'a' && y <= 'z')
            y = (unsigned char)(y - 32);
        if (x != y)
            return 0;
    }
    return b[n] == '\0';
}

// How well an entry matches the asked component: 0 exact, 1 all upper case,
// 2 all lower case, 3 any other mix.
static int rank(const char *entry, const char *part, size_t n)
{
    int upper = 1, lower = 1, exact = 1;
    for (size_t i = 0; i < n; i++) {
        char e = entry[i];
        exact &= e == part[i];
        upper &= !(e >= 'a' && e <= 'z');
        lower &= !(e >= 'A' && e <= 'Z');
    }
    return exact ? 0 : upper ? 1 : lower ? 2 : 3;
}

// The reason for a failed call's errno.
static int16_t why_of(int error)
{
    switch (error) {
    case ENOENT: case ENAMETOOLONG: return PL_NOT_FOUND;
    case ENOTDIR: return PL_NO_PATH;
    case EMFILE: case ENFILE: return PL_NO_HANDLES;
    case EACCES: case EPERM: case EROFS: return PL_DENIED;
    case EISDIR: return PL_FOLDER;
    case ENXIO: case ENODEV: return PL_DEVICE;
    case ETXTBSY: case EBUSY: return PL_IN_USE;
    default: return PL_FAILED;
    }
}

// Keeps why a name failed and the length of its leading part at fault;
// 0 for the name itself (a folder's reason: the current folder). 0.
static int fail(int16_t why, size_t at)
{
    term_file_why = why;
    term_file_why_at = (uint16_t)at;
    return 0;
}

// How path stands against what is wanted of it, a folder or not: 0 when it
// is that, else the reason (the other kind, a link to nothing, a loop of
// links, a folder it is in that may not be searched, no such name).
static int16_t standing(const char *path, int want_dir)
{
    struct stat st;
    if (stat(path, &st) == 0)
        return (S_ISDIR(st.st_mode) != 0) == want_dir ? 0 : want_dir ? PL_NO_PATH : PL_FOLDER;
    int error = errno;
    if (error == ENOENT && lstat(path, &st) == 0)
        return PL_NO_TARGET;  // there, but only as a link whose target is not
    if (error == ENOENT || error == ENOTDIR)
        return want_dir ? PL_NO_PATH : PL_NOT_FOUND;
    if (error == ELOOP)
        return PL_LINK_LOOP;
    return error == EACCES ? (int16_t)PL_NO_SEARCH : why_of(error);
}

// The best of a folder's entries for a name: the exact one, else the best
// ranked, then the lowest in byte order.
struct best_entry {
    int rank = 4;  // 4: none yet
    char name[NAME_MAX + 1] = "";
};

// 1 when name, of rank r, is b's best now.
static int consider(best_entry *b, const char *name, size_t n, int r)
{
    if (r > b->rank || (r == b->rank && strcmp(name, b->name) >= 0))
        return 0;
    b->rank = r;
    memcpy(b->name, name, n);
    b->name[n] = '\0';
    return 1;
}

// Appends to the folder path[0..len) its entry whose name equals part[0..n)
// ignoring case, a folder or not as wanted. 1, or 0 with the best entry of
// the name that would not do spelt there, else part as asked
// (term_file_why says why: the exact name's reason, or the best such
// entry's, or a folder that cannot be searched or listed, or none of that
// name).
static int find_entry(char *path, size_t len, const char *part, size_t n, int want_dir)
{
    memcpy(path + len, part, n);
    path[len + n] = '\0';
    int16_t why = standing(path, want_dir);
    size_t folder = len > 1 ? len - 1 : len;  // the folder's path, without its last '/'
    if (why == 0)
        return 1;
    if (why == PL_NO_SEARCH)
        return fail(why, folder);
    int there = why != PL_NOT_FOUND && why != PL_NO_PATH;  // the exact name, though no use
    path[len] = '\0';
    DIR *d = opendir(len == 0 ? "." : path);
    if (d == nullptr) {
        int unlisted = errno == EACCES && !there;
        memcpy(path + len, part, n);
        return unlisted ? fail(PL_NO_LIST, folder) : fail(why, len + n);
    }
    best_entry usable, unusable;
    if (there)
        consider(&unusable, part, n, 0);
    while (struct dirent *e = readdir(d)) {
        if (!same_ignoring_case(part, e->d_name, n))
            continue;
        memcpy(path + len, e->d_name, n + 1);
        int16_t entry_why = standing(path, want_dir);
        int r = rank(e->d_name, part, n);
        if (entry_why == 0)
            consider(&usable, e->d_name, n, r);
        else if (consider(&unusable, e->d_name, n, r))
            why = entry_why;
    }
    closedir(d);
    // A match is as long as the part: it fits.
    const best_entry &found = usable.rank < 4 ? usable : unusable;
    memcpy(path + len, found.rank < 4 ? found.name : part, n);
    path[len + n] = '\0';
    return usable.rank < 4 ? 1 : fail(why, len + n);
}

// The name as given when it is there and no folder, or cannot be looked up;
// else each component is matched in its folder ignoring case, every one but
// the last a folder and the last no folder. 1 with the name to open in out,
// or 0 (term_file_why says why) with the name spelt there as far as the disk
// holds it and the rest as asked.
static int resolve(const char *name, char out[PATH_MAX])
{
    size_t total = strlen(name);
    struct stat st;
    term_file_why_at = 0;
    if (total >= PATH_MAX)
        return fail(PL_NOT_FOUND, 0);  // too long a name, as the system says (ENAMETOOLONG)
    memcpy(out, name, total + 1);
    if (stat(name, &st) == 0 ? !S_ISDIR(st.st_mode)
                             : errno != ENOENT && errno != ENOTDIR && errno != ELOOP && errno != EACCES)
        return 1;
    for (size_t len = 0; len <= total;) {
        const char *part = name + len;
        const char *slash = strchr(part, '/');
        size_t n = slash != nullptr ? (size_t)(slash - part) : total - len;
        int literal = n == 0 || (part[0] == '.' && (n == 1 || (n == 2 && part[1] == '.')));
        if (literal) {
            memcpy(out + len, part, n);
        } else if (!find_entry(out, len, part, n, slash != nullptr)) {
            memcpy(out + len + n, part + n, total - len - n + 1);
            if (slash == nullptr && term_file_why_at == total)
                term_file_why_at = 0;  // the name itself
            return 0;
        }
        len += n;
        out[len++] = '/';  // the last one is overwritten by the end below
    }
    out[total] = '\0';
    return 1;
}

/* ---- File services ---- */

int16_t pl_open(const char *name, int16_t mode)
{
    char path[PATH_MAX];
    if (!resolve(name, path))
        return -1;
    // O_NONBLOCK: a FIFO or a device would wait in open() for a writer or
    // a line; such a name is refused below, as only a regular file is a file.
    int flags = (mode == PL_UPDATE ? O_RDWR : O_RDONLY) | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    int fd;
    do {
        fd = open(path, flags);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        term_file_why = why_of(errno);
        return -1;
    }
    if (fd <= STDERR_FILENO) {
        // A standard stream was closed when the door started: a file in its
        // place would receive the screen. It moves up; the stream stays closed.
        int high = fcntl(fd, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
        close(fd);
        if (high < 0) {
            term_file_why = why_of(errno);
            return -1;
        }
        fd = high;
    }
    // DOS opens no directory as a file, and no file marked read-only for
    // updating, whoever asks: a file without write bits is refused even to
    // root, who could write it. Reads of a regular file never wait,
    // O_NONBLOCK or not.
    struct stat st;
    int16_t why = fstat(fd, &st) != 0 ? why_of(errno)
                : S_ISDIR(st.st_mode) ? PL_FOLDER
                : !S_ISREG(st.st_mode) ? PL_DEVICE
                : fd > INT16_MAX ? PL_NO_HANDLES
                : mode == PL_UPDATE && (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 ? PL_DENIED
                : 0;
    if (why != 0) {
        close(fd);
        term_file_why = why;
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

// A writer of the BBS holds its lock for the microseconds of one write: the
// first tries follow each other closely, later ones a millisecond apart.
int16_t pl_lock_shared(int16_t handle)
{
    const long wait_ns = 100000000, last_pause_ns = 1000000;
    struct timespec start, now, pause = {0, 10000};
    clock_gettime(CLOCK_MONOTONIC, &start);
    for (;;) {
        if (flock(handle, LOCK_SH | LOCK_NB) == 0)
            return 1;
        if (errno != EWOULDBLOCK && errno != EAGAIN && errno != EINTR)
            return 1;  // a file system without locks: no writer takes one either
        clock_gettime(CLOCK_MONOTONIC, &now);
        if ((now.tv_sec - start.tv_sec) * 1000000000 + (now.tv_nsec - start.tv_nsec) >= wait_ns)
            return 0;
        nanosleep(&pause, nullptr);
        pause.tv_nsec = pause.tv_nsec * 2 < last_pause_ns ? pause.tv_nsec * 2 : last_pause_ns;
    }
}

int16_t pl_find(const char *name)
{
    char path[PATH_MAX];
    struct stat st;
    if (!resolve(name, path))
        return 0;
    if (stat(path, &st) != 0)
        term_file_why = why_of(errno);
    else if (!S_ISREG(st.st_mode))
        term_file_why = S_ISDIR(st.st_mode) ? PL_FOLDER : PL_DEVICE;
    else
        return 1;
    return 0;
}

// As far as the disk holds the name, found or not: a match of a component
// is as long as the asked one, so the name keeps its length.
void pl_disk_name(char *name, uint16_t room)
{
    char path[PATH_MAX];
    int16_t why = term_file_why;
    uint16_t at = term_file_why_at;
    size_t n = strlen(name);
    if (n < PATH_MAX && n < room) {
        resolve(name, path);
        memcpy(name, path, n);
    }
    term_file_why = why;
    term_file_why_at = at;
}

int16_t pl_folder(char *buf, uint16_t room)
{
    if (room > 0 && getcwd(buf, room) == nullptr)
        buf[0] = '\0';
    return room > 0 && buf[0] != '\0';
}

// Linux names the program's file by the link /proc/self/exe (so do systems
// with a Linux-like /proc); elsewhere it is unknown.
int16_t pl_program(char *buf, uint16_t room)
{
    ssize_t n = room > 0 ? readlink("/proc/self/exe", buf, room) : -1;
    if (n <= 0 || (size_t)n >= room)
        n = 0;
    if (room > 0)
        buf[n] = '\0';
    return n > 0;
}

// output.cpp - raw standard output and the end of the process on POSIX.
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform.h"
#include "posix.h"

/* ---- Colour of standard output ---- */

// Standard output and the local console share one terminal but keep their
// own colours, as a PC's ANSI driver and its BIOS do. The SGR sequences that
// standard output sent since its colours were last reset are kept, so that the
// console can put them back after each of its own characters.
static char replay[128];       // those sequences, as sent
static size_t replay_len;
static char seq[sizeof replay];  // a control sequence still arriving
static size_t seq_len;
static int in_seq;             // 0: text; 1: after ESC; 2: inside ESC [

// A sequence that resets the colours (no parameter, or a 0 among them)
// replaces what was kept; any other is added to it.
static void keep_sgr(void)
{
    int resets = seq_len == 3;  // ESC [ m
    for (size_t i = 2; i + 1 < seq_len; i++)
        if (seq[i] == '0' && (i == 2 || seq[i - 1] == ';') && (seq[i + 1] == ';' || seq[i + 1] == 'm'))
            resets = 1;
    if (resets || replay_len + seq_len > sizeof replay)
        replay_len = 0;
    memcpy(replay + replay_len, seq, seq_len);
    replay_len += seq_len;
}

static void track(const char *p, uint16_t count)
{
    for (uint16_t i = 0; i < count; i++) {
        char c = p[i];
        if (c == '\x1b') {
            in_seq = 1;
            seq_len = 0;
        } else if (in_seq == 1) {
            in_seq = c == '[' ? 2 : 0;
        } else if (in_seq == 0) {
            continue;
        }
        if (seq_len == sizeof seq) {
            in_seq = 0;  // far too long for a colour: not one
            continue;
        }
        seq[seq_len++] = c;
        if (in_seq == 2 && c >= 0x40 && c <= 0x7E && seq_len > 2) {
            in_seq = 0;
            if (c == 'm')
                keep_sgr();
        }
    }
}

size_t posix_stdout_colours(char *out)
{
    memcpy(out, "\x1b[0m", 4);
    memcpy(out + 4, replay, replay_len);
    return 4 + replay_len;
}

/* ---- Writing ---- */

void pl_write(const void *buf, uint16_t count)
{
    track((const char *)buf, count);
    posix_write(buf, count);
}

void posix_write(const void *buf, uint16_t count)
{
    const char *p = (const char *)buf;
    while (count > 0) {
        ssize_t n = write(STDOUT_FILENO, p, count);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            struct pollfd pfd = {STDOUT_FILENO, POLLOUT, 0};
            poll(&pfd, 1, -1);
            continue;
        }
        if (n <= 0)
            posix_hangup();  // the caller or the pipe is gone: nobody is left to write to
        p += n;
        count = (uint16_t)(count - n);
    }
}

int16_t pl_isdevice(void)
{
    return isatty(STDOUT_FILENO);
}

void pl_exit(int16_t status)
{
    exit(status);  // the terminal is restored by the handler registered in pl_init
}

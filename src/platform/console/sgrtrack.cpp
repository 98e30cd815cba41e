// sgrtrack.cpp - standard output's colours, from the SGR sequences it sent.
#include "sgrtrack.h"

static void copy(char *dst, const char *src, uint16_t n)
{
    for (uint16_t i = 0; i < n; i++)
        dst[i] = src[i];
}

// A sequence that resets the colours (no parameter, or a 0 among them)
// replaces what was kept; any other is added to it.
static void keep_sgr(sgrtracker *t)
{
    const char *seq = t->seq;
    uint16_t len = t->seq_len;
    int resets = len == 3;  // ESC [ m
    for (uint16_t i = 2; i + 1 < len; i++)
        if (seq[i] == '0' && (i == 2 || seq[i - 1] == ';') && (seq[i + 1] == ';' || seq[i + 1] == 'm'))
            resets = 1;
    if (resets || t->kept_len + len > SGR_KEPT_MAX)
        t->kept_len = 0;
    copy(t->kept + t->kept_len, seq, len);
    t->kept_len = (uint16_t)(t->kept_len + len);
}

void sgr_feed(sgrtracker *t, const char *p, uint16_t count)
{
    for (uint16_t i = 0; i < count; i++) {
        char c = p[i];
        if (c == '\x1b') {
            t->in_seq = 1;
            t->seq_len = 0;
        } else if (t->in_seq == 1) {
            t->in_seq = c == '[' ? 2 : 0;
        } else if (t->in_seq == 0) {
            continue;
        }
        if (t->seq_len == SGR_KEPT_MAX) {
            t->in_seq = 0;  // far too long for a colour: not one
            continue;
        }
        t->seq[t->seq_len++] = c;
        if (t->in_seq == 2 && c >= 0x40 && c <= 0x7E && t->seq_len > 2) {
            t->in_seq = 0;
            if (c == 'm')
                keep_sgr(t);
        }
    }
}

uint16_t sgr_replay(const sgrtracker *t, char *out)
{
    copy(out, "\x1b[0m", 4);
    copy(out + 4, t->kept, t->kept_len);
    return (uint16_t)(4 + t->kept_len);
}

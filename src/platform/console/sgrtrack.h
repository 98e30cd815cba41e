// sgrtrack.h - follows the colours a terminal's text stream has set.
//
// Standard output and the local console share one terminal but keep their own
// colours, as a PC's ANSI driver and its BIOS do. The tracker keeps the SGR
// sequences standard output sent since its colours were last reset, so that
// the console can put them back after each of its own characters. Pure: no
// system calls, so that every platform that speaks to a terminal can use it.
#ifndef VOSKLAR_SGRTRACK_H
#define VOSKLAR_SGRTRACK_H

#include <stdint.h>

enum {
    SGR_KEPT_MAX = 128,               // bytes of kept sequences
    SGR_REPLAY_MAX = 4 + SGR_KEPT_MAX,  // what sgr_replay can write
};

struct sgrtracker {
    char kept[SGR_KEPT_MAX];   // the sequences since the last reset, as sent
    uint16_t kept_len;
    char seq[SGR_KEPT_MAX];    // a control sequence still arriving
    uint16_t seq_len;
    uint8_t in_seq;            // 0: text; 1: after ESC; 2: inside ESC [
};

// Follow count bytes that stdout sent, keeping its SGR sequences since the
// last reset.
void sgr_feed(sgrtracker *t, const char *p, uint16_t count);

// Write ESC [0m and the kept sequences into out (SGR_REPLAY_MAX bytes at
// most). Return their length.
uint16_t sgr_replay(const sgrtracker *t, char *out);

#endif

// keydecode.h - turns the bytes a terminal sends into DOS key codes.
//
// Pure: no system calls, so that tests and fuzzers can drive it. Bytes go in
// one at a time; each call hands back the key codes it completed (an extended
// key is 0 followed by its scan code). The reader says when no further byte
// came within a short time-out, which is what tells a lone Esc key from the
// start of an escape sequence.
#ifndef VOSKLAR_KEYDECODE_H
#define VOSKLAR_KEYDECODE_H

#include <stdint.h>

enum {
    KD_SEQ_MAX = 16,              // bytes kept of one sequence after its ESC
    KD_OUT_MAX = KD_SEQ_MAX + 3,  // codes one call can hand back
    KD_ESC_TIMEOUT_MS = 40,       // silence after ESC that makes it the Esc key
};

struct keydecoder {
    uint8_t state;             // where in a sequence the last byte left us
    uint8_t seq[KD_SEQ_MAX];   // the sequence so far, without its ESC
    uint8_t len;               // bytes in seq
    uint8_t lost;              // 1 when the sequence outgrew seq
    uint8_t after_cr;          // an LF or NUL right behind a CR belongs to it
    uint8_t has_report;        // a cursor position report has come in
    int16_t report_row;        // its row
};

/* Decoding */

// Clear *d for a new terminal.
void kd_init(keydecoder *d);

// Decode one byte from the terminal. Write the key codes it completes into
// out and return how many.
uint8_t kd_feed(keydecoder *d, uint8_t byte, uint8_t out[KD_OUT_MAX]);

// Tell the decoder that no byte came within the time-out. Write the key
// codes that completes into out (a lone Esc, a cut-off sequence's keys) and
// return how many.
uint8_t kd_timeout(keydecoder *d, uint8_t out[KD_OUT_MAX]);

/* What the reader needs to know */

// Return 1 inside a sequence: a key is on its way.
int16_t kd_started(const keydecoder *d);

// Return 1 if the next byte should be awaited with the time-out, not for ever.
int16_t kd_needs_more(const keydecoder *d);

#endif

// telnet.h - the telnet framing of a caller on a socket (RFC 854), as BBSes
// leave it to a door: no option is negotiated, so the link stays plain
// telnet in both directions.
//
// In: IAC IAC is one data byte 0xFF; every other command is dropped whole:
// IAC and one byte (NOP, AYT, GA, ...), IAC WILL/WONT/DO/DONT and its option,
// IAC SB up to IAC SE. CR NUL and CR LF are a CR alone. A command or a pair
// may be split between any two reads. Out: a data byte 0xFF goes as IAC IAC.
//
// Pure: no system calls, so that tests and fuzzers can drive it.
#ifndef VOSKLAR_TELNET_H
#define VOSKLAR_TELNET_H

#include <stdint.h>

enum {
    TN_IAC = 255,
    TN_KEPT_MAX = 512,   // data bytes received and not yet taken
    TN_PIECE_MAX = 512,  // data bytes tn_send escapes at a time: twice as many on the wire at most
};

struct telnetrx {
    uint8_t state;                 // where in a command the last byte left off
    uint8_t kept[TN_KEPT_MAX];     // decoded data bytes, oldest at first
    uint16_t first, count;
};

/* In */

// Clear *t for a new connection.
void tn_init(telnetrx *t);

// Return how many raw bytes tn_receive can take now.
uint16_t tn_room(const telnetrx *t);

// Decode n raw bytes from the socket (no more than tn_room) and keep their
// data bytes.
void tn_receive(telnetrx *t, const uint8_t *raw, uint16_t n);

// Return the next data byte kept, or -1 if none is.
int16_t tn_take(telnetrx *t);

/* Out */

// Escape n bytes of data into out, which has room for 2 * n. Return the
// length written.
uint16_t tn_escape(const uint8_t *data, uint16_t n, uint8_t *out);

// Escape n bytes of data piece by piece, TN_PIECE_MAX at a time, and hand
// each escaped piece to send.
void tn_send(const uint8_t *data, uint16_t n, void (*send)(const uint8_t *wire, uint16_t len));

#endif

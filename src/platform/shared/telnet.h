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
void tn_init(telnetrx *t);
uint16_t tn_room(const telnetrx *t);  // raw bytes tn_receive can take now
void tn_receive(telnetrx *t, const uint8_t *raw, uint16_t n);  // n no more than tn_room
int16_t tn_take(telnetrx *t);         // the next data byte, or -1 when none is kept

/* Out */
// Escapes n bytes of data into out, which has room for 2 * n: its length.
uint16_t tn_escape(const uint8_t *data, uint16_t n, uint8_t *out);
// Escapes n bytes of data piece by piece, TN_PIECE_MAX at a time, and hands
// each piece on the wire to send.
void tn_send(const uint8_t *data, uint16_t n, void (*send)(const uint8_t *wire, uint16_t len));

#endif

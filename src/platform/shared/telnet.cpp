// telnet.cpp - see telnet.h.
#include "telnet.h"

enum { SE = 240, SB = 250, WILL = 251, DONT = 254 };

enum {
    DATA,      // plain bytes
    CR,        // right after a CR: a NUL or LF is part of it
    COMMAND,   // after IAC
    OPTION,    // after IAC WILL/WONT/DO/DONT: the option byte
    SUB,       // inside IAC SB, up to IAC SE
    SUB_IAC,   // IAC inside a subnegotiation
};

void tn_init(telnetrx *t)
{
    *t = telnetrx{};
}

// Decoding never makes more bytes than it was given, so the room for raw
// bytes is the room left for data.
uint16_t tn_room(const telnetrx *t)
{
    return (uint16_t)(TN_KEPT_MAX - t->count);
}

static void keep(telnetrx *t, uint8_t b)
{
    t->kept[(t->first + t->count) % TN_KEPT_MAX] = b;
    t->count++;
}

static void data(telnetrx *t, uint8_t b)
{
    if (b == TN_IAC) {
        t->state = COMMAND;
        return;
    }
    t->state = b == '\r' ? CR : DATA;
    keep(t, b);
}

static void receive_byte(telnetrx *t, uint8_t b)
{
    switch (t->state) {
    case CR:
        if (b == 0 || b == '\n') {
            t->state = DATA;
            return;
        }
        data(t, b);
        return;
    case COMMAND:
        if (b == TN_IAC) {
            t->state = DATA;
            keep(t, TN_IAC);
        } else {
            t->state = b == SB ? SUB : b >= WILL && b <= DONT ? OPTION : DATA;
        }
        return;
    case OPTION:
        t->state = DATA;
        return;
    case SUB:
        if (b == TN_IAC)
            t->state = SUB_IAC;
        return;
    case SUB_IAC:
        t->state = b == SE ? DATA : SUB;  // IAC IAC inside is a data byte of the option's
        return;
    default:
        data(t, b);
        return;
    }
}

void tn_receive(telnetrx *t, const uint8_t *raw, uint16_t n)
{
    for (uint16_t i = 0; i < n && t->count < TN_KEPT_MAX; i++)
        receive_byte(t, raw[i]);
}

int16_t tn_take(telnetrx *t)
{
    if (t->count == 0)
        return -1;
    uint8_t b = t->kept[t->first];
    t->first = (uint16_t)((t->first + 1) % TN_KEPT_MAX);
    t->count--;
    return b;
}

uint16_t tn_escape(const uint8_t *data, uint16_t n, uint8_t *out)
{
    uint16_t len = 0;
    for (uint16_t i = 0; i < n; i++) {
        out[len++] = data[i];
        if (data[i] == TN_IAC)
            out[len++] = TN_IAC;
    }
    return len;
}

void tn_send(const uint8_t *data, uint16_t n, void (*send)(const uint8_t *wire, uint16_t len))
{
    while (n > 0) {
        uint16_t chunk = n < TN_PIECE_MAX ? n : (uint16_t)TN_PIECE_MAX;
        uint8_t wire[2 * TN_PIECE_MAX];
        send(wire, tn_escape(data, chunk, wire));
        data += chunk;
        n = (uint16_t)(n - chunk);
    }
}

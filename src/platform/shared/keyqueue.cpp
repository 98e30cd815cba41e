// keyqueue.cpp - see keyqueue.h.
#include "keyqueue.h"
#include "platform.h"
#include "termsys.h"

static keydecoder decoder;  // all zero: as kd_init leaves it
// Decoded key codes not yet taken, oldest first, in a fixed ring: the door
// then links no C++ runtime library, whose loading took longer than the rest
// of a whole run. Bytes are decoded only as keys are asked for, so the ring
// holds a few codes; only a cursor-row query reads on regardless, and codes
// that would overflow the ring then are dropped, as a full PC keyboard buffer
// drops keys.
enum { CODES_MAX = 256 };
static uint8_t codes[CODES_MAX];
static uint16_t codes_first, codes_count;

static void queue(const uint8_t *out, uint8_t n)
{
    for (uint8_t i = 0; i < n && codes_count < CODES_MAX; i++) {
        codes[(codes_first + codes_count) % CODES_MAX] = out[i];
        codes_count++;
    }
}

void kq_feed(uint8_t byte)
{
    uint8_t out[KD_OUT_MAX];
    queue(out, kd_feed(&decoder, byte, out));
}

static void feed_timeout(void)
{
    uint8_t out[KD_OUT_MAX];
    queue(out, kd_timeout(&decoder, out));
}

uint8_t pl_getkey(void)
{
    while (codes_count == 0) {
        if (!kd_needs_more(&decoder)) {
            kq_feed((uint8_t)term_read_byte(-1));
            continue;
        }
        int b = term_read_byte(KD_ESC_TIMEOUT_MS);
        if (b < 0)
            feed_timeout();
        else
            kq_feed((uint8_t)b);
    }
    uint8_t c = codes[codes_first];
    codes_first = (uint16_t)((codes_first + 1) % CODES_MAX);
    codes_count--;
    return c;
}

// A sequence that has begun counts as a key waiting: its end is on its way.
int16_t pl_kbhit(void)
{
    while (codes_count == 0) {
        int b = term_read_byte(0);
        if (b < 0)
            return kd_started(&decoder);
        kq_feed((uint8_t)b);
    }
    return 1;
}

/* ---- Asking the terminal ---- */

static int16_t asked;  // 1 once the terminal was asked: its report may still be due

int16_t kq_asked(void)
{
    return asked;
}

int16_t kq_await_report(int64_t end_ms)
{
    while (!decoder.has_report) {
        int64_t left = end_ms - sys_now_ms();
        int b = left > 0 ? term_read_byte((int)left) : -1;
        if (b < 0)
            return 0;
        kq_feed((uint8_t)b);
    }
    return 1;
}

// DSR 6 (ESC [ 6 n) asks the terminal; it answers CPR, ESC [ row ; col R,
// through the input.
int16_t kq_ask_cursor(int64_t end_ms)
{
    decoder.has_report = 0;
    asked = 1;
    pl_write("\x1b[6n", 4);
    return kq_await_report(end_ms);
}

int16_t kq_cursor_row(void)
{
    return kq_ask_cursor(sys_now_ms() + 200) ? decoder.report_row : 1;
}

// keyqueue.h - key codes decoded from the bytes a terminal sends, kept in
// order until they are taken: pl_getkey and pl_kbhit of a platform whose keys
// come from a terminal, and the terminal's cursor report read among them. The
// platform gives the bytes (termsys.h).
#ifndef VOSKLAR_KEYQUEUE_H
#define VOSKLAR_KEYQUEUE_H

#include <stdint.h>

#include "keydecode.h"

// Decode one byte the caller sent, queueing the key codes it completes.
void kq_feed(uint8_t byte);

// Ask the terminal for its cursor position (ESC [6n) and take in the input
// until it answers or end_ms passes. Return 1 if the report came.
int16_t kq_ask_cursor(int64_t end_ms);
// Take in the input, keys typed meanwhile kept in order, until the report to
// the last question comes or end_ms passes. Return 1 if it came.
int16_t kq_await_report(int64_t end_ms);
// Return 1 if the terminal was ever asked, so that a report may still be due.
int16_t kq_asked(void);

// Return the caller's cursor row as the terminal reports it, or 1 if no
// report comes within 200 ms.
int16_t kq_cursor_row(void);

#endif

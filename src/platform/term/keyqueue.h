// keyqueue.h - key codes decoded from the bytes a terminal sends, kept in
// order until they are taken: pl_getkey and pl_kbhit of a platform whose
// keys come from a terminal. The platform gives the bytes.
#ifndef VOSKLAR_KEYQUEUE_H
#define VOSKLAR_KEYQUEUE_H

#include <stdint.h>

#include "keydecode.h"

// The platform's: one byte that came within timeout_ms (-1: for ever, 0:
// only one already there), or -1 when none came. It ends the process itself
// when the input is gone.
int term_read_byte(int timeout_ms);

uint8_t kq_getkey(void);       // blocks; an extended key is 0, then its scan code
int16_t kq_kbhit(void);        // 1 when a key is waiting or on its way
void kq_feed(uint8_t byte);    // a byte the platform read itself, decoded in turn
keydecoder *kq_decoder(void);  // the decoder, for its cursor position report

#endif

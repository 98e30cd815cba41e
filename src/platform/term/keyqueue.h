// keyqueue.h - key codes decoded from the bytes a terminal sends, kept in
// order until they are taken: pl_getkey and pl_kbhit of a platform whose
// keys come from a terminal. The platform gives the bytes through a source.
#ifndef VOSKLAR_KEYQUEUE_H
#define VOSKLAR_KEYQUEUE_H

#include <stdint.h>

#include "keydecode.h"

// One byte that came within timeout_ms (-1: for ever, 0: only one already
// there), or -1 when none came. A source ends the process itself when the
// input is gone.
typedef int (*kq_source)(int timeout_ms);

void kq_init(kq_source source);
uint8_t kq_getkey(void);       // blocks; an extended key is 0, then its scan code
int16_t kq_kbhit(void);        // 1 when a key is waiting or on its way
void kq_feed(uint8_t byte);    // a byte the platform read itself, decoded in turn
keydecoder *kq_decoder(void);  // the decoder, for its cursor position report

#endif

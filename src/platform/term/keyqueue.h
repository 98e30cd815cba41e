// keyqueue.h - key codes decoded from the bytes a terminal sends, kept in
// order until they are taken: pl_getkey and pl_kbhit of a platform whose
// keys come from a terminal. The platform gives the bytes (termsys.h).
#ifndef VOSKLAR_KEYQUEUE_H
#define VOSKLAR_KEYQUEUE_H

#include <stdint.h>

#include "keydecode.h"

uint8_t kq_getkey(void);       // blocks; an extended key is 0, then its scan code
int16_t kq_kbhit(void);        // 1 when a key is waiting or on its way
int16_t kq_cursor_row(void);   // the caller's cursor row, asked of its terminal; 1 when
                               // no answer comes

#endif

// delay.cpp - pl_delay and pl_delay_key of a platform whose keys come from
// a terminal: sleeps that keep their period, and that watch the caller's
// line for a key or a hang-up.
#include "delayend.h"
#include "keyqueue.h"
#include "platform.h"
#include "termsys.h"

// Takes in the caller's bytes until a key is waiting or end_ms passes: 1
// when a key is waiting.
static int16_t wait_key(int64_t end_ms)
{
    for (;;) {
        if (pl_kbhit())
            return 1;
        int64_t left = end_ms - sys_now_ms();
        if (left <= 0)
            return 0;
        int b = term_read_byte((int)left);
        if (b >= 0)
            kq_feed((uint8_t)b);
    }
}

static int64_t last_end;  // where the last delay ended, for delay_end

// A delay on a socket watches it until a key is waiting, so that a hang-up
// ends the door at once; the keys are kept.
void pl_delay(uint16_t ms)
{
    int64_t end = delay_end(&last_end, sys_now_ms(), ms);
    if (term_socket)
        wait_key(end);
    sys_sleep_until(end);
}

// A delay the key cut short ended when the key came.
void pl_delay_key(uint16_t ms)
{
    if (wait_key(delay_end(&last_end, sys_now_ms(), ms)))
        last_end = sys_now_ms();
}

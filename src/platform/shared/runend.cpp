// runend.cpp - see runend.h.
#include "keyqueue.h"
#include "platform.h"
#include "runend.h"
#include "termsys.h"

static int16_t ansi_caller;  // 1 once the caller is known to read ANSI
static int16_t ending;       // 1 while the end waits for the report

void pl_ansi_caller(void)
{
    ansi_caller = 1;
}

int16_t runend_wait(int64_t end_ms)
{
    ending = 1;
    if (term_socket)
        return kq_asked() && kq_await_report(end_ms);
    return ansi_caller && kq_ask_cursor(end_ms);
}

int term_input_gone(void)
{
    if (!ending)
        sys_hangup();
    return -1;
}

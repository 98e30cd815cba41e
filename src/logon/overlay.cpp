// overlay.cpp - the stats overlay: the caller's and the system's figures
// printed at fixed places over the screen template, the sysop's
// availability line, then the pause prompt.
#include <stdarg.h>

#include "doorkit.h"
#include "logon.h"
#include "platform.h"

int16_t scroll;

// Scroll Lock on the local keyboard is the sysop's "I am here" switch.
void sysop_available(void)
{
    if (pl_kbflags() & 0x10)
        scroll = 1;
}

// A text field's value, never running past the field when it holds no NUL.
#define TEXT(buf, field) field_text(buf, field, sizeof field)

// Moves to (col, row) and prints the value there at its natural length.
static void at(int16_t col, int16_t row, const char *format, ...)
{
    goxy(col, row);
    va_list args;
    va_start(args, format);
    out_vprintf(format, args);
    va_end(args);
}

static void mail_forwarding(void)
{
    if (thisuser.forwardusr == 65535)
        out_str("<Mailbox Closed>");
    else if (thisuser.forwardusr == 0)
        out_str("<Not Forwarded>");
    else
        out_printf("#%u @%u", thisuser.forwardusr, thisuser.forwardsys);
}

void display(void)
{
    char name[sizeof thisuser.name + 1];
    char realname[sizeof thisuser.realname + 1];
    char laston[sizeof thisuser.laston + 1];
    char sysop[sizeof syscfg.sysopname + 1];
    char note[sizeof thisuser.note + 1];

    // Bold on black; 50 selects no colour, so each value keeps the bright
    // form of the foreground the template left.
    out_str("\x1b[1;50;40m");
    at(16, 4, "%s #%u", TEXT(name, thisuser.name), usernum);
    at(20, 5, "%s", TEXT(realname, thisuser.realname));
    at(25, 6, "%u", thisuser.sl);
    at(58, 6, "%u", thisuser.dsl);
    at(23, 7, "%u", thisuser.waiting);
    at(23, 8, "%lu", (uint32_t)thisuser.emailsent);
    at(49, 8, "%lu", (uint32_t)thisuser.emailnet);
    at(67, 8, "%lu", (uint32_t)thisuser.feedbacksent);
    at(26, 9, "%u", thisuser.msgpost);
    at(49, 9, "%u", thisuser.postnet);
    at(20, 10, "%u", thisuser.age);
    at(25, 10, "%c", thisuser.sex);
    at(22, 11, "%s", TEXT(laston, thisuser.laston));
    at(8, 13, "%s%s", TEXT(sysop, syscfg.sysopname),
       scroll ? " is Available To Help" : " is Not Here To Bug You");
    at(28, 14, "%u", status.localposts);
    at(28, 15, "%u", status.msgposttoday);
    at(24, 16, "%u", status.uptoday);
    goxy(24, 17);
    mail_forwarding();
    at(15, 18, "%s", thisuser.note[0] == 0 ? "<No Note>" : TEXT(note, thisuser.note));
    goxy(36, 21);
    pause_prompt(1);
}

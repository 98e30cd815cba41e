// overlay.cpp - the stats overlay: the caller's and the system's figures
// printed at fixed places over the screen template, the sysop's
// availability line, then the pause prompt.
#include <stdarg.h>

#include "doorkit.h"
#include "figures.h"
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

// A figure's column and row, as two arguments: they compile to numbers.
#define PLACE(fig) figures[fig].col, figures[fig].row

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
    at(PLACE(FIG_ALIAS), "%s #%u", TEXT(name, thisuser.name), usernum);
    at(PLACE(FIG_REALNAME), "%s", TEXT(realname, thisuser.realname));
    at(PLACE(FIG_SL), "%u", thisuser.sl);
    at(PLACE(FIG_DSL), "%u", thisuser.dsl);
    at(PLACE(FIG_WAITING), "%u", thisuser.waiting);
    at(PLACE(FIG_EMAILSENT), "%lu", (uint32_t)thisuser.emailsent);
    at(PLACE(FIG_EMAILNET), "%lu", (uint32_t)thisuser.emailnet);
    at(PLACE(FIG_FEEDBACK), "%lu", (uint32_t)thisuser.feedbacksent);
    at(PLACE(FIG_POSTS), "%u", thisuser.msgpost);
    at(PLACE(FIG_POSTNET), "%u", thisuser.postnet);
    // WWIV 5 leaves the age byte 0 and writes the age into the chain file.
    at(PLACE(FIG_AGE), "%u", thisuser.age != 0 ? thisuser.age : chainage);
    at(PLACE(FIG_SEX), "%c", thisuser.sex);
    at(PLACE(FIG_LASTON), "%s", TEXT(laston, thisuser.laston));
    at(PLACE(FIG_SYSOP), "%s%s", TEXT(sysop, syscfg.sysopname),
       scroll ? " is Available To Help" : " is Not Here To Bug You");
    at(PLACE(FIG_LOCALPOSTS), "%u", status.localposts);
    at(PLACE(FIG_POSTSTODAY), "%u", status.msgposttoday);
    at(PLACE(FIG_UPTODAY), "%u", status.uptoday);
    goto_figure(FIG_FORWARD);
    mail_forwarding();
    at(PLACE(FIG_NOTE), "%s", thisuser.note[0] == 0 ? "<No Note>" : TEXT(note, thisuser.note));
    goto_figure(FIG_PAUSE);
    pause_prompt(1);
}

// figures.cpp - each figure's text, in the one format the stats overlay and
// the pipe codes print it in. Most are a number or a text field of a record,
// read through a table; the rest are worked out below.
#include "figures.h"

#include "doorkit.h"
#include "logon.h"

enum {
    NUMBER,  // a 1- or 2-byte unsigned field, in decimal
    TEXT,    // a text field of size bytes, up to its first NUL
    OWN      // worked out by own_text
};

struct source {
    const void *field;
    uint8_t size;  // bytes of the field
    uint8_t kind;
};

#define NUM(f) {&(f), sizeof(f), NUMBER}
#define TXT(f) {(f), sizeof(f), TEXT}
#define OWN_TEXT {0, 0, OWN}

static const source sources[FIG_VALUES] = {
    /* FIG_ALIAS      */ OWN_TEXT,
    /* FIG_REALNAME   */ TXT(thisuser.realname),
    /* FIG_SL         */ NUM(thisuser.sl),
    /* FIG_DSL        */ NUM(thisuser.dsl),
    /* FIG_WAITING    */ NUM(thisuser.waiting),
    /* FIG_EMAILSENT  */ NUM(thisuser.emailsent),
    /* FIG_EMAILNET   */ NUM(thisuser.emailnet),
    /* FIG_FEEDBACK   */ NUM(thisuser.feedbacksent),
    /* FIG_POSTS      */ NUM(thisuser.msgpost),
    /* FIG_POSTNET    */ NUM(thisuser.postnet),
    /* FIG_AGE        */ OWN_TEXT,
    /* FIG_SEX        */ OWN_TEXT,
    /* FIG_LASTON     */ TXT(thisuser.laston),
    /* FIG_SYSOP      */ OWN_TEXT,
    /* FIG_LOCALPOSTS */ NUM(status.localposts),
    /* FIG_POSTSTODAY */ NUM(status.msgposttoday),
    /* FIG_UPTODAY    */ NUM(status.uptoday),
    /* FIG_FORWARD    */ OWN_TEXT,
    /* FIG_NOTE       */ OWN_TEXT,
    /* FIG_PAUSE      */ OWN_TEXT,
    /* FIG_NAME       */ TXT(thisuser.name),
    /* FIG_USERNUM    */ NUM(usernum),  // signed, shown as unsigned
    /* FIG_PHONE      */ TXT(syscfg.systemphone),
    /* FIG_SYSTEMNAME */ TXT(syscfg.systemname),
    /* FIG_SYSOPNAME  */ TXT(syscfg.sysopname),
};

// A text field's value into buf; its length.
static uint16_t field(char *buf, const void *f, uint16_t size)
{
    return str_len(field_text(buf, f, size));
}

static uint16_t own_text(int16_t fig, char *buf)
{
    uint16_t n;
    switch (fig) {
    case FIG_ALIAS:
        n = field(buf, thisuser.name, sizeof thisuser.name);
        return n + str_printf(buf + n, " #%u", usernum);
    case FIG_AGE:  // WWIV 5 leaves the age byte 0 and writes the age into the chain file
        return str_printf(buf, "%u", thisuser.age != 0 ? thisuser.age : chainage);
    case FIG_SEX:
        return str_printf(buf, "%c", thisuser.sex);
    case FIG_SYSOP:
        n = field(buf, syscfg.sysopname, sizeof syscfg.sysopname);
        return n + str_printf(buf + n, scroll ? " is Available To Help" : " is Not Here To Bug You");
    case FIG_FORWARD:
        if (thisuser.forwardusr == 65535)
            return str_printf(buf, "<Mailbox Closed>");
        if (thisuser.forwardusr == 0)
            return str_printf(buf, "<Not Forwarded>");
        return str_printf(buf, "#%u @%u", thisuser.forwardusr, thisuser.forwardsys);
    case FIG_NOTE:
        if (thisuser.note[0] == 0)
            return str_printf(buf, "<No Note>");
        return field(buf, thisuser.note, sizeof thisuser.note);
    }
    buf[0] = '\0';
    return 0;
}

uint16_t figure_text(int16_t fig, char *buf)
{
    const source &s = sources[fig];
    const uint8_t *p = (const uint8_t *)s.field;
    if (s.kind == NUMBER)  // the records are little-endian, as is every machine the door runs on
        return str_printf(buf, "%u", s.size == 1 ? p[0] : p[0] | p[1] << 8);
    if (s.kind == TEXT)
        return field(buf, p, s.size);
    return own_text(fig, buf);
}

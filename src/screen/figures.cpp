// figures.cpp - each figure's text, in the one format the stats overlay and
// the pipe codes print it in. Most are a number or a text field of a record,
// read through a table; the rest are worked out below.
#include "figures.h"

#include <stddef.h>

#include "doorkit.h"
#include "screen.h"

enum {
    NUMBER,  // a 1- or 2-byte unsigned field, in decimal
    TEXT,    // a text field of size bytes, up to its first NUL
    OWN      // worked out by own_text
};

// The records the figures come from, by the number a source gives.
static const void *const records[] = {&thisuser, &status, &syscfg, &usernum};
enum { USER, STATUS, CONFIG, USERNUM };

struct source {
    uint16_t offset;  // of the field in its record
    uint8_t size;     // bytes of the field
    uint8_t kind;     // NUMBER, TEXT or OWN, and the record's number times 4
};

#define NUM(rec, type, f) {offsetof(type, f), sizeof(type::f), (uint8_t)(NUMBER | rec << 2)}
#define TXT(rec, type, f) {offsetof(type, f), sizeof(type::f), (uint8_t)(TEXT | rec << 2)}
#define OWN_TEXT {0, 0, OWN}

static const source sources[FIG_VALUES] = {
    /* FIG_ALIAS      */ OWN_TEXT,
    /* FIG_REALNAME   */ TXT(USER, userrec, realname),
    /* FIG_SL         */ NUM(USER, userrec, sl),
    /* FIG_DSL        */ NUM(USER, userrec, dsl),
    /* FIG_WAITING    */ NUM(USER, userrec, waiting),
    /* FIG_EMAILSENT  */ NUM(USER, userrec, emailsent),
    /* FIG_EMAILNET   */ NUM(USER, userrec, emailnet),
    /* FIG_FEEDBACK   */ NUM(USER, userrec, feedbacksent),
    /* FIG_POSTS      */ NUM(USER, userrec, msgpost),
    /* FIG_POSTNET    */ NUM(USER, userrec, postnet),
    /* FIG_AGE        */ OWN_TEXT,
    /* FIG_SEX        */ OWN_TEXT,
    /* FIG_LASTON     */ TXT(USER, userrec, laston),
    /* FIG_SYSOP      */ OWN_TEXT,
    /* FIG_LOCALPOSTS */ NUM(STATUS, statusrec, localposts),
    /* FIG_POSTSTODAY */ NUM(STATUS, statusrec, msgposttoday),
    /* FIG_UPTODAY    */ NUM(STATUS, statusrec, uptoday),
    /* FIG_FORWARD    */ OWN_TEXT,
    /* FIG_NOTE       */ OWN_TEXT,
    /* FIG_PAUSE      */ OWN_TEXT,
    /* FIG_NAME       */ TXT(USER, userrec, name),
    /* FIG_USERNUM    */ {0, sizeof usernum, NUMBER | USERNUM << 2},  // signed, shown unsigned
    /* FIG_PHONE      */ TXT(CONFIG, configrec, systemphone),
    /* FIG_SYSTEMNAME */ TXT(CONFIG, configrec, systemname),
    /* FIG_SYSOPNAME  */ TXT(CONFIG, configrec, sysopname),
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
    case FIG_AGE:
        return str_printf(buf, "%u", caller_age());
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
    const uint8_t *p = (const uint8_t *)records[s.kind >> 2] + s.offset;
    if ((s.kind & 3) == NUMBER)  // the records are little-endian, as is every machine the door runs on
        return str_printf(buf, "%u", s.size == 1 ? p[0] : p[0] | p[1] << 8);
    if ((s.kind & 3) == TEXT)
        return field(buf, p, s.size);
    return own_text(fig, buf);
}

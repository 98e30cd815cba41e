// figures.h - the caller's and the system's figures: each one's text, in the
// one format that the stats overlay and the pipe codes both print, and where
// the overlay prints it over the screen template: the one table of places
// that the overlay, the pause prompt, the template checker and the README's
// table all follow.
#ifndef VOSKLAR_FIGURES_H
#define VOSKLAR_FIGURES_H

#include <stdint.h>

#include "doorkit.h"

// The figures, in the order the overlay prints them.
enum figure_id {
    FIG_ALIAS,        // alias and user number, "BOB #7"
    FIG_REALNAME,     // real name
    FIG_SL,           // security level
    FIG_DSL,          // download (transfer) level
    FIG_WAITING,      // mail waiting
    FIG_EMAILSENT,    // mail sent
    FIG_EMAILNET,     // network mail sent
    FIG_FEEDBACK,     // feedback sent
    FIG_POSTS,        // posts
    FIG_POSTNET,      // network posts
    FIG_AGE,          // age
    FIG_SEX,          // sex, one letter
    FIG_LASTON,       // date of last call
    FIG_SYSOP,        // the sysop's name and availability
    FIG_LOCALPOSTS,   // local posts
    FIG_POSTSTODAY,   // posts today
    FIG_UPTODAY,      // uploads today
    FIG_FORWARD,      // mail forwarding
    FIG_NOTE,         // the sysop's note on the caller
    FIG_PAUSE,        // the pause prompt "─PAUSE─"
    FIG_COUNT,
    // Values with no fixed place, printed by pipe codes only.
    FIG_NAME = FIG_COUNT,  // the alias alone
    FIG_USERNUM,      // user number
    FIG_PHONE,        // the system's phone number
    FIG_SYSTEMNAME,   // the BBS's name
    FIG_SYSOPNAME,    // the sysop's name alone
    FIG_VALUES
};

// The longest text of any figure (the sysop line), with its NUL.
enum { FIGURE_TEXT_SIZE = 81 };

// The figure's text into buf (FIGURE_TEXT_SIZE bytes) and its length; the
// sex may be a NUL byte, counted. The pause prompt has none.
uint16_t figure_text(int16_t fig, char *buf);

struct figure_place {
    uint8_t col, row;  // where the value starts; both count from 1 at the top left
    uint8_t width;     // cells of the widest value; the sysop line's sysop name comes on top
};

// In the header, so that a fixed figure's place compiles to its numbers.
inline constexpr const figure_place figures[FIG_COUNT] = {
    /* FIG_ALIAS      */ {16, 4, 30 + 7},  // 30-letter alias and " #32767"
    /* FIG_REALNAME   */ {20, 5, 20},
    /* FIG_SL         */ {25, 6, 3},
    /* FIG_DSL        */ {58, 6, 3},
    /* FIG_WAITING    */ {23, 7, 3},
    /* FIG_EMAILSENT  */ {23, 8, 5},
    /* FIG_EMAILNET   */ {49, 8, 5},
    /* FIG_FEEDBACK   */ {67, 8, 5},
    /* FIG_POSTS      */ {26, 9, 5},
    /* FIG_POSTNET    */ {49, 9, 5},
    /* FIG_AGE        */ {20, 10, 3},
    /* FIG_SEX        */ {25, 10, 1},
    /* FIG_LASTON     */ {22, 11, 8},
    /* FIG_SYSOP      */ {8, 13, 23},      // the name, then " is Not Here To Bug You"
    /* FIG_LOCALPOSTS */ {28, 14, 5},
    /* FIG_POSTSTODAY */ {28, 15, 5},
    /* FIG_UPTODAY    */ {24, 16, 5},
    /* FIG_FORWARD    */ {24, 17, 16},     // "<Mailbox Closed>"
    /* FIG_NOTE       */ {15, 18, 60},
    /* FIG_PAUSE      */ {36, 21, 7},
};

// The cursor to where the figure starts.
inline void goto_figure(figure_id fig)
{
    goxy(figures[fig].col, figures[fig].row);
}

#endif

// screen.h - the caller's screen: the template, drawn as it is or with its
// pipe codes rendered, the figures over it and the pause prompt, and what
// the template step found for the reports.
#ifndef VOSKLAR_SCREEN_H
#define VOSKLAR_SCREEN_H

#include <stdint.h>

#include "bbsfiles.h"

extern int16_t scroll;      // 1: Scroll Lock on, the sysop is available

/* What the template step found */
enum sauce_verdict {
    SAUCE_NONE,         // no SAUCE record at the end
    SAUCE_CUT,          // the art ends at the end-of-file mark before it
    SAUCE_NO_MARK,      // shown: no end-of-file mark where the record's length says
    SAUCE_NO_COMNT      // shown: its comment count does not match a COMNT block
};

// What a template's bytes beyond ASCII are (utf8.cpp).
enum utf8_verdict {
    UTF8_NONE,      // no UTF-8 beyond ASCII (CP437, or ASCII): sent as it is
    UTF8_CP437,     // the whole art UTF-8 of CP437's shapes, or ASCII after a byte-order
                    // mark: sent as CP437, the mark left out
    UTF8_OTHER      // the whole art UTF-8, with a character CP437 lacks: sent as it is
};

struct screenrec {
    file_try art;                // the template, as opened or tried
    int32_t template_size;       // the template's bytes; -1 not found
    int32_t art_size;            // of them, the bytes the caller is sent
    uint8_t sauce;               // sauce_verdict
    uint8_t pipes;               // 1: a pipe template, which places its figures itself
    // The template as it was last read through (scan_template):
    int32_t sent;                // the bytes the door writes for it (a LF goes out as CR LF)
    uint16_t colours;            // pipe colours in a template that is not a pipe template
    uint8_t first_colour;        // the first one's number, 0-23
    uint8_t utf8;                // utf8_verdict
    uint8_t utf8_mark;           // UTF8_CP437: 1 when the art starts with a byte-order mark
    int32_t utf8_at;             // UTF8_CP437: where its first character beyond ASCII starts;
                                 // UTF8_OTHER: the first that CP437 lacks; -1: none
    uint32_t utf8_char;          // that character's code point
};
extern screenrec screen;

/* Stats screen */
int16_t exist(const char *filename);
int16_t display_file(const char *filename);
int16_t measure_file(const char *filename);  // screen.template_size and the SAUCE verdict
// One pass over the template as text = 1 reads it (a pipe template: up to its
// first Ctrl-Z) or as 0 sends it (screen.art_size bytes): screen.sent,
// colours and what its bytes beyond ASCII are.
void scan_template(const char *filename, int16_t text);
// 1 when the file read as text is UTF-8 of CP437's shapes, to read as CP437
// (screen.utf8 and what goes with it; not screen.sent nor the colours).
int16_t utf8_template(const char *filename);
void sysop_available(void);
void display(void);
void pause_prompt(int16_t redraw);
int16_t is_pipe_template(const char *filename);  // 1 when it names a figure by a pipe code
int16_t draw_pipes(const char *filename);        // the template with its pipe codes rendered
void pipe_pause(void);                           // the pause prompt where the template put it
int16_t display_ansi(const char *filename);      // draw_pipes, then pipe_pause

/* UTF-8 sent as CP437 (utf8.cpp) */
struct utf8_reader {
    uint32_t u;      // the character so far
    uint8_t need;    // its continuation bytes still to come
    uint8_t len;     // and all of them
};
enum { UTF8_MORE = -1, UTF8_BAD = -2, UTF8_MARK = 0xFEFF };
// One byte of UTF-8: the character it ends (an ASCII byte stands for itself),
// UTF8_MORE inside one, UTF8_BAD where the bytes are no UTF-8 (overlong forms
// and surrogates included).
int32_t utf8_next(utf8_reader *r, uint8_t c);
uint8_t cp437_byte(uint32_t u);  // CP437's byte for the character; 0 where it has none
// One byte of UTF-8 of CP437's shapes: the CP437 byte of the character it
// ends; -1 inside one and for the byte-order mark, which is not sent.
int16_t cp437_next(utf8_reader *r, uint8_t c);
// n such bytes at buf made CP437 in place: how many they now are.
uint16_t to_cp437(utf8_reader *r, uint8_t *buf, uint16_t n);

#endif

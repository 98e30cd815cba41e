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

struct screenrec {
    file_try art;                // the template, as opened or tried
    int32_t template_size;       // the template's bytes; -1 not found
    int32_t art_size;            // of them, the bytes the caller is sent
    uint8_t sauce;               // sauce_verdict
    uint8_t pipes;               // 1: a pipe template, which places its figures itself
    // A check's run, a template found (scan_template):
    int32_t sent;                // the bytes the door writes for it (a LF goes out as CR LF)
    uint16_t colours;            // pipe colours in a template that is not a pipe template
    uint8_t first_colour;        // the first one's number, 0-23
    int32_t utf8_at;             // the first character beyond ASCII when the whole art is
                                 // UTF-8 of CP437's shapes; -1 otherwise
    uint16_t utf8_char;          // that character's code point
};
extern screenrec screen;

/* Stats screen */
int16_t exist(const char *filename);
int16_t display_file(const char *filename);
int16_t measure_file(const char *filename);  // screen.template_size and the SAUCE verdict
void scan_template(const char *filename);    // a check's run: screen.sent, colours and utf8_at
void sysop_available(void);
void display(void);
void pause_prompt(int16_t redraw);
int16_t is_pipe_template(const char *filename);  // 1 when it names a figure by a pipe code
int16_t draw_pipes(const char *filename);        // the template with its pipe codes rendered
void pipe_pause(void);                           // the pause prompt where the template put it
int16_t display_ansi(const char *filename);      // draw_pipes, then pipe_pause

#endif

// doorrun.h - the door's own code run for a BBS folder, its output kept:
// the screen template as the door sends it, then the stats overlay and the
// pause prompt, which finds a key already waiting and so never waits.
#ifndef VOSKLAR_PREVIEW_DOORRUN_H
#define VOSKLAR_PREVIEW_DOORRUN_H

#include <string>

struct door_output {
    std::string template_file;  // VOSKLAR.ANS as it lies in the folder
    std::string clear;          // what the door sends before the template
    std::string art;            // the template as the door sends it
    std::string overlay;        // the figures and the pause prompt
    std::string sysop;          // the sysop's name from config.json or CONFIG.DAT
    int sauce = 0;              // sauce_verdict of the template (screen.h)
    bool pipes = false;         // a pipe template: art holds its figures, overlay its pause
    long sent = 0;              // the bytes the door writes for the template
    int colours = 0;            // pipe colours in a template sent as it is
    int first_colour = 0;       // the first one's number
    int utf8 = 0;               // utf8_verdict of the template (screen.h)
    bool utf8_mark = false;     // it starts with UTF-8's byte-order mark
    long utf8_at = -1;          // UTF8_CP437: its first character beyond ASCII; UTF8_OTHER:
                                // the first that CP437 lacks; -1: none
    unsigned utf8_char = 0;     // the character there
};

// Makes dir the current directory and runs the door's run flow there for
// the chain file (empty: for the caller in usernum, with no drop file), as
// with /NOASK. 1, or 0 and why; when the door would stop, its diagnosis
// (--check) goes to standard error first.
int preview_run(const std::string &dir, const std::string &chain, door_output &out,
                std::string &error);

#endif

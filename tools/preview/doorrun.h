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
    int sauce = 0;              // sauce_verdict of the template (logon.h)
    bool pipes = false;         // a pipe template: art holds its figures, overlay its pause
};

// Makes dir the current directory and runs the door's run flow there for
// the chain file, as with /NOASK. 1, or 0 and why; when the door would stop,
// its diagnosis (--check) goes to standard error first.
int preview_run(const std::string &dir, const std::string &chain, door_output &out,
                std::string &error);

#endif

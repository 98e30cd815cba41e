// reports.h - every line the door prints when it cannot show the screen, in
// one place: the door prints them, and the sysop's guides must explain each
// (a test reads every string literal of this file, each one report, and
// fails when a guide's trouble list lacks one). A line's first %s is the
// error tag, a second one the chain file's path.
#ifndef VOSKLAR_REPORTS_H
#define VOSKLAR_REPORTS_H

#include "door.h"

// The error line of each step the run can stop at before the screen; 0 for
// a step that ends without one.
inline constexpr const char *const stop_reports[STEP_OVERLAY] = {
    /* STEP_CHAIN    */ "\n%sCan't Read From %s\n",
    /* STEP_LINE     */ "\n%sCan't Use The Comm Type In %s\n",
    /* STEP_NUMBER   */ "\n%sNo User Number In %s: Give %%1\n",
    /* STEP_ANSI     */ "\n%sANSI is REQUIRED\n",
    /* STEP_CONFIG   */ "\n%sCan't Open CONFIG.DAT\n",
    /* STEP_USER     */ "\n%sCan't Open USER.LST\n",
    /* STEP_STATUS   */ "\n%sCan't Open STATUS.DAT\n",
    /* STEP_QUESTION */ 0,
    /* STEP_TEMPLATE */ "\n%sCan't Display VOSKLAR.ANS\n",
};

// A chain.txt where the host gave the caller's line to no standard stream:
// the sysop changed one of the door's settings and not the other. To
// standard error, the BBS's log or the sysop's console.
inline constexpr const char unknown_line_report[] =
    "vosklar: chain.txt outside STDIO mode, the caller's line unknown: give %E (door32.sys) in "
    "place of %1, or set Exec Mode (SPAWNOPT[LOGON] for the logon event) to STDIO";

// --check given a --user that is no user number.
inline constexpr const char check_usage[] =
    "usage: vosklar --check [DROPFILE | --user N] [/NOASK] [/IDLE:SECONDS]\n";

#endif

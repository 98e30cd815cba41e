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

// A file that opened, given as the drop file, of another shape than WWIV's
// chain.txt: its path and what it is.
inline constexpr const char no_drop_file_report[] =
    "\n%sNot A WWIV Drop File: %s is %s: give %%1 (chain.txt) or %%E (door32.sys)\n";

// After the report of a drop file that did not open, what its word was meant
// as: WWIV's token typed as it stands (the token, the file it stands for and
// the node's one), a token that WWIV puts a number in place of, the door's
// own option mistyped, or a path with a space.
inline constexpr const char token_advice[] =
    "A WWIV token, not a path: WWIV puts the path of the node's %s in place of %s; give that "
    "file, such as %s\n";
inline constexpr const char number_advice[] =
    "A number, not a path: WWIV puts one in place of %H (the socket's handle), %N (the node) and "
    "other tokens; give %E (door32.sys) or %1 (chain.txt)\n";  // printed as it stands
inline constexpr const char option_advice[] =
    "Not an option of the door: %s (its own are --check, --check --user N, --help, -h and "
    "--version)\n";
inline constexpr const char space_advice[] =
    "The path may hold a space: WWIV passes %1 and %E unquoted, and joined with the words after "
    "it the path names no file either\n";  // printed as it stands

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

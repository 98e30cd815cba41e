// check.h - what will go wrong with a screen template, cell by cell: art
// under a figure's cells (a pipe template's pause prompt over its art), a
// figure running past column 80, the art scrolling the screen or writing to
// column 80 of row 25, a line end or move right after column 80 (where DOS
// and xterm-style terminals part), figures left in an unreadable colour,
// sequences DOS terminals do not know, a SAUCE record that is shown (first:
// it causes what follows from it) or says the art is not 80 columns wide,
// and what the door's check finds: pipe colours sent as text, UTF-8 with a
// character CP437 lacks, more than 10 s through a STDIO pump.
#ifndef VOSKLAR_PREVIEW_CHECK_H
#define VOSKLAR_PREVIEW_CHECK_H

#include <string>
#include <vector>

#include "doorrun.h"

// One line per finding, in the order found; none for a sound template.
std::vector<std::string> check_template(const door_output &door);
// What the door does to the template that is no fault: art saved as UTF-8
// of CP437's shapes sent as CP437. A line each.
std::vector<std::string> template_notes(const door_output &door);

// The codes of a pipe template (pipecheck.cpp): codes the door does not know,
// masks narrower than their figure's widest value, figures drawn in a colour
// that hides them.
std::vector<std::string> check_pipe_codes(const door_output &door);

// The 16 terminal colours' names, in ANSI order (bright ones from 8).
extern const char *const colour_names[16];
// Text in colour fg on bg (ANSI indexes 0-15) cannot be read: the same
// colour twice, or black or dark grey on black or dark grey.
bool unreadable(int fg, int bg);

#endif

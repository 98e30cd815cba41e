// door_texts.h - what the door prints, byte for byte, as the end-to-end
// tests expect it on standard output (each line feed as CR LF).
#ifndef VOSKLAR_E2E_DOOR_TEXTS_H
#define VOSKLAR_E2E_DOOR_TEXTS_H

#include <map>
#include <string>
#include <utility>

namespace e2e {

const std::string banner =
    "\r\nVosklar v1.0 - User Statistics Door for WWIV, (c) 1994 Vosklar Software\r\n"
    "Freeware: copy it freely, but do not change it or charge for it.\r\n"
    "For Help: Type \"VOSKLAR\" by itself\r\n";
// What the door prints when it is asked for help (or given no argument):
// the event lines of WWIV 5, which passes door32.sys as %E in DOOR32 mode and
// chain.txt as %1 in STDIO mode.
const std::string help =
    banner +
    "\r\nSyntax : vosklar %E                  \xC4" "From Logon Event or Chain (DOOR32)\xC4\r\n"
    "       : vosklar %1                  \xC4" "The Same In Exec Mode STDIO\xC4\r\n"
    "       : vosklar e/1/temp/chain.txt  \xC4" "From Commandline\xC4\r\n"
    "       : vosklar %E /NOASK           -Doesn't Prompt User To View Stats\xC4\r\n\r\n"
    "\xC4\xCD\xC4 Configurable ANSIS using PipeCodes since version 1.0! \xC4\xCD\xC4\r\n";
const std::string error_tag = "\xC4[##]\xC4 ";
const std::string cls = "\x1b[2J\x1b[1;1H";  // the clear, and the cursor home
const std::string question = "\x1b[1;30;40m\r\nVosklar v1.0 : Would you like to view your stats? ";

// The banner and one error line, as every reported failure prints them.
inline std::string report(const std::string &what)
{
    return banner + "\r\n" + error_tag + what + "\r\n";
}

// The figures of mkbbs's sample caller, BOB #7, with Scroll Lock off, by
// their places on the screen.
using Place = std::pair<int, int>;  // column, row
using Figures = std::map<Place, std::string>;
const Figures sample_figures = {
    {{16, 4}, "BOB #7"},     {{20, 5}, "Bob Smith"}, {{25, 6}, "50"},
    {{58, 6}, "30"},         {{23, 7}, "2"},         {{23, 8}, "123"},
    {{49, 8}, "4"},          {{67, 8}, "5"},         {{26, 9}, "67"},
    {{49, 9}, "8"},          {{20, 10}, "33"},       {{25, 10}, "M"},
    {{22, 11}, "12/20/94"},  {{8, 13}, "The Sysop is Not Here To Bug You"},
    {{28, 14}, "4660"},      {{28, 15}, "12"},       {{24, 16}, "3"},
    {{24, 17}, "<Not Forwarded>"},                   {{15, 18}, "<No Note>"},
};

// UTF-8 length in cells: every character the tests expect is one cell.
inline int cells(const std::string &s)
{
    int n = 0;
    for (unsigned char c : s)
        n += (c & 0xC0) != 0x80;
    return n;
}

// The pause prompt as the door redraws it dim when the caller's key came.
const std::string dim_pause = "\x1b[1;30;40m\xC4PAUSE\xC4";

// A run that passed the ANSI check ends with the attributes reset (SGR 0),
// so that the BBS's next line shows in its own colours.
const std::string attr_reset = "\x1b[0m";

// The door's last bytes on a terminal once the caller passed the ANSI check:
// it asks the caller's terminal for its cursor position (DSR 6).
const std::string end_query = "\x1b[6n";

// The sysop's line on standard error when the door cannot tell the caller's
// line: a chain.txt where no STDIO host made the door a terminal.
const std::string unknown_line =
    "vosklar: chain.txt outside STDIO mode, the caller's line unknown: give %E (door32.sys) in "
    "place of %1, or set Exec Mode (SPAWNOPT[LOGON] for the logon event) to STDIO\n";

}  // namespace e2e

#endif

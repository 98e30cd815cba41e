// pipecheck.cpp - the codes of a pipe template, read with the door's own
// reader (check.h). Colours are followed as the renderer follows them: the
// pipe colours, from grey on black.
#include <string>
#include <vector>

#include "check.h"
#include "figures.h"
#include "pipecode.h"
#include "screen.h"

namespace {

// The ANSI colour index (check.h's names) of a DOS colour 0-15.
int ansi_index(int dos)
{
    static const int order[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    return order[dos & 7] + (dos & 8);
}

const char *name_of(int fig)
{
    for (uint8_t i = 0; i < pipe_name_count; i++)
        if (pipe_names[i].fig == fig)
            return pipe_names[i].name;
    return "?";
}

// The widest value a figure can have: the record field's for the caller's
// figures, the BBS's own text for its names and phone.
int widest(int fig, const door_output &door)
{
    if (fig == FIG_SYSOP)
        return static_cast<int>(door.sysop.size()) + figures[FIG_SYSOP].width;
    if (fig == FIG_NAME)
        return figures[FIG_ALIAS].width - 7;  // without " #32767"
    if (fig == FIG_USERNUM)
        return 5;
    if (fig < FIG_COUNT)
        return figures[fig].width;
    char text[FIGURE_TEXT_SIZE];
    return figure_text(fig, text);
}

struct reader {
    pipe_reader r;
    pipe_code ahead;
    bool held = false;  // ahead was read and not yet taken
    int line = 1;
    bool next(pipe_code &c)
    {
        if (held) {
            held = false;
            c = ahead;
        } else if (!pipe_next(&r, &c)) {
            return false;
        }
        line += c.kind == PC_TEXT && c.c == '\n';
        return true;
    }
};

// The bytes that follow an unknown code's "|", as far as a blank, line end or "|".
std::string unknown_form(reader &in)
{
    std::string form = "|";
    pipe_code c;
    while (form.size() < 16 && in.next(c)) {
        if (c.kind != PC_TEXT || c.c == ' ' || c.c == '\n' || c.c == '|') {
            in.line -= c.kind == PC_TEXT && c.c == '\n';
            in.ahead = c;
            in.held = true;
            break;
        }
        form += static_cast<char>(c.c);
    }
    return form;
}

}  // namespace

std::vector<std::string> check_pipe_codes(const door_output &door)
{
    std::vector<std::string> found;
    reader in;
    if (!pipe_open(&in.r, "VOSKLAR.ANS"))
        return {"cannot read VOSKLAR.ANS"};
    int fg = 7, bg = 0;
    pipe_code c;
    while (in.next(c)) {
        std::string at = "line " + std::to_string(in.line) + ": ";
        if (c.kind == PC_UNKNOWN)
            found.push_back(at + unknown_form(in) +
                            " is no code the door knows: callers see it as it stands");
        if (c.kind == PC_COLOUR)
            (c.c < 16 ? fg : bg) = c.c < 16 ? c.c : c.c - 16;
        if (c.kind != PC_FIGURE)
            continue;
        int most = widest(c.c, door);
        if (c.align != 0 && most > c.width)
            found.push_back(at + name_of(c.c) + " may be " + std::to_string(most) +
                            " characters wide, more than its mask of " +
                            std::to_string(c.width) + ": a longer value is cut");
        if (unreadable(ansi_index(fg), ansi_index(bg)))
            found.push_back(at + name_of(c.c) + " is drawn in " + colour_names[ansi_index(fg)] +
                            " on " + colour_names[ansi_index(bg)] + ", which hides it");
    }
    pipe_close(&in.r);
    return found;
}

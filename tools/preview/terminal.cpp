// terminal.cpp - see terminal.h.
#include "terminal.h"

#include <vterm.h>

#include "cp437.h"

namespace {

// Plays CP437 bytes into libvterm and reads back cells, pen and cursor as 1-based places and 16
// colours. A byte is first classed by the scanner, then sent on as UTF-8 through the cursor saver,
// which keeps ESC[s and ESC[u from libvterm. This table is shared by the terminals and must
// outlive them, as libvterm keeps its address; the user pointer leads to each one's own scroll
// count.
VTermScreenCallbacks callbacks;

// A line scrolled off the top: counted, and not kept.
int count_scroll(int, const VTermScreenCell *, void *user)
{
    ++*static_cast<int *>(user);
    return 1;
}

int colour(const VTermColor &c, bool fg)
{
    if (fg ? VTERM_COLOR_IS_DEFAULT_FG(&c) : VTERM_COLOR_IS_DEFAULT_BG(&c))
        return fg ? 7 : 0;
    if (VTERM_COLOR_IS_INDEXED(&c) && c.indexed.idx < 16)
        return c.indexed.idx;
    return fg ? 7 : 0;  // 256 or 24-bit colours: no DOS terminal shows them
}

}  // namespace

const char *dos_control_name(uint8_t c)
{
    switch (c) {
    case 0x00: return "NUL";
    case 0x07: return "BEL";
    case 0x08: return "BS";
    case 0x09: return "TAB";
    case 0x0A: return "LF";
    case 0x0D: return "CR";
    case 0x1B: return "ESC";
    default: return nullptr;
    }
}

Terminal::Terminal()
{
    vt_ = vterm_new(TERM_ROWS, TERM_COLS);
    vterm_set_utf8(vt_, 1);
    VTermScreen *screen = vterm_obtain_screen(vt_);
    callbacks.sb_pushline = count_scroll;
    // libvterm holds on to the address of scrolled_, so a Terminal must stay where it was built.
    vterm_screen_set_callbacks(screen, &callbacks, &scrolled_);
    vterm_screen_reset(screen, 1);
}

Terminal::~Terminal()
{
    vterm_free(vt_);
}

void Terminal::feed(const std::string &bytes)
{
    for (unsigned char c : bytes)
        feed(c);
}

ansi_kind Terminal::feed(uint8_t c)
{
    ansi_kind kind = ansi_next(scan_, c);
    // Byte 0x0E, classed as a control, has no name above, so its glyph is sent; raw, libvterm
    // would take it as shift-out.
    bool drawn = kind == ANSI_CONTROL && dos_control_name(c) == nullptr;
    std::string decoded;
    utf8(decoded, drawn ? cp437_glyph(c) : cp437_unicode(c));
    vterm_write_saving(vt_, saver_, decoded.data(), decoded.size());
    // Homing waits for the final J, when the erase has already been written and the saver holds
    // nothing back.
    if (kind == ANSI_SEQUENCE && scan_.seq == "\x1b[2J")
        vterm_input_write(vt_, "\x1b[H", 3);  // ANSI.SYS and BBS terminals home the cursor
    return kind;
}

term_cell Terminal::resolve(uint32_t ch, int fg, int bg, bool bold, bool reverse) const
{
    // Bold comes before reverse, so the brightness moves with the colour: bold red on black (1, 0)
    // reversed gives fg 0 on bg 9.
    if (bold && fg < 8)
        fg += 8;
    if (reverse)
        return {ch, bg, fg};
    return {ch, fg, bg};
}

term_cell Terminal::cell(int col, int row) const
{
    VTermScreenCell c;
    VTermPos pos = {row - 1, col - 1};
    vterm_screen_get_cell(vterm_obtain_screen(vt_), pos, &c);
    uint32_t ch = c.chars[0] ? c.chars[0] : ' ';
    return resolve(ch, colour(c.fg, true), colour(c.bg, false), c.attrs.bold, c.attrs.reverse);
}

term_cell Terminal::pen() const
{
    VTermState *state = vterm_obtain_state(vt_);
    VTermValue fg, bg, bold, reverse;
    vterm_state_get_penattr(state, VTERM_ATTR_FOREGROUND, &fg);
    vterm_state_get_penattr(state, VTERM_ATTR_BACKGROUND, &bg);
    vterm_state_get_penattr(state, VTERM_ATTR_BOLD, &bold);
    vterm_state_get_penattr(state, VTERM_ATTR_REVERSE, &reverse);
    return resolve(' ', colour(fg.color, true), colour(bg.color, false), bold.boolean,
                   reverse.boolean);
}

// Stays at 80 after a character lands in the last column, since libvterm wraps only when the next
// one comes.
int Terminal::cursor_col() const
{
    VTermPos pos;
    vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
    return pos.col + 1;
}

int Terminal::cursor_row() const
{
    VTermPos pos;
    vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
    return pos.row + 1;
}

// terminal.h - an 80 x 25 screen as a caller's terminal shows the door's
// bytes: libvterm, fed CP437, with the DOS rules that ESC[2J also homes the
// cursor and that control codes DOS does not act on are drawn as glyphs, and
// ESC[s and ESC[u saving and restoring the cursor's place.
#ifndef VOSKLAR_PREVIEW_TERMINAL_H
#define VOSKLAR_PREVIEW_TERMINAL_H

#include <cstdint>
#include <string>

#include "ansiscan.h"
#include "savecursor.h"

enum { TERM_COLS = 80, TERM_ROWS = 25 };

// The control codes DOS terminals (ANSI.SYS over the BIOS) act on rather
// than draw: NUL, BEL, BS, TAB, LF, CR and ESC; its name, or 0 for any other.
const char *dos_control_name(uint8_t c);

struct term_cell {
    uint32_t ch;  // Unicode; a space when empty
    int fg, bg;   // 0-15 in ANSI order (1 red, 4 blue), bold made bright, reverse applied
};

class Terminal {
public:
    Terminal();
    ~Terminal();
    Terminal(const Terminal &) = delete;
    Terminal &operator=(const Terminal &) = delete;

    void feed(const std::string &bytes);
    ansi_kind feed(uint8_t c);          // one byte; what it was
    term_cell cell(int col, int row) const;  // 1-based
    term_cell pen() const;              // what text written now would get
    int cursor_col() const;             // 1-based
    int cursor_row() const;
    int scrolled() const { return scrolled_; }  // lines pushed off the top
    const std::string &last_sequence() const { return scan_.seq; }  // from its ESC

private:
    term_cell resolve(uint32_t ch, int fg, int bg, bool bold, bool reverse) const;
    VTerm *vt_;
    cursor_saver saver_;
    ansi_scan scan_;
    int scrolled_ = 0;
};

#endif

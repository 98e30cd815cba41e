// savecursor.h - libvterm fed as a caller's terminal takes ESC[s and ESC[u:
// the cursor's place saved and restored, as ANSI.SYS, xterm (without left
// and right margins), PuTTY and BBS terminals do. libvterm itself reads
// ESC[s as setting margins, which homes the cursor, and ignores ESC[u.
#ifndef VOSKLAR_SAVECURSOR_H
#define VOSKLAR_SAVECURSOR_H

#include <vterm.h>

#include <cstddef>
#include <cstdio>
#include <string>

struct cursor_saver {
    std::string held;  // "ESC" or "ESC [" not yet passed on: they may start either
    VTermPos saved = {0, 0};
};

// Writes bytes to vt, doing ESC[s and ESC[u itself.
inline void vterm_write_saving(VTerm *vt, cursor_saver &s, const char *bytes, size_t n)
{
    size_t from = 0;  // bytes[from..i) are still to be written
    for (size_t i = 0; i < n; i++) {
        char c = bytes[i];
        if (s.held.empty() && c != '\x1b')
            continue;
        vterm_input_write(vt, bytes + from, i - from);
        from = i + 1;
        if (c == '\x1b') {
            vterm_input_write(vt, s.held.data(), s.held.size());  // what an ESC cut short
            s.held = "\x1b";
        } else if (s.held == "\x1b" && c == '[') {
            s.held += c;
        } else if (s.held == "\x1b[" && c == 's') {
            vterm_state_get_cursorpos(vterm_obtain_state(vt), &s.saved);
            s.held.clear();
        } else if (s.held == "\x1b[" && c == 'u') {
            char go[24];
            int len = std::snprintf(go, sizeof go, "\x1b[%d;%dH", s.saved.row + 1,
                                    s.saved.col + 1);
            vterm_input_write(vt, go, static_cast<size_t>(len));
            s.held.clear();
        } else {
            s.held += c;
            vterm_input_write(vt, s.held.data(), s.held.size());
            s.held.clear();
        }
    }
    vterm_input_write(vt, bytes + from, n - from);
}

#endif

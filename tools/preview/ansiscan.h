// ansiscan.h - splits the bytes a door sends into text, control codes and
// escape sequences, one byte at a time: ESC [ parameters final (a CSI), or
// ESC and one other byte.
#ifndef VOSKLAR_PREVIEW_ANSISCAN_H
#define VOSKLAR_PREVIEW_ANSISCAN_H

#include <cstdint>
#include <string>

enum ansi_kind {
    ANSI_TEXT,      // a character cell's worth of text
    ANSI_CONTROL,   // a C0 control code (CR, LF, BS, ...) other than ESC
    ANSI_PART,      // inside a sequence not yet complete
    ANSI_SEQUENCE   // the last byte of a sequence, which seq now holds whole
};

struct ansi_scan {
    std::string seq;   // the sequence so far, from its ESC
    int state = 0;     // 0 text, 1 after ESC, 2 inside a CSI
};

inline ansi_kind ansi_next(ansi_scan &s, uint8_t c)
{
    if (c == 0x1B) {  // ESC starts a sequence, even inside another
        s.seq.assign(1, '\x1b');
        s.state = 1;
        return ANSI_PART;
    }
    if (s.state == 0)
        return c < 0x20 || c == 0x7F ? ANSI_CONTROL : ANSI_TEXT;
    s.seq += static_cast<char>(c);
    if (s.state == 1 && c == '[') {
        s.state = 2;
        return ANSI_PART;
    }
    if (s.state == 2 && (c < 0x40 || c > 0x7E))
        return ANSI_PART;
    s.state = 0;
    return ANSI_SEQUENCE;
}

#endif

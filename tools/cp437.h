// cp437.h - code page 437, the DOS character set of BBS art, as Unicode:
// for the programs and tests that show the door's bytes on a terminal
// emulator, as a caller's terminal decodes them (the bytes above ASCII from
// the door's own table, src/screen/codepage.h).
#ifndef VOSKLAR_CP437_H
#define VOSKLAR_CP437_H

#include <cstdint>
#include <string>

#include "codepage.h"  // cp437_high: the bytes above ASCII

// The glyphs of CP437's control codes 0x00 to 0x1F (0x00 a blank) and of
// 0x7F, which a DOS screen draws for them where it does not act on them.
inline constexpr char16_t cp437_low[32] = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9,
    0x2642, 0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7,
    0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};
inline constexpr char16_t cp437_del = 0x2302;

// Appends one character below U+10000 to out as UTF-8.
inline void utf8(std::string &out, uint32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// A byte's character: ASCII below 0x80, the table above.
inline uint32_t cp437_unicode(uint8_t c)
{
    return c < 0x80 ? c : cp437_high[c - 0x80];
}

// A byte's glyph as a DOS screen draws it, control codes included.
inline uint32_t cp437_glyph(uint8_t c)
{
    return c < 0x20 ? cp437_low[c] : c == 0x7F ? cp437_del : cp437_unicode(c);
}

#endif

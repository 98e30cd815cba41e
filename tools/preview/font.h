// font.h - an 8-pixel-wide console font in the PSF 1 format (as Debian's
// console fonts ship, gzipped), its glyphs found by Unicode through the
// font's own table.
#ifndef VOSKLAR_PREVIEW_FONT_H
#define VOSKLAR_PREVIEW_FONT_H

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// The VGA font of the DOS code page, CP437 (Debian's console-data).
#define PREVIEW_FONT "/usr/share/consolefonts/default8x16.psf.gz"

struct font {
    int height = 0;                  // pixel rows of a glyph; each row is one byte, bit 7 leftmost
    std::vector<uint8_t> glyphs;     // glyph n at n * height
    std::map<uint32_t, int> index;   // Unicode character to glyph
};

// 1 when the file is a PSF 1 font with a Unicode table; otherwise 0 and why.
int load_font(const std::string &path, font &f, std::string &error);

// The glyph of a character; a character the font lacks shows as "?".
const uint8_t *font_glyph(const font &f, uint32_t ch);

#endif

// font.h - an 8-pixel-wide console font, PSF 1 or PSF 2, gzipped or not, as
// the distributions ship them; its glyphs found by Unicode through the
// font's own table, or in CP437 order (a VGA font) when it has none.
#ifndef VOSKLAR_PREVIEW_FONT_H
#define VOSKLAR_PREVIEW_FONT_H

#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct font {
    int height = 0;                  // pixel rows of a glyph; each row is one byte, bit 7 leftmost
    std::vector<uint8_t> glyphs;     // glyph n at n * height
    std::map<uint32_t, int> index;   // Unicode character to glyph
};

// Where the distributions keep their console fonts: Debian and Ubuntu (and
// Alpine, Gentoo), Fedora and RHEL, Arch, openSUSE and Void, older RHEL.
extern const std::vector<std::string> font_folders;

// The first console font with the CP437 shapes in folders: each font by name,
// best first, in each folder in turn, gzipped then plain. 1 and its path; or
// 0 and why, every path tried named.
int find_font(const std::vector<std::string> &folders, std::string &path, std::string &error);

// 1 when the file is such a font; otherwise 0 and why.
int load_font(const std::string &path, font &f, std::string &error);

// The glyph of a character; a character the font lacks shows as "?".
const uint8_t *font_glyph(const font &f, uint32_t ch);

#endif

// font.cpp - see font.h.
//
// PSF 1: magic 36 04, a mode byte (bit 0: 512 glyphs, bit 1: a Unicode table
// follows), the glyph height, the glyphs; the table gives per glyph its
// characters as 16-bit values up to FFFF, FFFE starting sequences of
// combining characters, which are skipped.
// PSF 2: magic 72 B5 4A 86, then 32-bit values: version, header size, flags
// (bit 0: a Unicode table follows), glyph count, bytes a glyph, height,
// width; the glyphs after the header; the table as in PSF 1 but in UTF-8,
// FF ending a glyph's entry and FE starting sequences.
#include "font.h"

#include <unistd.h>
#include <zlib.h>

#include "cp437.h"

const std::vector<std::string> font_folders = {
    "/usr/share/consolefonts", "/usr/lib/kbd/consolefonts", "/usr/share/kbd/consolefonts",
    "/lib/kbd/consolefonts",
};

namespace {

// Best first: the VGA font of console-data (Debian, Ubuntu) and of kbd (most
// others), console-setup's VGA font, kbd's Terminus with its box shapes.
const char *const font_names[] = {
    "default8x16.psf", "default8x16.psfu", "Uni2-VGA16.psf", "Lat2-Terminus16.psfu",
};

std::string gunzip(const std::string &path)
{
    std::string data;
    gzFile in = gzopen(path.c_str(), "rb");  // a file not gzipped is read as it is
    if (in == nullptr)
        return data;
    char buf[4096];
    int n;
    while ((n = gzread(in, buf, sizeof buf)) > 0)
        data.append(buf, static_cast<size_t>(n));
    gzclose(in);
    return data;
}

uint32_t le32(const std::string &data, size_t at)
{
    uint32_t v = 0;
    for (int i = 3; i >= 0; i--)
        v = v << 8 | static_cast<uint8_t>(data[at + static_cast<size_t>(i)]);
    return v;
}

// One character of a table at at, moving past it: PSF 1's 16-bit value, or
// PSF 2's UTF-8 sequence (FE and FF stand alone).
uint32_t table_char(const std::string &data, size_t &at, bool utf8)
{
    uint8_t b = static_cast<uint8_t>(data[at++]);
    if (!utf8)
        return b | static_cast<uint32_t>(at < data.size() ? uint8_t(data[at++]) : 0) << 8;
    if (b == 0xFE || b == 0xFF)
        return 0xFF00u | b;
    int more = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    uint32_t v = more ? b & (0x3F >> more) : b;
    for (; more > 0 && at < data.size(); more--)
        v = v << 6 | (static_cast<uint8_t>(data[at++]) & 0x3F);
    return v;
}

void read_table(const std::string &data, size_t at, int count, bool utf8, font &f)
{
    for (int glyph = 0; glyph < count && at < data.size(); glyph++) {
        bool sequence = false;
        while (at < data.size()) {
            uint32_t v = table_char(data, at, utf8);
            if (v == 0xFFFF)
                break;
            if (v == 0xFFFE)
                sequence = true;
            else if (!sequence)
                f.index.emplace(v, glyph);  // the first glyph named for a character wins
        }
    }
}

// A font without a table: a VGA font's glyphs are in CP437 order.
void cp437_order(int count, font &f)
{
    for (int c = 0; c < 256 && c < count; c++) {
        f.index.emplace(cp437_glyph(static_cast<uint8_t>(c)), c);
        f.index.emplace(cp437_unicode(static_cast<uint8_t>(c)), c);
    }
}

}  // namespace

int find_font(const std::vector<std::string> &folders, std::string &path, std::string &error)
{
    std::string tried;
    for (const char *name : font_names)
        for (const std::string &folder : folders)
            for (const char *gz : {".gz", ""}) {
                path = folder + "/" + name + gz;
                if (access(path.c_str(), R_OK) == 0)
                    return 1;
                tried += "\n  " + path;
            }
    error = "no console font found; tried:" + tried +
            "\ninstall console-data (Debian, Ubuntu) or kbd (Fedora, Arch, openSUSE and others), "
            "or give a PSF font with --font FILE";
    return 0;
}

int load_font(const std::string &path, font &f, std::string &error)
{
    std::string data = gunzip(path);
    bool psf2 = data.size() >= 32 && data.compare(0, 4, "\x72\xb5\x4a\x86") == 0;
    bool psf1 = data.size() >= 4 && data.compare(0, 2, "\x36\x04") == 0;
    if (!psf1 && !psf2) {
        error = data.empty() ? "cannot read the font " + path
                             : path + " is not a PSF 1 or PSF 2 console font";
        return 0;
    }
    uint8_t mode = static_cast<uint8_t>(data[2]);
    size_t start = psf2 ? le32(data, 8) : 4;
    uint32_t count = psf2 ? le32(data, 16) : mode & 1 ? 512 : 256;
    uint32_t height = psf2 ? le32(data, 24) : static_cast<uint8_t>(data[3]);
    bool table = psf2 ? (le32(data, 12) & 1) != 0 : (mode & 2) != 0;
    if (psf2 && (le32(data, 28) > 8 || le32(data, 20) != height)) {
        error = path + " is not 8 pixels wide";
        return 0;
    }
    size_t size = static_cast<size_t>(count) * height;
    if (height == 0 || height > 64 || count > 65536 || data.size() < start + size) {
        error = path + " is cut short or not a console font";
        return 0;
    }
    f.height = static_cast<int>(height);
    f.glyphs.assign(data.begin() + static_cast<long>(start),
                    data.begin() + static_cast<long>(start + size));
    if (table)
        read_table(data, start + size, static_cast<int>(count), psf2, f);
    else
        cp437_order(static_cast<int>(count), f);
    return 1;
}

const uint8_t *font_glyph(const font &f, uint32_t ch)
{
    auto it = f.index.find(ch);
    if (it == f.index.end())
        it = f.index.find('?');
    int glyph = it == f.index.end() ? 0 : it->second;
    return f.glyphs.data() + static_cast<size_t>(glyph) * static_cast<size_t>(f.height);
}

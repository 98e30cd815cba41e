// font.cpp - see font.h. PSF 1: magic 36 04, a mode byte (bit 0: 512
// glyphs, bit 1: a Unicode table follows), the glyph height, the glyphs;
// then per glyph its characters as 16-bit values up to FFFF, with FFFE
// starting sequences of combining characters, which are skipped.
#include "font.h"

#include <zlib.h>

namespace {

std::string gunzip(const std::string &path)
{
    std::string data;
    gzFile in = gzopen(path.c_str(), "rb");
    if (in == nullptr)
        return data;
    char buf[4096];
    int n;
    while ((n = gzread(in, buf, sizeof buf)) > 0)
        data.append(buf, static_cast<size_t>(n));
    gzclose(in);
    return data;
}

void read_table(const std::string &data, size_t at, int count, font &f)
{
    for (int glyph = 0; glyph < count && at + 1 < data.size(); glyph++) {
        bool sequence = false;
        for (; at + 1 < data.size(); at += 2) {
            uint32_t v = static_cast<uint8_t>(data[at]) | static_cast<uint8_t>(data[at + 1]) << 8;
            if (v == 0xFFFF)
                break;
            if (v == 0xFFFE)
                sequence = true;
            else if (!sequence)
                f.index.emplace(v, glyph);  // the first glyph named for a character wins
        }
        at += 2;
    }
}

}  // namespace

int load_font(const std::string &path, font &f, std::string &error)
{
    std::string data = gunzip(path);
    if (data.size() < 4) {
        error = "cannot read the font " + path + " (Debian package console-data)";
        return 0;
    }
    uint8_t mode = static_cast<uint8_t>(data[2]);
    int count = mode & 1 ? 512 : 256;
    f.height = static_cast<uint8_t>(data[3]);
    size_t size = static_cast<size_t>(count) * static_cast<size_t>(f.height);
    if (data[0] != '\x36' || data[1] != '\x04' || !(mode & 2) || f.height == 0 ||
        data.size() < 4 + size) {
        error = path + " is not a PSF 1 font with a Unicode table";
        return 0;
    }
    f.glyphs.assign(data.begin() + 4, data.begin() + 4 + static_cast<long>(size));
    read_table(data, 4 + size, count, f);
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

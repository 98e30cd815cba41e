// sauce.h - SAUCE metadata as ANSI editors append it to art, for tests that
// write such templates: the end-of-file mark, an optional comment block and
// the 128-byte record.
#ifndef VOSKLAR_TEST_SAUCE_H
#define VOSKLAR_TEST_SAUCE_H

#include <cstdint>
#include <string>

// The 128-byte record: "SAUCE00", title, author, group, date, the art's size,
// character data of the ANSI type, width and lines, the comment count, flags
// and the font's name.
inline std::string sauce_record(uint8_t comments, uint16_t width = 80, uint32_t art_size = 0)
{
    std::string r = "SAUCE00";
    r += std::string("Statistics screen").append(35 - 17, ' ');
    r += std::string("Ada Q. Sysop").append(20 - 12, ' ');
    r += std::string(20, ' ');
    r += "20261222";
    for (int i = 0; i < 4; i++)
        r += static_cast<char>(art_size >> (8 * i));
    r += '\x01';  // character data
    r += '\x01';  // ANSI
    r += static_cast<char>(width & 0xFF);
    r += static_cast<char>(width >> 8);
    r += std::string("\x19\x00\x00\x00\x00\x00", 6);  // 25 lines; TInfo3, TInfo4
    r += static_cast<char>(comments);
    r += '\x00';  // flags
    r += std::string("IBM VGA").append(22 - 7, '\0');
    return r;
}

// The comment block of n 64-byte lines.
inline std::string sauce_comments(int n)
{
    std::string c = "COMNT";
    for (int i = 0; i < n; i++)
        c += std::string("comment line ").append(64 - 13, ' ');
    return c;
}

// art as an ANSI editor saves it: the mark, n comment lines, the record.
inline std::string with_sauce(const std::string &art, int comments = 0, uint16_t width = 80)
{
    return art + '\x1a' + (comments ? sauce_comments(comments) : "") +
           sauce_record(static_cast<uint8_t>(comments), width, static_cast<uint32_t>(art.size()));
}

#endif

// crlf.h - what the door's text stream makes of bytes, for tests that
// expect its output: each line feed preceded by a carriage return.
#ifndef VOSKLAR_TEST_CRLF_H
#define VOSKLAR_TEST_CRLF_H

#include <string>

inline std::string crlf(const std::string &bytes)
{
    std::string out;
    for (char c : bytes) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

#endif

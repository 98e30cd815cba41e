// fuzz_text.h - what the door's text helpers must give, written plainly, for
// the targets that check the door's output against it.
#ifndef VOSKLAR_FUZZ_TEXT_H
#define VOSKLAR_FUZZ_TEXT_H

#include <cstddef>
#include <string>

#include "crlf.h"

// A text field's value: its bytes up to the first NUL, or the whole field.
inline std::string field_value(const void *field, size_t width)
{
    const char *s = static_cast<const char *>(field);
    size_t n = 0;
    while (n < width && s[n] != 0)
        n++;
    return std::string(s, n);
}

#endif

// case_name.h - names a parameterised test after its case's `name` field,
// every character that gtest refuses in a name turned into "_".
#ifndef VOSKLAR_CASE_NAME_H
#define VOSKLAR_CASE_NAME_H

#include <cctype>
#include <string>

struct CaseName {
    template <class Info>
    std::string operator()(const Info &info) const
    {
        std::string n = info.param.name;
        for (char &c : n)
            if (!isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return n;
    }
};

#endif

// casefile.cpp - the reader of the case files (casefile.h).
#include "casefile.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace {

// Reads a text file of test cases into a list of cases with their steps, and decodes a step's text
// into bytes when a test asks for them. read_cases trims each line, splits it into a word and the
// rest, and adds it to the last case opened. The rest stays plain text until bytes() walks through
// it with quoted, escape and number, which share one index and each move it forward. A fault found
// on the way goes to case_fault, which ends the process, so callers get no error value to check.
std::string trimmed(const std::string &s)
{
    size_t from = s.find_first_not_of(" \t\r");
    if (from == std::string::npos)
        return "";
    return s.substr(from, s.find_last_not_of(" \t\r") - from + 1);
}

int hex_digit(char c)
{
    if (isdigit(static_cast<unsigned char>(c)))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// One escape after the backslash at s[i]; i is left on its last character.
char escape(const std::string &s, size_t &i, const std::string &where)
{
    // A backslash that ends the text gives 0 here, which no case matches, so it ends in the fault
    // below.
    char c = ++i < s.size() ? s[i] : 0;
    switch (c) {
    case 'b': return '\b';
    case 'e': return 27;
    case 'r': return '\r';
    case 'n': return '\n';
    case 't': return '\t';
    case '0': return 0;
    case '\\': return '\\';
    case '"': return '"';
    case '\'': return '\'';
    case 'x': {
        int hi = i + 1 < s.size() ? hex_digit(s[i + 1]) : -1;
        int lo = i + 2 < s.size() ? hex_digit(s[i + 2]) : -1;
        if (hi < 0 || lo < 0)
            case_fault(where, "\\x takes two hex digits");
        // Stops on the second digit, not after it, because the loop in quoted steps on once more.
        // \x41 gives 4 * 16 + 1 = 65.
        i += 2;
        return static_cast<char>(hi * 16 + lo);
    }
    default:
        case_fault(where, std::string("unknown escape \\") + c);
    }
}

// A decimal number at s[i], at most max; i is left after it.
unsigned long number(const std::string &s, size_t &i, unsigned long max, const std::string &where)
{
    size_t from = i;
    unsigned long n = 0;
    // Stopping once n passes max keeps n from overflowing on a long run of digits: with max 255,
    // "99999" stops at 999 and is refused.
    while (i < s.size() && isdigit(static_cast<unsigned char>(s[i])) && n <= max)
        n = n * 10 + (s[i++] - '0');
    if (i == from || n > max)
        case_fault(where, "a number from 0 to " + std::to_string(max) + " was looked for at \"" +
                              s.substr(from) + "\"");
    return n;
}

// A quoted string at s[i], then its "*N" if one follows; i is left after both.
std::string quoted(const std::string &s, size_t &i, const std::string &where)
{
    std::string text;
    char quote = s[i];
    // An escaped quote is used up inside escape, so it does not end the string.
    for (i++; i < s.size() && s[i] != quote; i++)
        text += s[i] == '\\' ? escape(s, i, where) : s[i];
    // The step past the closing quote is part of the test.
    if (i++ >= s.size())
        case_fault(where, "a string without its closing quote");
    if (i >= s.size() || s[i] != '*')
        return text;
    i++;
    std::string repeated;
    // "ab"*3 gives ababab, and *0 gives nothing.
    for (unsigned long n = number(s, i, 1000000, where); n > 0; n--)
        repeated += text;
    return repeated;
}

// One line's word and the rest, at where.
case_step step_of(const std::string &line, const std::string &where)
{
    size_t blank = line.find_first_of(" \t");
    if (blank == std::string::npos)
        return {line, "", where};
    return {line.substr(0, blank), trimmed(line.substr(blank)), where};
}

}  // namespace

void case_fault(const std::string &where, const std::string &why)
{
    std::fprintf(stderr, "%s: %s\n", where.c_str(), why.c_str());
    std::exit(1);
}

std::string case_step::bytes() const
{
    std::string out;
    size_t i = 0;
    while (i < rest.size()) {
        if (rest[i] == ' ' || rest[i] == '\t') {
            i++;
        } else if (rest[i] == '"' || rest[i] == '\'') {
            out += quoted(rest, i, where);
        } else {
            // Any other character lands here too, so a stray letter is a fault.
            out += static_cast<char>(number(rest, i, 255, where));
            while (i < rest.size() && rest[i] == ';')
                out += static_cast<char>(number(rest, ++i, 255, where));
        }
    }
    return out;
}

std::vector<test_case> read_cases(const std::string &path, const std::vector<std::string> &words)
{
    std::ifstream in(path);
    if (!in)
        case_fault(path, "cannot be read");
    // Without a slash, npos + 1 wraps to 0 and the whole path is kept.
    std::string file = path.substr(path.find_last_of('/') + 1);
    std::vector<test_case> cases;
    std::string line;
    for (int number = 1; std::getline(in, line); number++) {
        line = trimmed(line);
        if (line.empty() || line[0] == '#')
            continue;
        bool more = line[0] == '"' || line[0] == '\'';
        if (more && !cases.empty() && !cases.back().steps.empty()) {
            // The added blank is skipped by bytes(), and the step keeps the place of its first
            // line.
            cases.back().steps.back().rest += " " + line;
            continue;
        }
        case_step step = step_of(line, file + ":" + std::to_string(number));
        // CASE is tested before the list, so callers need not put it in words.
        if (step.word == "CASE")
            cases.push_back({step.rest, step.where, {}});
        else if (std::find(words.begin(), words.end(), step.word) == words.end())
            case_fault(step.where, "no step of this file is called " + step.word);
        else if (cases.empty())
            case_fault(step.where, step.word + " before the first CASE");
        else
            cases.back().steps.push_back(step);
    }
    if (cases.empty())
        case_fault(path, "holds no case");
    return cases;
}

bool has_step(const test_case &c, const char *word)
{
    return std::any_of(c.steps.begin(), c.steps.end(),
                       [word](const case_step &s) { return s.word == word; });
}

const case_step &only_step(const test_case &c, const char *word)
{
    const case_step *found = nullptr;
    for (const case_step &s : c.steps) {
        if (s.word != word)
            continue;
        if (found != nullptr)
            case_fault(s.where, std::string("a second ") + word + " in the case");
        // Points into c, so the returned reference lives only as long as the case does.
        found = &s;
    }
    if (found == nullptr)
        case_fault(c.where, std::string("the case has no ") + word);
    return *found;
}

// casefile.h - test cases kept as data: plain lines, each a word in capitals
// and what follows it. "CASE name" opens a case; the lines up to the next
// CASE are its steps, read in order by the test that takes the file. A "#"
// line is a comment. Bytes are written as strings in double or single
// quotes with the escapes \b \e \r \n \t \0 \\ \" \' and \xHH (always two
// hex digits); a string followed by *N is repeated N times, and decimal
// codes joined by ";" are those bytes (0;72, as DOS writes an extended key).
// Pieces side by side run together, and a line that begins with a quote
// goes on with the step above.
#ifndef VOSKLAR_CASEFILE_H
#define VOSKLAR_CASEFILE_H

#include <ostream>
#include <string>
#include <vector>

struct case_step {
    std::string word;   // the step's word, "READ"
    std::string rest;   // the rest of its line, blanks around it dropped
    std::string where;  // "keys.cases:12", for messages

    std::string bytes() const;  // rest read as bytes; a bad one ends the program
};

struct test_case {
    std::string name;              // CASE's rest
    std::string where;             // its CASE line
    std::vector<case_step> steps;  // its lines in order
};

// The cases of a file whose steps use only the words given. A file that
// cannot be read or holds a fault ends the program with the place and why:
// a table must never come out short.
std::vector<test_case> read_cases(const std::string &path, const std::vector<std::string> &words);

// Whether a case has a step with word.
bool has_step(const test_case &c, const char *word);

// A case's one step with word, which it must hold once (or the program ends).
const case_step &only_step(const test_case &c, const char *word);

// A step's text when the test can go no further with it: its place, then why.
[[noreturn]] void case_fault(const std::string &where, const std::string &why);

// gtest names a failing case by its place and name, not by its bytes.
inline void PrintTo(const test_case &c, std::ostream *os) { *os << c.where << " " << c.name; }

#endif

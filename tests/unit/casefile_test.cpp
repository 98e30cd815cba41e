// The reader of the case files: what each way of writing bytes gives, and a
// fault in a file stops the tests with its place rather than lose a case.
#include <gtest/gtest.h>

#include "bbs_fixture.h"
#include "case_name.h"
#include "casefile.h"

namespace {

// Checks the case file reader from three sides: the bytes a step's text turns into, the message
// and exit status at a fault, and the names and places kept for a well-formed file. Two tables
// drive parameterised tests, each row named by its name field. The byte forms are tried on a
// case_step built in memory, while the faults need a real file in the fixture's temporary folder.
struct BytesCase {
    const char *name;
    std::string rest;
    std::string bytes;
};

// gtest finds this by the argument's type, so it must stay in the same namespace as the struct; a
// failure then shows the row's name.
void PrintTo(const BytesCase &c, std::ostream *os) { *os << c.name; }

// Some expected literals are split because "\01" would be one octal escape and "\xFFb" would take
// the b as a hex digit. Those holding a NUL give their length, since a string built from a bare
// pointer ends at the first NUL.
const BytesCase bytes_cases[] = {
    {"plain", "\"abc\"", "abc"},
    {"pieces run together", "\"a\" 'b'  \"c\"", "abc"},
    {"single quotes hold double ones", "'\"<4\"'", "\"<4\""},
    {"escapes", "\"\\b\\e\\r\\n\\t\\\\\\\"\\'\"", "\b\x1b\r\n\t\\\"'"},
    {"NUL then a digit", "\"\\01\"", std::string("\0" "1", 2)},
    {"hex takes two digits", "\"\\xFFb\\x1a\"", "\xFF" "b\x1a"},
    {"repeated", "\"ab\"*3 \"c\"", "abababc"},
    {"repeated none", "\"ab\"*0", ""},
    {"codes", "0;72 \"x\" 27", std::string("\0Hx\x1b", 4)},
    {"empty string", "\"\"", ""},
};

class CaseBytes : public ::testing::TestWithParam<BytesCase> {};

TEST_P(CaseBytes, AreTheBytesWritten)
{
    // The outer parentheses keep the macro from taking the commas inside the braces as separators
    // of its own arguments.
    EXPECT_EQ((case_step{"FILE", GetParam().rest, "t.cases:1"}.bytes()), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(Forms, CaseBytes, ::testing::ValuesIn(bytes_cases), CaseName());

struct FaultCase {
    const char *name;
    std::string file;
    // Matched as a regular expression, so four backslashes in the source stand for one in the
    // message.
    std::string message;  // on standard error, as the program ends
};

void PrintTo(const FaultCase &c, std::ostream *os) { *os << c.name; }

const FaultCase fault_cases[] = {
    {"unknown word", "CASE a\nFILE \"x\"\nFIEL \"y\"\n",
     "t.cases:3: no step of this file is called FIEL"},
    {"step before the first case", "# cases\nFILE \"x\"\n",
     "t.cases:2: FILE before the first CASE"},
    {"no case", "# nothing yet\n", "t.cases: holds no case"},
    {"string not closed", "CASE a\nFILE \"x\n", "t.cases:2: a string without its closing quote"},
    {"unknown escape", "CASE a\nFILE \"\\q\"\n", "t.cases:2: unknown escape \\\\q"},
    {"one hex digit", "CASE a\nFILE \"\\x4\"\n", "t.cases:2: \\\\x takes two hex digits"},
    {"code above a byte", "CASE a\nFILE 0;256\n", "t.cases:2: a number from 0 to 255"},
    {"a bare word", "CASE a\nFILE yes\n",
     "t.cases:2: a number from 0 to 255 was looked for at \"yes\""},
    {"repeat without a count", "CASE a\nFILE \"x\"*\n", "t.cases:2: a number from 0 to 1000000"},
    {"step missing", "CASE a\nSHOWS \"x\"\n", "t.cases:1: the case has no FILE"},
    {"step twice", "CASE a\nFILE \"x\"\nFILE \"y\"\n", "t.cases:3: a second FILE in the case"},
};

// BbsFiles is a gtest Test already, so only the parameter interface is added; TestWithParam would
// bring in a second Test base.
class CaseFaults : public BbsFiles, public ::testing::WithParamInterface<FaultCase> {};

// Reads the file's every case, each step's bytes and its one FILE, as a test would.
void read_all(const std::string &path)
{
    for (const test_case &c : read_cases(path, {"FILE", "SHOWS"})) {
        // The bytes are dropped: the call is made for the faults that decoding a step can end on.
        for (const case_step &s : c.steps)
            s.bytes();
        only_step(c, "FILE");
    }
}

TEST_P(CaseFaults, EndTheProgramWithTheirPlace)
{
    write("t.cases", GetParam().file);
    // The statement runs in a child process, so its exit does not end the test program. Returning
    // normally, another status or another message fails the row.
    EXPECT_EXIT(read_all(dir + "/t.cases"), ::testing::ExitedWithCode(1), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(Files, CaseFaults, ::testing::ValuesIn(fault_cases), CaseName());

using CaseFile = BbsFiles;

TEST_F(CaseFile, ThatCannotBeReadEndsTheProgram)
{
    EXPECT_EXIT(read_cases(dir + "/none.cases", {"FILE"}), ::testing::ExitedWithCode(1),
                "none.cases: cannot be read");
}

TEST_F(CaseFile, StepGoesOnOnALineThatBeginsWithAQuote)
{
    write("t.cases", "# a case\nCASE two lines\nFILE \"ab\"\n     'c'\n\nSHOWS \"x\"\n");
    std::vector<test_case> cases = read_cases(dir + "/t.cases", {"FILE", "SHOWS"});
    ASSERT_EQ(cases.size(), 1u);
    EXPECT_EQ(cases[0].name, "two lines");
    EXPECT_EQ(cases[0].where, "t.cases:2");
    EXPECT_EQ(only_step(cases[0], "FILE").bytes(), "abc");
    EXPECT_EQ(only_step(cases[0], "SHOWS").where, "t.cases:6");
}

}  // namespace

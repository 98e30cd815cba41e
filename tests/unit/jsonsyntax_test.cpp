// config.json's grammar as WWIV 5's parser (cereal over RapidJSON) takes
// it: a table of texts, each with the verdict and, for a fault, its kind
// and the byte it is reported at.
#include <gtest/gtest.h>

#include <string>

#include "bbsfiles.h"

namespace {

// Runs json_syntax over a table of texts and compares its return value with the verdict in the
// row. Where that verdict is JSON_NOT_JSON, it also compares the fault kind and byte offset that
// the call leaves in the shared readers state. The readers fields are therefore preset before each
// call and read only after it. Accepted texts come first in the table, then the refused ones, and
// the two nesting depths 65536 and 65537 pin the limit from both sides.
struct SyntaxCase {
    const char *name;
    std::string text;
    uint8_t verdict;
    // Rows with another verdict leave this and the offset at 0, and the test does not compare
    // them.
    uint8_t fault = 0;  // for JSON_NOT_JSON
    // Counted from 0 in bytes of the text as C++ stores it, after its escapes are resolved. It may
    // equal the length when the text ends too soon: four blanks give 4.
    int32_t at = 0;
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of SyntaxCase. A
// failure then shows the row's name rather than its raw bytes.
void PrintTo(const SyntaxCase &c, std::ostream *os) { *os << c.name; }

// The result is 2 * depth bytes long, with an empty array innermost: nested(2) is "[[]]".
std::string nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// Offsets follow the kind of fault. An unclosed string, array or object is reported at its opening
// byte, so "[{" with the object left open gives 1. A missing comma is reported where the next item
// starts: in CommaMissing the line break is byte 7, the blank 8 and the quote 9. A trailing comma
// is reported at the comma itself.
const SyntaxCase syntax_cases[] = {
    {"EveryKindOfValue",
     " {\"a\": [1, -0, 0.5, 1E+2, 2e-999, true, false, null, {}, [],\n"
     " \"\\\"\\\\\\/\\b\\f\\n\\r\\t\"]}\r\n",
     JSON_USED},
    {"AnyValueAtTheTop", "\"text\"", JSON_USED},
    {"NanAndInfinities", "[NaN, -NaN, Inf, -Inf, Infinity, -Infinity]", JSON_USED},
    {"WordsWithAFractionAndExponent", "[NaN.5, Inf.25e3, Infinitye10]", JSON_USED},
    {"EscapesAndPairs", "[\"\\u00e9\\uD83D\\uDE00\\udc00\"]", JSON_USED},
    {"BytesBeyondAsciiAsTheyAre", "[\"Ad\xC3\xA9la \x82\xFF\"]", JSON_USED},
    {"LargestDouble", "[1.7976931348623157e308, 1.7976931348623158e308]", JSON_USED},
    {"BelowHalfwayInManyDigits", "[0.00017976931348623158079e312]", JSON_USED},
    {"ZeroWithItsFractionsExponent", "[0.0e309]", JSON_USED},
    {"DeepestTheTableHolds", nested(65536), JSON_USED},

    {"Empty", "", JSON_NOT_JSON, FAULT_VALUE, 0},
    {"BlanksOnly", " \t\r\n", JSON_NOT_JSON, FAULT_VALUE, 4},
    {"ByteOrderMark", "\xEF\xBB\xBF{}", JSON_NOT_JSON, FAULT_BOM, 0},
    {"CommaMissing", "{\"a\": 1\n \"b\": 2}", JSON_NOT_JSON, FAULT_COMMA, 9},
    {"CommaMissingInAnArray", "[1 2]", JSON_NOT_JSON, FAULT_COMMA, 3},
    {"TrailingCommaInAnObject", "{\"a\": 1,}", JSON_NOT_JSON, FAULT_TRAILING_COMMA, 7},
    {"TrailingCommaInAnArray", "[1, ]", JSON_NOT_JSON, FAULT_TRAILING_COMMA, 2},
    {"TwoCommas", "[1,,2]", JSON_NOT_JSON, FAULT_EXTRA_COMMA, 3},
    {"CommaFirst", "{,\"a\": 1}", JSON_NOT_JSON, FAULT_EXTRA_COMMA, 1},
    {"ValueMissing", "{\"a\": }", JSON_NOT_JSON, FAULT_VALUE, 6},
    {"NameWithoutQuotes", "{a: 1}", JSON_NOT_JSON, FAULT_NAME, 1},
    {"NumberForName", "{1: 1}", JSON_NOT_JSON, FAULT_NAME, 1},
    {"ColonMissing", "{\"a\" 1}", JSON_NOT_JSON, FAULT_COLON, 5},
    {"BracketOfTheOtherKind", "[1}", JSON_NOT_JSON, FAULT_BRACKET, 2},
    {"LineComment", "{\"a\": 1 // one\n}", JSON_NOT_JSON, FAULT_COMMENT, 8},
    {"BlockCommentFirst", "/* x */ {}", JSON_NOT_JSON, FAULT_COMMENT, 0},
    {"CommentAfterTheEnd", "{} // x", JSON_NOT_JSON, FAULT_COMMENT, 3},
    {"SecondValue", "{} {}", JSON_NOT_JSON, FAULT_AFTER_END, 3},
    {"SingleQuotes", "['a']", JSON_NOT_JSON, FAULT_CHARACTER, 1},
    {"CapitalTrue", "[True]", JSON_NOT_JSON, FAULT_CHARACTER, 1},
    {"WordCutShort", "[nul]", JSON_NOT_JSON, FAULT_CHARACTER, 4},
    {"UnknownEscape", "[\"a\\x\"]", JSON_NOT_JSON, FAULT_ESCAPE, 3},
    {"ShortHexEscape", "[\"\\u12g4\"]", JSON_NOT_JSON, FAULT_ESCAPE, 2},
    {"FirstHalfAlone", "[\"\\ud83d x\"]", JSON_NOT_JSON, FAULT_SURROGATE, 2},
    {"FirstHalfBeforeNoBackslash", "[\"\\ud83dxudc00\"]", JSON_NOT_JSON, FAULT_SURROGATE, 2},
    {"FirstHalfBeforeALetter", "[\"\\ud83d\\u0041\"]", JSON_NOT_JSON, FAULT_SURROGATE, 2},
    {"TabInAString", "[\"a\tb\"]", JSON_NOT_JSON, FAULT_CONTROL, 3},
    {"LineBreakInAString", "{\"a\": \"b\n\"}", JSON_NOT_JSON, FAULT_STRING_LINE, 6},
    {"StringTheFileEndsIn", "[\"abc", JSON_NOT_JSON, FAULT_STRING, 1},
    {"ObjectNeverClosed", "[{\"a\": [1]", JSON_NOT_JSON, FAULT_OBJECT, 1},
    {"ArrayNeverClosed", "{\"a\": [1,", JSON_NOT_JSON, FAULT_ARRAY, 6},
    {"LeadingZero", "[01]", JSON_NOT_JSON, FAULT_NUMBER, 1},
    {"PlusSign", "[+1]", JSON_NOT_JSON, FAULT_CHARACTER, 1},
    {"PointWithoutDigits", "[1.]", JSON_NOT_JSON, FAULT_NUMBER, 3},
    {"PointFirst", "[.5]", JSON_NOT_JSON, FAULT_CHARACTER, 1},
    {"ExponentWithoutDigits", "[1e+]", JSON_NOT_JSON, FAULT_NUMBER, 4},
    {"MinusAlone", "[-]", JSON_NOT_JSON, FAULT_NUMBER, 2},
    {"InfinityCutShort", "[Infini]", JSON_NOT_JSON, FAULT_NUMBER, 1},
    {"PastHalfwayToInfinity", "[1.797693134862315808e308]", JSON_NOT_JSON, FAULT_NUMBER_BIG, 1},
    {"ExponentPastTheRange", "[-1e309]", JSON_NOT_JSON, FAULT_NUMBER_BIG, 1},
    {"ManyDigits", "[1" + std::string(309, '0') + "]", JSON_NOT_JSON, FAULT_NUMBER_BIG, 1},
    {"ZeroPastItsFractionsExponent", "[0e309]", JSON_NOT_JSON, FAULT_NUMBER_BIG, 1},
    {"DeeperThanTheTable", nested(65537), JSON_TOO_BIG},
};

class JsonSyntax : public ::testing::TestWithParam<SyntaxCase> {};

TEST_P(JsonSyntax, TakesWhatWwivTakesAndNamesTheFirstFault)
{
    const SyntaxCase &c = GetParam();
    // No row expects these values, so a fault that json_syntax fails to record cannot pass on what
    // an earlier case left behind.
    readers.json_fault = 0xFF, readers.json_at = -1;
    // The length goes along with the pointer; the longest text, nested(65537), is 131074 bytes and
    // fits int32_t.
    EXPECT_EQ(json_syntax(c.text.data(), static_cast<int32_t>(c.text.size())), c.verdict);
    if (c.verdict == JSON_NOT_JSON) {
        EXPECT_EQ(readers.json_fault, c.fault);
        EXPECT_EQ(readers.json_at, c.at);
    }
}

// gtest takes only letters, digits and underscores in these names and needs each to be unique, so
// a new row's name must keep to that.
INSTANTIATE_TEST_SUITE_P(Texts, JsonSyntax, ::testing::ValuesIn(syntax_cases),
                         [](const auto &info) { return std::string(info.param.name); });

}  // namespace

// The sysop's texts agree with the code: the source of the guides' tables
// (docs/parts/) and every assembled guide give each figure's place and width
// as the figure table has it and each pipe code as the parser reads it, and
// every guide's trouble list explains every report the door can print; the
// README and --help give the command line and exit statuses as the guides do.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "door.h"
#include "fake_platform.h"
#include "figures.h"
#include "pipecode.h"
#include "reports.h"

namespace {

std::vector<std::string> lines_of(const std::string &path)
{
    std::ifstream file(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);)
        lines.push_back(line);
    return lines;
}

// A guide's line as the sysop reads it: the man page's escapes undone.
std::string as_read(std::string line)
{
    static const std::vector<std::pair<std::regex, std::string>> escapes = {
        {std::regex(R"(\\&)"), ""}, {std::regex(R"(\\\(dq)"), "\""},
        {std::regex(R"(\\f[BR])"), ""}, {std::regex(R"(\\e)"), "\\"}};
    for (const auto &e : escapes)
        line = std::regex_replace(line, e.first, e.second);
    return line;
}

// One table of one text: the line its rows follow (a regular expression
// for the line's start) and the cells of a row, as groups.
struct table_form {
    const char *name;
    std::string path;
    std::string head;
    std::regex row;
};

void PrintTo(const table_form &f, std::ostream *os)
{
    *os << f.name;
}

// A case's name: its text's name, with what gtest allows.
template <class T>
std::string case_name(const testing::TestParamInfo<T> &p)
{
    return std::regex_replace(p.param.name, std::regex("[^A-Za-z0-9]"), "_");
}

const std::string parts = SOURCE_DIR "/docs/parts/";
#ifdef GUIDES_DIR
const std::string guides = GUIDES_DIR "/";
#endif

// Figure rows: column, row, widest value.
const std::regex md_figure(R"(^\|.*\| (\d+) \| (\d+) \| (.+) \|$)");
const std::regex text_figure(R"(^  \S.*?  +(\d+) +(\d+) +(\S.*)$)");

std::vector<table_form> figure_tables()
{
    std::vector<table_form> t = {
        {"source", parts + "figures.txt", R"(\| Figure \| Column)", md_figure}};
#ifdef GUIDES_DIR
    t.push_back(
        {"WWIV5-INSTALL.md", guides + "WWIV5-INSTALL.md", R"(\| Figure \| Column)", md_figure});
    t.push_back({"README.TXT", guides + "README.TXT", "  Figure +Column", text_figure});
    t.push_back({"VOSKLAR.DOC", guides + "VOSKLAR.DOC", "  Figure +Column", text_figure});
    t.push_back({"vosklar.1", guides + "vosklar.1", R"(\.It Figure Ta Column)",
                 std::regex(R"(^\.It .* Ta (\d+) Ta (\d+) Ta (.+)$)")});
#endif
    return t;
}

// Pipe-code rows: macro letter (or nothing), name.
const std::regex text_pipe(R"(^  \S.*?  +(?:\|@(\S))? +\|\{([a-z._]+)\}$)");

std::vector<table_form> pipe_tables()
{
    std::vector<table_form> t = {
        {"source", parts + "pipes.txt", R"(\| Figure \| Macro)",
         std::regex(R"(^\|.*\| *(?:`\|@(.)` *)?\| `\|\{([a-z._]+)\}` \|$)")}};
#ifdef GUIDES_DIR
    t.push_back({"WWIV5-INSTALL.md", guides + "WWIV5-INSTALL.md", R"(\| Figure \| Macro)",
                 std::regex(R"(^\|.*\| *(?:`\\\|@(.)` *)?\| `\\\|\{([a-z._]+)\}` \|$)")});
    t.push_back({"README.TXT", guides + "README.TXT", "  Figure +Macro", text_pipe});
    t.push_back({"VOSKLAR.DOC", guides + "VOSKLAR.DOC", "  Figure +Macro", text_pipe});
    t.push_back({"vosklar.1", guides + "vosklar.1", R"(\.It Figure Ta Macro)",
                 std::regex(R"(^\.It .* Ta (?:\|@(.)|) Ta \|\{([a-z._]+)\}$)")});
#endif
    return t;
}

// The rows of the first table after its head line (a rule under the
// header is passed over), each row its groups.
std::vector<std::vector<std::string>> table_rows(const table_form &f)
{
    std::vector<std::vector<std::string>> rows;
    bool in_table = false;
    for (const auto &raw : lines_of(f.path)) {
        std::string line = as_read(raw);
        std::smatch m;
        if (!in_table)
            in_table = std::regex_search(line, std::regex("^" + f.head));
        else if (std::regex_match(line, m, f.row))
            rows.emplace_back(m.begin() + 1, m.end());
        else if (!std::regex_match(line, std::regex(R"(^(\|---.*|  [-\u2500 ]+|\s+\S.*)$)")))
            break;
    }
    return rows;
}

class FigureTable : public testing::TestWithParam<table_form> {};

TEST_P(FigureTable, GivesEveryPlaceAndWidth)
{
    auto rows = table_rows(GetParam());
    ASSERT_EQ(rows.size(), (size_t)FIG_COUNT) << GetParam().path;
    for (int i = 0; i < FIG_COUNT; i++) {
        SCOPED_TRACE(rows[i][2]);
        EXPECT_EQ(std::stoi(rows[i][0]), (int)figures[i].col);
        EXPECT_EQ(std::stoi(rows[i][1]), (int)figures[i].row);
        // The widest value is a figure, or a figure and the quoted text after it.
        std::smatch m;
        int width = -1;
        if (std::regex_match(rows[i][2], m, std::regex(R"x(^(\d+) \+ "([^"]*)"$)x")))
            width = std::stoi(m[1]) + (int)m[2].length();
        else if (std::regex_search(rows[i][2], m, std::regex(R"((\d+)$)")))
            width = std::stoi(m[1]);
        EXPECT_EQ(width, (int)figures[i].width);
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, FigureTable, testing::ValuesIn(figure_tables()),
                         case_name<table_form>);

class PipeCodeTable : public testing::TestWithParam<table_form> {};

TEST_P(PipeCodeTable, GivesEveryMacroAndName)
{
    auto rows = table_rows(GetParam());
    ASSERT_EQ(rows.size(), (size_t)pipe_name_count) << GetParam().path;
    for (int i = 0; i < pipe_name_count; i++) {
        SCOPED_TRACE(pipe_names[i].name);
        EXPECT_EQ(rows[i][0], pipe_names[i].macro ? std::string(1, pipe_names[i].macro) : "");
        EXPECT_EQ(rows[i][1], pipe_names[i].name);
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, PipeCodeTable, testing::ValuesIn(pipe_tables()),
                         case_name<table_form>);

/* ---- The reports ---- */

// A report's words as a guide names them: no line ends, no error tag, and
// nothing from the first value filled in on.
std::string report_words(const char *format)
{
    std::string s = std::regex_replace(format, std::regex("\n"), "");
    if (s.rfind("%s", 0) == 0)
        s.erase(0, 2);
    s = s.substr(0, s.find('%'));
    return std::regex_replace(s, std::regex(" +$"), "");
}

// Every report the door prints: each text of reports.h (a new one there is
// held to the guides at once), and the DOS start-up's own.
std::vector<std::string> reports(bool dos)
{
    std::string code;  // reports.h without its comments and preprocessor lines
    for (auto line : lines_of(SOURCE_DIR "/src/door/reports.h"))
        if (line[0] != '#')
            code += line.substr(0, line.find("//")) + "\n";
    std::vector<std::string> texts;  // adjacent literals are one text, as C++ joins them
    const std::regex literal(R"rx("((?:[^"\\]|\\.)*)")rx");
    size_t last_end = std::string::npos;
    for (std::sregex_iterator m(code.begin(), code.end(), literal), end; m != end; ++m) {
        std::string gap = last_end == std::string::npos ? "x" : code.substr(last_end, m->position() - last_end);
        if (gap.find_first_not_of(" \n") == std::string::npos)
            texts.back() += (*m)[1].str();
        else
            texts.push_back((*m)[1].str());
        last_end = m->position() + m->length();
    }
    std::vector<std::string> words;
    for (std::string text : texts) {
        text = std::regex_replace(text, std::regex(R"(\\n)"), "\n");
        text = std::regex_replace(text, std::regex(R"(\\(.))"), "$1");
        words.push_back(report_words(text.c_str()));
    }
    if (dos)
        for (const auto &line : lines_of(SOURCE_DIR "/src/platform/dos/start.S")) {
            std::smatch m;
            if (std::regex_search(line, m, std::regex(R"rx(\.ascii\s+"([^"\\]+)\\r\\n\$")rx")))
                words.push_back(m[1]);
        }
    return words;
}

// A guide, what starts a term of its trouble list, and the file of the one
// system's layer it is for (0: a guide for every system).
struct trouble_list {
    const char *name;
    const char *term;
    const char *layer = 0;
};

void PrintTo(const trouble_list &t, std::ostream *os)
{
    *os << t.name;
}

class TroubleList : public testing::TestWithParam<trouble_list> {};

TEST_P(TroubleList, ExplainsEveryReport)
{
#ifdef GUIDES_DIR
    const trouble_list &t = GetParam();
    std::vector<std::string> lines;
    for (const auto &raw : lines_of(guides + t.name))
        lines.push_back(as_read(raw));
    ASSERT_FALSE(lines.empty()) << guides + t.name;
    for (const auto &words : reports(std::string(t.name) == "VOSKLAR.DOC")) {
        bool found = false;
        for (const auto &line : lines)
            found = found || line.rfind(t.term + words, 0) == 0;
        EXPECT_TRUE(found) << t.name << "'s trouble list does not explain \"" << words << "\"";
    }
#else
    GTEST_SKIP() << "the guides are assembled only where Python is";
#endif
}

// The reasons --check gives for a file that did not open, read from the
// table of diagnose.cpp: one a row, after the name of its code; only those
// whose code the layer's file names, when one is given.
std::vector<std::string> file_reasons(const char *layer = 0)
{
    std::string code;
    if (layer != 0)
        for (const auto &line : lines_of(std::string(SOURCE_DIR "/") + layer))
            code += line + "\n";
    std::vector<std::string> reasons;
    const std::regex row(R"rx(^\s*/\* (PL_[A-Z_]+) +\*/ "([^"]+)",$)rx");
    for (const auto &line : lines_of(SOURCE_DIR "/src/door/diagnose.cpp")) {
        std::smatch m;
        if (std::regex_match(line, m, row) &&
            (layer == 0 || std::regex_search(code, std::regex("\\b" + m[1].str() + "\\b"))))
            reasons.push_back(m[2]);
    }
    return reasons;
}

TEST_P(TroubleList, NamesEveryReasonAFileDidNotOpen)
{
#ifdef GUIDES_DIR
    const trouble_list &t = GetParam();
    std::string text;  // the guide as one line: a quote may wrap
    for (const auto &raw : lines_of(guides + t.name))
        text += as_read(raw) + " ";
    text = std::regex_replace(text, std::regex(R"(\s+)"), " ");
    const auto reasons = file_reasons(t.layer);
    ASSERT_FALSE(reasons.empty());
    for (const auto &reason : reasons)  // "reason", or "PART: reason"
        EXPECT_NE(text.find(reason + "\""), std::string::npos)
            << t.name << " does not explain \"" << reason << "\"";
    for (const auto &reason : file_reasons())  // and none its system never gives
        EXPECT_TRUE(std::find(reasons.begin(), reasons.end(), reason) != reasons.end() ||
                    text.find(reason + "\"") == std::string::npos)
            << t.name << " explains \"" << reason << "\", which its system never gives";
#else
    GTEST_SKIP() << "the guides are assembled only where Python is";
#endif
}

const trouble_list trouble_lists[] = {
    {"WWIV5-INSTALL.md", "- **", "src/platform/posix/files.cpp"},
    {"README.TXT", "  ", "src/platform/win32/files.cpp"},
    {"VOSKLAR.DOC", "  "},
    {"vosklar.1", ".It ", "src/platform/posix/files.cpp"}};

INSTANTIATE_TEST_SUITE_P(Guides, TroubleList, testing::ValuesIn(trouble_lists),
                         case_name<trouble_list>);

// The texts read from reports.h are those the door prints.
TEST(Reports, AreReadAsTheDoorPrintsThem)
{
    EXPECT_EQ(report_words("\n%sCan't Read From %s\n"), "Can't Read From");
    std::vector<std::string> printed = {report_words(check_usage)};
    for (const char *format : stop_reports)
        if (format != 0)
            printed.push_back(report_words(format));
    const auto read = reports(true);
    for (const auto &words : printed)
        EXPECT_NE(std::find(read.begin(), read.end(), words), read.end()) << words;
    EXPECT_EQ(read.back(), "Not enough memory");
}

/* ---- The command line and exit statuses, told again ---- */

// A status's words as they are compared: no backticks, no aside in
// parentheses, single spaces.
std::string status_words(std::string s)
{
    s = std::regex_replace(s, std::regex("`"), "");
    s = std::regex_replace(s, std::regex(R"(\s*\([^()]*\))"), "");
    s = std::regex_replace(s, std::regex(R"(\s+)"), " ");
    return std::regex_replace(s, std::regex(R"(^ | $)"), "");
}

// What a text says of the command line: its forms, each status's words (a
// status given per system may have several) and the sentence on --check's.
struct command_text {
    std::vector<std::string> forms;
    std::vector<std::pair<int, std::string>> statuses;
    std::string after_check;
};

// The guides' source, and the statuses that are the DOS door's alone.
command_text guides_command_line(std::vector<int> *dos_only)
{
    command_text t;
    for (const auto &line : lines_of(parts + "command-line.txt"))
        if (line.rfind("    {{door}} ", 0) == 0)
            t.forms.push_back("vosklar " + line.substr(13));
    bool dos = false;
    std::string text;
    std::vector<int> elsewhere;  // statuses given for another system too
    for (const auto &line : lines_of(parts + "exit-status.txt")) {
        std::smatch m;
        if (line.rfind("@only", 0) == 0)
            dos = line == "@only dos";
        else if (std::regex_match(line, m, std::regex(R"(^\| (\d+) \| (.*) \|$)"))) {
            t.statuses.emplace_back(std::stoi(m[1]), status_words(m[2]));
            (dos ? dos_only : &elsewhere)->push_back(std::stoi(m[1]));
        } else
            text += line + " ";
    }
    for (int status : elsewhere)
        dos_only->erase(std::remove(dos_only->begin(), dos_only->end(), status), dos_only->end());
    std::smatch m;
    if (std::regex_search(text, m, std::regex(R"(After `--check`: .*?\.(?= ))")))
        t.after_check = status_words(m[0]);
    return t;
}

// The README's section "Command line and exit status".
command_text readme_command_line()
{
    command_text t;
    bool in_section = false;
    for (const auto &line : lines_of(SOURCE_DIR "/README.md")) {
        std::smatch m;
        if (line.rfind("## ", 0) == 0)
            in_section = line == "## Command line and exit status";
        else if (in_section && line.rfind("    vosklar ", 0) == 0)
            t.forms.push_back(std::regex_replace(line.substr(4), std::regex(R"( *(#.*)?$)"), ""));
        else if (in_section && std::regex_match(line, m, std::regex(R"(^\| (\d+) \| (.*) \|$)")))
            t.statuses.emplace_back(std::stoi(m[1]), status_words(m[2]));
    }
    return t;
}

// The usage --help prints (its line ends aside): its forms, then the exit statuses, "  N  words"
// and indented lines after them, then the sentence on --check's.
command_text usage_command_line()
{
    fake::reset();
    shell_usage();
    out_flush();
    command_text t;
    std::string rest = std::regex_replace(fake::out(), std::regex("\r"), "");
    std::smatch m;
    for (; std::regex_search(rest, m, std::regex(R"(^(?:Usage:|      ) (vosklar .*)\n)"));
         rest = m.suffix())
        t.forms.push_back(m[1]);
    if (std::regex_search(rest, m, std::regex(R"(Exit status:\n((?:  .*\n)+))"))) {
        std::string rows = m[1];
        for (std::smatch r; std::regex_search(rows, r, std::regex(R"(^  (\d+)  (.*\n(?:     .*\n)*))"));
             rows = r.suffix())
            t.statuses.emplace_back(std::stoi(r[1]), status_words(r[2]));
        rest = m.suffix();
    }
    if (std::regex_search(rest, m, std::regex(R"(^After --check: [^.]*\.)")))
        t.after_check = status_words(m[0]);
    return t;
}

// A text that tells the command line again, and whether it tells the DOS
// door's statuses too.
struct command_source {
    const char *name;
    command_text (*read)();
    bool dos;
};

void PrintTo(const command_source &c, std::ostream *os)
{
    *os << c.name;
}

class CommandLineText : public testing::TestWithParam<command_source> {};

TEST_P(CommandLineText, GivesTheGuidesFormsAndStatuses)
{
    std::vector<int> dos_only;
    const command_text want = guides_command_line(&dos_only);
    ASSERT_FALSE(want.forms.empty());
    ASSERT_FALSE(want.statuses.empty());
    const command_text got = GetParam().read();
    EXPECT_EQ(got.forms, want.forms);
    std::vector<int> told, to_tell;
    for (const auto &status : got.statuses) {
        told.push_back(status.first);
        EXPECT_NE(std::find(want.statuses.begin(), want.statuses.end(), status),
                  want.statuses.end())
            << "status " << status.first << ": \"" << status.second << "\" is none of the guides'";
    }
    for (const auto &status : want.statuses)
        if ((GetParam().dos || std::count(dos_only.begin(), dos_only.end(), status.first) == 0) &&
            std::count(to_tell.begin(), to_tell.end(), status.first) == 0)
            to_tell.push_back(status.first);
    EXPECT_EQ(told, to_tell);
    if (!got.after_check.empty() || std::string(GetParam().name) == "--help") {
        EXPECT_EQ(got.after_check, want.after_check);
    }
}

const command_source command_sources[] = {{"README.md", readme_command_line, true},
                                          {"--help", usage_command_line, false}};

INSTANTIATE_TEST_SUITE_P(Texts, CommandLineText, testing::ValuesIn(command_sources),
                         case_name<command_source>);

}  // namespace

// The README's and the sysop's manual's tables of figure places are the
// figure table itself: a sysop who draws a template from either gets the
// places the overlay prints at.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "figures.h"
#include "pipecode.h"

namespace {

// The rows of the table that follows the line starting with head in a file
// of the source tree, each row matched by cells: its groups, in order.
std::vector<std::vector<std::string>> table_rows(const char *path, const std::string &head,
                                                 const std::regex &cells)
{
    std::ifstream file(std::string(SOURCE_DIR "/") + path);
    std::string line;
    bool in_table = false;
    std::vector<std::vector<std::string>> rows;
    while (std::getline(file, line)) {
        if (line.rfind(head, 0) == 0) {
            in_table = true;
            continue;
        }
        std::smatch m;
        if (in_table && std::regex_match(line, m, cells))
            rows.emplace_back(m.begin() + 1, m.end());
        else if (in_table && line.rfind("|---", 0) != 0 && line.rfind("  \u2500", 0) != 0)
            break;
    }
    return rows;
}

struct row {
    int col, row;
    std::string widest;
};

// Rows of cells (column, row, widest value).
std::vector<row> place_rows(const char *path, const std::string &head, const std::regex &cells)
{
    std::vector<row> rows;
    for (const auto &r : table_rows(path, head, cells))
        rows.push_back({std::stoi(r[0]), std::stoi(r[1]), r[2]});
    return rows;
}

void expect_figure_places(const std::vector<row> &rows)
{
    ASSERT_EQ(rows.size(), (size_t)FIG_COUNT);
    for (int i = 0; i < FIG_COUNT; i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].col, figures[i].col);
        EXPECT_EQ(rows[i].row, figures[i].row);
        // The widest value is written as a figure, or as a sum ending in one.
        std::smatch m;
        int width = 0;
        if (std::regex_search(rows[i].widest, m, std::regex(R"(^(\d+) \+ " #32767"$)")))
            width = std::stoi(m[1]) + 7;
        else if (std::regex_search(rows[i].widest, m, std::regex(R"((\d+)$)")))
            width = std::stoi(m[1]);
        EXPECT_EQ(width, figures[i].width) << rows[i].widest;
    }
}

TEST(FigureTable, ReadmeGivesEveryPlaceAndWidth)
{
    expect_figure_places(place_rows("README.md", "| Figure | Column | Row |",
                                    std::regex(R"(^\|.*\| (\d+) \| (\d+) \| (.+) \|$)")));
}

TEST(FigureTable, ManualGivesEveryPlaceAndWidth)
{
    expect_figure_places(place_rows("docs/manual.txt", "  Figure ",
                                    std::regex(R"(^  \S.*?  +(\d+) +(\d+)  (\S.*)$)")));
}

/* ---- The pipe codes ---- */

// Rows of cells (macro letter, "" for none; name).
void expect_pipe_names(const std::vector<std::vector<std::string>> &rows)
{
    ASSERT_EQ(rows.size(), (size_t)pipe_name_count);
    for (int i = 0; i < pipe_name_count; i++) {
        SCOPED_TRACE(pipe_names[i].name);
        EXPECT_EQ(rows[i][0], pipe_names[i].macro ? std::string(1, pipe_names[i].macro) : "");
        EXPECT_EQ(rows[i][1], pipe_names[i].name);
    }
}

TEST(PipeCodeTable, ReadmeGivesEveryMacroAndName)
{
    expect_pipe_names(table_rows("README.md", "| Figure | Macro | Expression |",
                                std::regex(R"(^\|.*\| (?:`\\\|@(.)` )?\| `\\\|\{([a-z._]+)\}` \|$)")));
}

TEST(PipeCodeTable, ManualGivesEveryMacroAndName)
{
    expect_pipe_names(table_rows("docs/manual.txt", "  Figure                          Macro",
                                std::regex(R"(^  \S.*?  +(?:\|@(\S))? +\|\{([a-z._]+)\}$)")));
}

}  // namespace

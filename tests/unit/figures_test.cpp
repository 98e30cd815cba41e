// The README's and the sysop's manual's tables of figure places are the
// figure table itself: a sysop who draws a template from either gets the
// places the overlay prints at.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "figures.h"

namespace {

struct row {
    int col, row;
    std::string widest;
};

// The rows of the table that follows the line starting with head in a file
// of the source tree, each row matched by cells (column, row, widest value).
std::vector<row> table_rows(const char *path, const std::string &head, const std::regex &cells)
{
    std::ifstream file(std::string(SOURCE_DIR "/") + path);
    std::string line;
    bool in_table = false;
    std::vector<row> rows;
    while (std::getline(file, line)) {
        if (line.rfind(head, 0) == 0) {
            in_table = true;
            continue;
        }
        std::smatch m;
        if (in_table && std::regex_match(line, m, cells))
            rows.push_back({std::stoi(m[1]), std::stoi(m[2]), m[3]});
        else if (in_table && line.rfind("|---", 0) != 0 && line.rfind("  \u2500", 0) != 0)
            break;
    }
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
    expect_figure_places(table_rows("README.md", "| Figure | Column | Row |",
                                    std::regex(R"(^\|.*\| (\d+) \| (\d+) \| (.+) \|$)")));
}

TEST(FigureTable, ManualGivesEveryPlaceAndWidth)
{
    expect_figure_places(table_rows("docs/manual.txt", "  Figure ",
                                    std::regex(R"(^  \S.*?  +(\d+) +(\d+)  (\S.*)$)")));
}

}  // namespace

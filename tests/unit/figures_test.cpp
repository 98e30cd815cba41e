// The README's table of figure places is the figure table itself: a sysop
// who draws a template from the README gets the places the overlay prints at.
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

std::vector<row> readme_rows()
{
    std::ifstream readme(SOURCE_DIR "/README.md");
    std::string line;
    bool in_table = false;
    std::vector<row> rows;
    const std::regex cells(R"(^\|.*\| (\d+) \| (\d+) \| (.+) \|$)");
    while (std::getline(readme, line)) {
        if (line.rfind("| Figure | Column | Row |", 0) == 0) {
            in_table = true;
            continue;
        }
        std::smatch m;
        if (in_table && std::regex_match(line, m, cells))
            rows.push_back({std::stoi(m[1]), std::stoi(m[2]), m[3]});
        else if (in_table && line.rfind("|---", 0) != 0)
            break;
    }
    return rows;
}

TEST(FigureTable, ReadmeGivesEveryPlaceAndWidth)
{
    std::vector<row> rows = readme_rows();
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

}  // namespace

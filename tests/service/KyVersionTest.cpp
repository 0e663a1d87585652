/*
 * Pins down the text getVersionInfo returns. One test splits it with linesOf and checks it line by
 * line, while the other compares the raw start and end, then calls the function again and expects
 * identical text.
 */
#include "service/KyVersion.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

TEST(KyVersion, BannerHasItsNineLines)
{
    const std::string banner = getVersionInfo();
    // std::getline gives the same lines whether or not the last one is terminated, so the closing
    // line feed is checked here. Together with the count of nine, this fixes the number of line
    // feeds at nine.
    ASSERT_EQ(banner.back(), '\n');
    const std::vector<std::string> lines = linesOf(banner);
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[0], "");
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2], "Velmora Solver");
    EXPECT_FALSE(lines[3].empty());
    EXPECT_FALSE(lines[4].empty());
    EXPECT_EQ(lines[5], "Ky Version: 2.3.5");
    // Month abbreviation, day right-aligned in two places, year.
    EXPECT_TRUE(std::regex_match(
        lines[6], std::regex("Build Date: (Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) "
                             "[ 123][0-9] [0-9]{4}")))
        << lines[6];
    EXPECT_EQ(lines[7], "SVN Version: 4177");
    EXPECT_EQ(lines[8], "");
}

TEST(KyVersion, BannerStartsAndEndsWithTwoLineFeeds)
{
    const std::string banner = getVersionInfo();
    EXPECT_EQ(banner.rfind("\n\nVelmora Solver\n", 0), 0u);
    const std::string ending = "SVN Version: 4177\n\n";
    // Without this check a shorter banner would make the unsigned subtraction below wrap around.
    ASSERT_GE(banner.size(), ending.size());
    EXPECT_EQ(banner.substr(banner.size() - ending.size()), ending);
    EXPECT_EQ(getVersionInfo(), banner);
}

} // namespace

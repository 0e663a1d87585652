/*
 * Checks the banner returned by getVersionInfo: its nine lines, their wording and the blank lines
 * around them. The build date is checked by its shape only, while the version and revision are
 * literals here and must change together with the banner.
 */
#include "foundation/KyVersion.h"

#include <gtest/gtest.h>

#include <cctype>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A final line feed adds no extra line: "a\n\n" gives "a" and "".
std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

// "Mmm dd yyyy": month abbreviation, day right-aligned in two places, year.
bool isBuildDate(const std::string& date)
{
    // The fixed positions read below exist only at this length.
    if (date.size() != 11)
        return false;
    const std::string months = "JanFebMarAprMayJunJulAugSepOctNovDec";
    // A hit must start at a multiple of 3; "anF" is found at 1 and refused.
    const std::size_t month = months.find(date.substr(0, 3));
    auto digit = [&date](std::size_t k) { return std::isdigit(static_cast<unsigned char>(date[k])) != 0; };
    return month != std::string::npos && month % 3 == 0 && date[3] == ' ' &&
           (date[4] == ' ' || (date[4] >= '1' && date[4] <= '3')) && digit(5) && date[6] == ' ' &&
           digit(7) && digit(8) && digit(9) && digit(10);
}

TEST(KyVersion, BannerHasItsNineLines)
{
    const std::string banner = getVersionInfo();
    ASSERT_EQ(banner.back(), '\n');
    const std::vector<std::string> lines = linesOf(banner);
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[0], "");
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2], "Velmora Solver");
    EXPECT_FALSE(lines[3].empty());
    EXPECT_FALSE(lines[4].empty());
    EXPECT_EQ(lines[5], "Ky Version: 2.3.5");
    // The prefix is 12 characters long, so substr(12) needs this to hold.
    ASSERT_EQ(lines[6].rfind("Build Date: ", 0), 0u) << lines[6];
    EXPECT_TRUE(isBuildDate(lines[6].substr(12))) << lines[6];
    EXPECT_EQ(lines[7], "SVN Version: 4177");
    EXPECT_EQ(lines[8], "");
}

TEST(KyVersion, BannerStartsAndEndsWithTwoLineFeeds)
{
    const std::string banner = getVersionInfo();
    EXPECT_EQ(banner.rfind("\n\nVelmora Solver\n", 0), 0u);
    const std::string ending = "SVN Version: 4177\n\n";
    // The sizes are unsigned, and the subtraction below would wrap for a shorter banner.
    ASSERT_GE(banner.size(), ending.size());
    EXPECT_EQ(banner.substr(banner.size() - ending.size()), ending);
    EXPECT_EQ(getVersionInfo(), banner);
}

} // namespace

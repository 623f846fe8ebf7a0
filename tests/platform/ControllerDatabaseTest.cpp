// Which lines of a controller database reach SDL.
#include "platform/ControllerDatabase.h"

#include <gtest/gtest.h>
#include <sstream>

namespace {

const std::string guid = "030000005e0400008e02000010010000";

TEST(ControllerDatabase, SkipsCommentsOtherPlatformsLongLinesAndCountsWhatIsCutUpToItsBound)
{
    std::ostringstream text;
    // Neither the comment, the blank line nor the line for another platform leaves an entry or
    // adds to any count.
    text << "# comment\n\n" << guid << ",Mac,a:b0,platform:Mac OS X,\r\n" << guid << ",Any,a:b0,\n";
    // A line past maxMappingLineLength counts as malformed: it and the maxControllerMappings + 2
    // Bad lines give the expected malformed count of maxControllerMappings + 3.
    text << guid << ",Long,a:b0," << std::string(platform::maxMappingLineLength, 'x') << "\n";
    // The Any line and the maxControllerMappings + 2 Pad lines make maxControllerMappings + 3
    // valid lines, so 3 find no room and count as over the limit.
    for (std::size_t i = 0; i < platform::maxControllerMappings + 2; ++i)
        text << guid << ",Pad,a:b1,platform:Linux,\n" << guid << ",Bad,a:b999999,platform:Linux,\n";
    // The newlines alone fill maxControllerDatabaseBytes, so reading stops before the Past line
    // and the result is marked as cut.
    text << std::string(platform::maxControllerDatabaseBytes, '\n') << guid << ",Past,a:b0,\n"; // not read
    std::istringstream in(text.str());
    const platform::ControllerMappings mappings = platform::readControllerMappings(in, "Linux");
    ASSERT_EQ(mappings.lines.size(), platform::maxControllerMappings);
    // The Any line has no platform field, so it is kept for Linux and comes first.
    EXPECT_EQ(mappings.lines[0], guid + ",Any,a:b0,");
    EXPECT_EQ(mappings.overLimitCount, 3u);
    EXPECT_EQ(mappings.malformedCount, platform::maxControllerMappings + 3);
    EXPECT_TRUE(mappings.isCut);
}

// A file saved on Windows may end in a carriage return without its line feed.
TEST(ControllerDatabase, TakesALastLineEndingInACarriageReturn)
{
    // No line feed follows the carriage return, so the end of input must close the line and the
    // carriage return must still be dropped.
    std::istringstream in(guid + ",Last,a:b0,\r");
    const platform::ControllerMappings mappings = platform::readControllerMappings(in, "Linux");
    EXPECT_EQ(mappings.lines, std::vector<std::string>{guid + ",Last,a:b0,"});
    EXPECT_EQ(mappings.malformedCount, 0u);
}

} // namespace

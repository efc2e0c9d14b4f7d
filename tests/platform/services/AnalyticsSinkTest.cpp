// The JSON-lines analytics sink: one parseable line per event with the frame and time it was
// recorded at, appended to what the file held, and never a failure for the caller.

#include "platform/services/JsonLinesAnalyticsSink.h"

#include "platform/engine/core/World.h"
#include "platform/services/TempDirectory.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

namespace overmatch {
namespace {

using test::TempDirectory;

std::vector<nlohmann::json> ReadLines(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::vector<nlohmann::json> lines;
    // A line that is not valid JSON makes the parser throw and fails the test, so reading the file
    // back is itself the check that each line parses. A missing file gives an empty list.
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

class AnalyticsSinkTest : public ::testing::Test {
protected:
    TempDirectory dir;
    World world;
    // Declared after the directory because members are initialised in that order and the path is
    // built from it.
    std::filesystem::path path = dir / "events.jsonl";
};

TEST_F(AnalyticsSinkTest, WritesOneLinePerEventWithItsFrameAndTime) {
    JsonLinesAnalyticsSink sink(path, world);
    ASSERT_TRUE(sink.isOpen());
    world.Step(3);
    sink.Record("Game_Start");
    // Stops game time but not frames: the next three still count, so the second event carries
    // frame 6.
    world.SetTimeScale(0.0f);
    world.Step(3);
    sink.Record("Level_Fail_Two12");

    auto lines = ReadLines(path);
    ASSERT_EQ(lines.size(), 2u);
    // Event, frame and time, and nothing else.
    EXPECT_EQ(lines[0].size(), 3u);
    EXPECT_EQ(lines[0]["event"], "Game_Start");
    EXPECT_EQ(lines[0]["frame"], 3);
    // A frame lasts 1/60 s, so three make 0.05 s.
    EXPECT_DOUBLE_EQ(lines[0]["time"].get<double>(), 3.0 / 60.0);
    EXPECT_EQ(lines[1]["event"], "Level_Fail_Two12");
    EXPECT_EQ(lines[1]["frame"], 6);
    // Pausing stops game time, not the clock the events are stamped with.
    EXPECT_DOUBLE_EQ(lines[1]["time"].get<double>(), 6.0 / 60.0);
}

TEST_F(AnalyticsSinkTest, EachLineIsOnDiskAsSoonAsItIsRecordedAndLaterRunsAppend) {
    {
        JsonLinesAnalyticsSink first(path, world);
        first.Record("Game_Start");
        // Read while the sink is still open, so a line held back in a buffer until closing would
        // be missed here.
        EXPECT_EQ(ReadLines(path).size(), 1u);
    }
    // The first sink is closed by the end of its block; the second opens the same file and must
    // keep the line in it.
    JsonLinesAnalyticsSink second(path, world);
    second.Record("PvP_Stars");
    auto lines = ReadLines(path);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["event"], "Game_Start");
    EXPECT_EQ(lines[1]["event"], "PvP_Stars");
}

TEST_F(AnalyticsSinkTest, ANameThatIsNotUtf8StillGivesAParseableLine) {
    JsonLinesAnalyticsSink sink(path, world);
    // These two bytes never occur in UTF-8, and the JSON library by default throws when it writes
    // such a string.
    sink.Record("CustomAds_\xff\xfe");
    auto lines = ReadLines(path);
    ASSERT_EQ(lines.size(), 1u);
    // Only the beginning is compared, which leaves open what the bad bytes turn into.
    EXPECT_EQ(lines[0]["event"].get<std::string>().rfind("CustomAds_", 0), 0u);
}

TEST_F(AnalyticsSinkTest, AFileThatCannotBeOpenedIsLoggedAndEventsAreDropped) {
    JsonLinesAnalyticsSink sink(dir / "missing" / "dir" / "events.jsonl", world);
    EXPECT_FALSE(sink.isOpen());
    EXPECT_TRUE(world.log().Contains("analytics: cannot open"));
    // Must return quietly and must not create the missing directories either.
    sink.Record("Game_Start");
    EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
}

}  // namespace
}  // namespace overmatch

#include "tools/json_paths.h"
#include "tools/runner_fixture.h"

#include <gtest/gtest.h>

using namespace runnertest;

namespace {

// The text of the first leaf at this path, "" when there is none.
std::string Leaf(const JsonLeaves& leaves, const std::string& path, size_t skip = 0)
{
    for (const auto& [p, value] : leaves) {
        if (p == path && skip-- == 0) {
            return value;
        }
    }
    return "";
}

} // namespace

// One line per frame from frame 0 (the loading screen); each call names its
// operation and picture and carries its own arguments and the draw state.
TEST(RunnerDraws, OneLinePerFrameWithEveryCall)
{
    testfiles::TempFolder dir;
    MakeGameFolder(dir.path);
    RunnerOptions options;
    options.drawsFile = (dir.path / "d.jsonl").string();
    ASSERT_EQ(RunGame(dir.path, 2, dir.path / "t.jsonl", options), 0);
    const auto lines = TraceLines(dir.path / "d.jsonl");
    ASSERT_EQ(lines.size(), 3u);

    EXPECT_EQ(lines[0], "{\"frame\":0,\"draws\":["
                        "{\"op\":\"DrawBox\",\"picture\":\"-\",\"x1\":20,\"y1\":20,\"x2\":620,"
                        "\"y2\":460,\"color\":831,\"fill\":0,\"blend\":0,\"opacity\":255,"
                        "\"bright\":[255,255,255]},"
                        "{\"op\":\"DrawString\",\"picture\":\"-\",\"x\":270,\"y\":390,"
                        "\"text\":\"now loading.\",\"color\":831,\"edge\":0,\"blend\":0,"
                        "\"opacity\":255,\"bright\":[255,255,255]}]}");

    JsonLeaves frame2;
    ASSERT_TRUE(JsonPathReader(lines[2]).Read(frame2));
    EXPECT_EQ(Leaf(frame2, "frame"), "2");
    EXPECT_EQ(Leaf(frame2, "draws[].op"), "ClearScreen");
    EXPECT_EQ(Leaf(frame2, "draws[].op", 1), "DrawGraph");
    EXPECT_EQ(Leaf(frame2, "draws[].picture", 1), "stage1_0");
    // The near layer has moved one pixel left in frame 2.
    EXPECT_EQ(Leaf(frame2, "draws[].picture", 3), "stage1_1");
    EXPECT_EQ(Leaf(frame2, "draws[].x", 2), "639");
    EXPECT_NE(lines[2].find("{\"op\":\"DrawBox\",\"picture\":\"-\",\"x1\":30,\"y1\":70,\"x2\":610,"
                            "\"y2\":425,\"color\":"),
              std::string::npos);
    EXPECT_NE(lines[2].find(",\"fill\":1,\"blend\":1,\"opacity\":120,"), std::string::npos);
}

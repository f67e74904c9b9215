/*
 * Checks the JSON line that TraceLine writes for one frame of the game. Each test zeroes every
 * record, sets chosen fields, and calls TraceLine with a frame number, that frame's audio lines
 * and a flag for listing table slots. It then looks for exact substrings, or parses the line into
 * leaf paths with JsonPathReader. The last test builds the expected set of leaf paths from the
 * record field lists through ExpectedPaths and SHMUP_GLOBALS, then compares it with the traced
 * set, so a field added to a record must also reach the trace.
 */
#include "common/records.h"
#include "headless/runner.h"
#include "tools/json_paths.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <type_traits>

using runnertest::JsonLeaves;
using runnertest::JsonPathReader;

namespace {

bool Has(const std::string& line, const std::string& part)
{
    return line.find(part) != std::string::npos;
}

// A parse failure is reported with the first 200 characters of the line, but whatever leaves were
// read are still returned, so the caller's checks go on running.
JsonLeaves Leaves(const std::string& line)
{
    JsonLeaves leaves;
    EXPECT_TRUE(JsonPathReader(line).Read(leaves)) << line.substr(0, 200);
    return leaves;
}

// The leaf paths a value of this type gives in the trace, from the record lists.
template <typename T> void ExpectedPaths(const std::string& path, std::set<std::string>& paths)
{
    // Each array extent adds "[]" and recurses into the element type; char arrays are excluded
    // because the trace writes them as one string, so digitText gives the path "digitText", while
    // scoreTable's int array gives "scoreTable[].extra[]".
    if constexpr (std::is_array_v<T> && !std::is_same_v<std::remove_extent_t<T>, char>) {
        ExpectedPaths<std::remove_extent_t<T>>(path + "[]", paths);
    } else if constexpr (Described<T>) {
        // The sample only gives ForEachField an object to walk; just the names and types of its
        // fields are used, never their values.
        static const T sample{};
        ForEachField(sample, [&](const char* name, const auto& value) {
            // remove_cvref_t strips the const& of the generic lambda's parameter, so the recursion
            // sees the field's declared type and an array field stays an array.
            ExpectedPaths<std::remove_cvref_t<decltype(value)>>(path + "." + name, paths);
        });
    } else {
        paths.insert(path);
    }
}

} // namespace

// Names and order of the words, floats as numbers, text as strings, audio as
// escaped strings, live counts by each table's in-use test.
TEST(RunnerTrace, FrameObject)
{
    // Every field not set below stays 0, which the exact substrings rely on.
    ZeroAllRecords();
    gameState.scene = 99;
    gameState.buttonLatch = 4;
    gameState.sightPulse = -3;
    player.spinAngle = 1.5f;
    player.optionX[1] = 7;
    player.invincibleTime = 110;
    playerTrail[0] = {-100, 240};
    // Index 6 being the element right before "],\"scoreTable\"" in the check below shows that
    // playerPast holds seven points.
    playerPast[6] = {3, 4};
    scoreTable[9] = {1, {2, 0, 0, 0, 0, 0, 0, 0, 0, 11}};
    // Written in decimal, as 48.
    padBits = 0x30;
    inputMode = 2;
    replayLength = 12;
    replayCursor = 3;
    saveReplayOnExit = 1;
    mp3Music = 1;
    playerHitFlag = 1;
    // Above 32 bits, so the check shows 64-bit words are written in full.
    nextFrameTime = 5000000000;
    rankingInserted = 1;
    std::snprintf(digitText, sizeof digitText, "1234");
    enemies[0].state = EnemyExploding;
    enemies[59].state = EnemyAlive;
    effects[4].active = 5;
    captions[1].life = 9;
    homingLasers[3].pointCount = 2; // an ended laser whose trail still fades
    laserImpacts[60].active = 1;
    // With false, tables give only their live counts, so no "slot" key appears (checked at the
    // end).
    const std::string line = TraceLine(7, {"play snd/se02.wav", "say \"hi\""}, false);
    // rfind at position 0 is a prefix test: the line must start with the frame number and then
    // gameState's first words.
    EXPECT_EQ(line.rfind("{\"frame\":7,\"gameState\":{\"scene\":99,\"stage\":0,", 0), 0u) << line;
    EXPECT_TRUE(Has(line, "\"shipType\":0,\"buttonLatch\":4,\"transformLatch\":0,"));
    EXPECT_TRUE(Has(line, "\"sightPulse\":-3},\"player\":{\"x\":0,"));
    EXPECT_TRUE(Has(line, "\"spinMode\":0,\"spinAngle\":1.5,\"spinComplement\":0,"));
    EXPECT_TRUE(Has(line, "\"optionX\":[0,7],\"optionY\":[0,0],"));
    EXPECT_TRUE(Has(line, "\"invincibleTime\":110},\"playerTrail\":[{\"x\":-100,\"y\":240},"));
    EXPECT_TRUE(Has(line, "{\"x\":3,\"y\":4}],\"scoreTable\":[{\"score\":0,"));
    EXPECT_TRUE(Has(line, "{\"score\":1,\"extra\":[2,0,0,0,0,0,0,0,0,11]}],\"padBits\":48,"
                          "\"livePadBits\":0,\"inputMode\":2,\"replayLength\":12,"
                          "\"replayCursor\":3,\"saveReplayOnExit\":1,\"mp3Music\":1,"
                          "\"playerHitFlag\":1,\"titleVariant\":0,\"nextFrameTime\":5000000000,"
                          "\"rankingInserted\":1,\"newRankRow\":0,\"rankFlash\":0,"
                          "\"digitText\":\"1234\",\"pathBuffer\":\"\","));
    // Quotes inside an audio line come out escaped as \".
    EXPECT_TRUE(Has(line, "\"audio\":[\"play snd/se02.wav\",\"say \\\"hi\\\"\"],"));
    // Enemies count 2 because both the exploding and the alive state count as in use; effects
    // counts with active 5, so any nonzero value counts; the laser counts from its point count
    // alone.
    EXPECT_TRUE(Has(line, "\"live\":{\"playerShots\":0,\"effects\":1,\"captions\":1,\"enemies\":2,"
                          "\"enemyBullets\":0,\"laserImpacts\":1,\"homingLasers\":1}}"));
    EXPECT_FALSE(Has(line, "sinTable"));
    EXPECT_FALSE(Has(line, "\"slot\""));
}

// With tables: each slot in use as an object of all its words; a laser's
// trail up to its point count, never past the trail.
TEST(RunnerTrace, TablesListInUseSlotsWithTheirWords)
{
    ZeroAllRecords();
    // Aggregate order is field order; the expected string lists the same values by name.
    enemies[5] = Enemy{1, 100, 200, 3, 7, 50, 8, 9, 1, 0, 0, 0, 0, 0, 0, 15, 4, 300, 0.25f, 1, 2};
    playerShots[2].active = 1;
    playerShots[2].spin = -0.5f;
    // The expected text shows the field order x, active, y, age.
    laserImpacts[0] = LaserImpact{10, 1, 20, 30};
    homingLasers[1].active = 1;
    // The double closest to float pi, which the trace must write back digit for digit.
    homingLasers[1].heading = 3.1415927410125732;
    homingLasers[1].pointCount = 1;
    homingLasers[1].trail[0] = {5, 6, -0.5, 20};
    homingLasers[1].trail[1] = {7, 8, 0.0, 1}; // a word past the count: not written
    homingLasers[2].active = 1;
    // Active with a negative count: the slot is listed with an empty trail.
    homingLasers[2].pointCount = -4;
    // Not active, but its count makes it in use; the trail written stops at LaserTrailCapacity.
    homingLasers[3].pointCount = LaserTrailCapacity + 9;
    const std::string line = TraceLine(1, {}, true);
    EXPECT_TRUE(Has(line, "\"enemies\":[{\"slot\":5,\"state\":1,\"x\":100,\"y\":200,\"frame\":3,"
                          "\"type\":7,\"hp\":50,\"halfW\":8,\"halfH\":9,\"phase\":1,\"work9\":0,"
                          "\"work10\":0,\"work11\":0,\"work12\":0,\"work13\":0,\"work14\":0,"
                          "\"work15\":15,\"drawClass\":4,\"killScore\":300,\"explodeTime\":0.25,"
                          "\"lockPending\":1,\"lockAge\":2}]"))
        << line.substr(0, 400);
    EXPECT_TRUE(Has(line, "\"playerShots\":[{\"slot\":2,\"active\":1,\"x\":0,\"y\":0,\"kind\":0,"
                          "\"halfW\":0,\"halfH\":0,\"damage\":0,\"heading\":0,"
                          "\"offsetHeading\":0,\"spin\":-0.5}]"));
    EXPECT_TRUE(
        Has(line, "\"laserImpacts\":[{\"slot\":0,\"x\":10,\"active\":1,\"y\":20,\"age\":30}]"));
    // Tables with no slot in use give empty arrays, not missing keys.
    EXPECT_TRUE(Has(line, "\"effects\":[],\"captions\":[],"));
    EXPECT_TRUE(Has(line, "\"homingLasers\":[{\"slot\":1,\"headX\":0,\"headY\":0,\"targetX\":0,"
                          "\"targetY\":0,\"targetSlot\":0,\"stepX\":0,\"stepY\":0,"
                          "\"heading\":3.1415927410125732,\"age\":0,"
                          "\"trail\":[{\"x\":5,\"y\":6,\"angle\":-0.5,\"age\":20}],"
                          "\"pointCount\":1,\"active\":1},{\"slot\":2,"));
    EXPECT_TRUE(Has(line, "\"trail\":[],\"pointCount\":-4,"));

    // Trail x leaves over every laser: slot 1 gives 1, slot 2 gives 0 for its negative count, slot
    // 3 gives LaserTrailCapacity, so 1 + LaserTrailCapacity in all.
    int lastSlotPoints = 0;
    for (const auto& [path, value] : Leaves(line)) {
        lastSlotPoints += path == "homingLasers[].trail[].x" ? 1 : 0;
    }
    EXPECT_EQ(lastSlotPoints, 1 + LaserTrailCapacity);
}

// Every field of every record, the words and every table's words reach the
// trace under their names, and nothing else does.
TEST(RunnerTrace, EveryFieldOfEveryRecordIsTraced)
{
    ZeroAllRecords();
    // One slot in use per table, and a laser with trail points to show.
    playerShots[0].active = 1;
    effects[0].active = 1;
    captions[0].life = 1;
    enemies[0].state = EnemyAlive;
    enemyBullets[0].active = 1;
    laserImpacts[0].active = 1;
    homingLasers[0].pointCount = 1;

    // The two leaves that come from no record.
    std::set<std::string> expected = {"frame", "audio[]"};
#define EXPECT_RECORD(type, name) ExpectedPaths<std::type_identity_t<type>>(#name, expected);
// Per table: its live count, the "slot" key of each listed object, and its field paths under
// "name[]"; count and inUse are not needed here.
#define EXPECT_SLOTS(type, name, count, inUse)                                                     \
    expected.insert("live." #name);                                                                \
    expected.insert(#name "[].slot");                                                              \
    ExpectedPaths<type>(#name "[]", expected);
    // Globals passed to SHMUP_SKIP_GLOBAL are expected nowhere in the trace.
    SHMUP_GLOBALS(EXPECT_RECORD, EXPECT_SLOTS, SHMUP_SKIP_GLOBAL)
#undef EXPECT_RECORD
#undef EXPECT_SLOTS
    // A few names spelled out, so that the list cannot lose them unnoticed.
    for (const char* name :
         {"playerTrail[].x", "playerPast[].y", "playerHitFlag", "mp3Music", "saveReplayOnExit",
          "rankingInserted", "scoreTable[].extra[]", "gameState.buttonLatch", "enemies[].lockAge",
          "homingLasers[].trail[].angle", "laserImpacts[].age", "nextFrameTime"}) {
        EXPECT_TRUE(expected.count(name)) << name;
    }

    std::set<std::string> traced;
    // Repeated array paths collapse in the set, so only the names of paths are compared.
    for (const auto& [path, value] : Leaves(TraceLine(3, {"stopmusic"}, true))) {
        traced.insert(path);
    }
    // Set equality fails on a missing path and on an extra one alike.
    EXPECT_EQ(traced, expected);
}

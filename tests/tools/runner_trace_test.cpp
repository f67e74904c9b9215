#include "common/records.h"
#include "headless/runner.h"

#include <gtest/gtest.h>

#include <string>

namespace {

bool Has(const std::string& line, const std::string& part)
{
    return line.find(part) != std::string::npos;
}

} // namespace

// Names and order of the state and player words, floats as numbers, audio as
// escaped strings, live counts by each table's in-use word.
TEST(RunnerTrace, FrameObject)
{
    ZeroAllRecords();
    gameState.scene = 99;
    gameState.buttonLatch = 4;
    gameState.sightPulse = -3;
    player.spinAngle = 1.5f;
    player.optionX[1] = 7;
    player.invincibleTime = 110;
    padBits = 0x30;
    inputMode = 2;
    replayLength = 12;
    replayCursor = 3;
    enemies[0].state = 2;
    enemies[59].state = 1;
    effects[4].active = 5;
    captions[1].life = 9;
    homingLasers[3].pointCount = 2; // an ended laser whose trail still fades
    laserImpacts[60].active = 1;
    const std::string line = TraceLine(7, {"play snd/se02.wav", "say \"hi\""}, false);
    EXPECT_EQ(line.rfind("{\"frame\":7,\"state\":{\"scene\":99,\"stage\":0,", 0), 0u) << line;
    EXPECT_TRUE(Has(line, "\"shipType\":0,\"buttonLatch\":4,\"transformLatch\":0,"));
    EXPECT_TRUE(Has(line, "\"sightPulse\":-3}"));
    EXPECT_TRUE(Has(line, "\"spinMode\":0,\"spinAngle\":1.5,\"spinComplement\":0,"));
    EXPECT_TRUE(Has(line, "\"optionX\":[0,7],\"optionY\":[0,0],"));
    EXPECT_TRUE(Has(line, "\"invincibleTime\":110},\"padBits\":48,\"inputMode\":2,"
                          "\"replayLength\":12,\"replayCursor\":3,"));
    EXPECT_TRUE(Has(line, "\"audio\":[\"play snd/se02.wav\",\"say \\\"hi\\\"\"],"));
    EXPECT_TRUE(Has(line, "\"live\":{\"enemies\":2,\"enemyBullets\":0,\"playerShots\":0,"
                          "\"effects\":1,\"captions\":1,\"homingLasers\":1,\"laserImpacts\":1}}"));
    EXPECT_FALSE(Has(line, "scoreTable"));
}

TEST(RunnerTrace, TablesListInUseSlotsWithTheirWords)
{
    ZeroAllRecords();
    enemies[5] = Enemy{1, 100, 200, 3, 7, 50, 8, 9, 1, 0, 0, 0, 0, 0, 0, 15, 4, 300, 0.25f, 1, 2};
    playerShots[2].active = 1;
    playerShots[2].spin = -0.5f;
    laserImpacts[0] = LaserImpact{10, 1, 20, 30};
    for (int i = 0; i < ScoreTableRecords; i++) {
        scoreTable[i].score = 1000 * (i + 1);
    }
    const std::string line = TraceLine(1, {}, true);
    EXPECT_TRUE(Has(line, "\"enemies\":[[5,1,100,200,3,7,50,8,9,1,0,0,0,0,0,0,15,4,300,0.25,1,2]]"))
        << line;
    EXPECT_TRUE(Has(line, "\"playerShots\":[[2,1,0,0,0,0,0,0,0,0,-0.5]]"));
    EXPECT_TRUE(Has(line, "\"laserImpacts\":[[0,10,1,20,30]]"));
    EXPECT_TRUE(Has(line, "\"effects\":[],\"captions\":[],\"homingLasers\":[]"));
    EXPECT_TRUE(Has(line, "\"scoreTable\":[1000,2000,3000,4000,5000,6000,7000]}"));
}

// Each name stands for its own word of the record: word i holds 1000 + i here.
TEST(RunnerTrace, EveryNameReadsItsOwnWord)
{
    ZeroAllRecords();
    int32_t* state = &gameState.scene;
    for (int i = 0; i < 28; i++) {
        state[i] = 1000 + i;
    }
    int32_t* playerWords = &player.x;
    for (int i = 0; i < 21; i++) {
        playerWords[i] = 2000 + i;
    }
    player.spinAngle = 8.5f;
    player.spinComplement = 9.5f;
    player.deathScale = 10.5f;
    const char* const stateNames[28] = {
        "scene",       "stage",          "farScrollX",   "scrollDivider", "nearScrollX",
        "sceneTimer",  "sceneFlag",      "score",        "lives",         "shipType",
        "buttonLatch", "transformLatch", "soundRequest", "musicRequest",  "scriptDivider",
        "scriptWait",  "scriptPos",      "scriptCode",   "lockFlash",     "idleTimer",
        "moveSpeed",   "beamTime",       "replayEnd",    "idleAlternate", "shotIdleTime",
        "sightHalfW",  "sightHalfH",     "sightPulse"};
    std::string expected = "\"state\":{";
    for (int i = 0; i < 28; i++) {
        expected +=
            (i ? ",\"" : "\"") + std::string(stateNames[i]) + "\":" + std::to_string(1000 + i);
    }
    expected += "},\"player\":{\"x\":2000,\"y\":2001,\"frame\":2002,\"animTick\":2003,"
                "\"spriteBase\":2004,\"form\":2005,\"flight\":2006,\"spinMode\":2007,"
                "\"spinAngle\":8.5,\"spinComplement\":9.5,\"deathScale\":10.5,"
                "\"optionX\":[2011,2012],\"optionY\":[2013,2014],\"optionAnim\":2015,"
                "\"optionCount\":2016,\"orbitAngle\":2017,\"flightSpeed\":2018,"
                "\"flightTimer\":2019,\"invincibleTime\":2020}";
    const std::string line = TraceLine(0, {}, false);
    EXPECT_TRUE(Has(line, expected)) << line;
}

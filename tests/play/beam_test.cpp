// The second ship's beam: its length to x 645, the cut before obstacles (and
// the options' own rule), the sound in a burst's second frame, the burst's
// count across a form change, the half speed, a full shot table, and the
// lines and sparks it draws.
#include "common/effects.h"
#include "draws_fixture.h"
#include "play/player/player.h"
#include "play_fixture.h"
#include "weapons_fixture.h"

#include <cstdlib>
#include <vector>

namespace {

class BeamTest : public PlayDraws {
  protected:
    void SetUp() override
    {
        PlayDraws::SetUp();
        gameState.shipType = 1;
        Controlled(FormB, 166, 240);
    }

    static std::vector<DrawCall> Lines(const std::vector<DrawCall>& calls)
    {
        std::vector<DrawCall> lines;
        for (const DrawCall& call : calls) {
            if (call.op == DrawOp::DrawLine)
                lines.push_back(call);
        }
        return lines;
    }

    static int ActiveBeams()
    {
        int n = 0;
        for (const PlayerShot& shot : playerShots)
            n += shot.active != 0 && shot.kind >= ShotBeamWide;
        return n;
    }
};

TEST_F(BeamTest, ShipBeamReachesX645)
{
    struct Case {
        int x;
        int half; // the beam spans x .. x + 2 * half
    };
    const Case cases[] = {{166, 239}, {165, 240}, {600, 22}, {630, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        ZeroAllRecords();
        Controlled(FormB, c.x, 240);
        gameState.moveSpeed = 4;
        FireBeam();
        const PlayerShot& shot = playerShots[0];
        EXPECT_EQ(shot.active, 1);
        EXPECT_EQ(shot.kind, ShotBeamNarrow); // the first frame of a burst
        EXPECT_EQ(shot.x, c.x + c.half);
        EXPECT_EQ(shot.y, 240);
        EXPECT_EQ(shot.halfW, c.half);
        EXPECT_EQ(shot.halfH, 5);
        EXPECT_EQ(shot.damage, 1);
        EXPECT_EQ(gameState.beamTime, 1);
        EXPECT_EQ(gameState.moveSpeed, 2);
    }
}

TEST_F(BeamTest, ObstaclesCutTheShipsBeamFifteenPixelsBeforeTheirCentre)
{
    struct Block {
        int x, y, half, drawClass;
        int32_t state = EnemyAlive;
    };
    struct Case {
        const char* name;
        std::vector<Block> blocks; // in slots 0, 1, ...
        int half;
    };
    const Case cases[] = {
        {"a rock at x 400", {{400, 240, 30, DrawObstacle}}, 109},
        {"a rock whose box reaches the beam's height", {{400, 273, 30, DrawObstacle}}, 109},
        {"a rock just above the beam", {{400, 274, 30, DrawObstacle}}, 239},
        {"the last obstacle class", {{400, 240, 30, 199}}, 109},
        {"an ordinary enemy", {{400, 240, 30, 99}}, 239},
        {"an item", {{400, 240, 30, DrawItemExtraLife}}, 239},
        {"an exploding rock", {{400, 240, 30, DrawObstacle, EnemyExploding}}, 239},
        {"a far rock, then a near one",
         {{550, 240, 30, DrawObstacle}, {400, 240, 30, DrawObstacle}},
         109},
        {"a near rock, then one past the cut end",
         {{400, 240, 30, DrawObstacle}, {550, 240, 30, DrawObstacle}},
         109},
        // A big rock in a later slot reaching back over the cut end makes the beam longer again.
        {"a near rock, then a big one reaching back",
         {{400, 240, 30, DrawObstacle}, {560, 240, 200, DrawObstacleGiant}},
         189},
        // A rock over the ship from behind turns the ship's beam backward.
        {"a rock over the ship", {{150, 240, 30, DrawObstacle}}, -15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZeroAllRecords();
        Controlled(FormB, 166, 240);
        for (size_t i = 0; i < c.blocks.size(); i++) {
            const Block& b = c.blocks[i];
            StillEnemy(static_cast<int>(i), b.x, b.y, b.half, b.half, b.drawClass).state = b.state;
        }
        FireBeam();
        EXPECT_EQ(playerShots[0].halfW, c.half);
        EXPECT_EQ(playerShots[0].x, 166 + c.half);
    }
}

TEST_F(BeamTest, OptionsBeamsAreCutOnlyByObstaclesAheadOfThem)
{
    player.optionCount = 2;
    player.optionX[0] = 116;
    player.optionY[0] = 182;
    player.optionX[1] = 116;
    player.optionY[1] = 283;
    // Ahead of option 0, level with option 1, and behind option 0.
    StillEnemy(0, 300, 182, 20, 20, DrawObstacle);
    StillEnemy(1, 116, 283, 20, 20, DrawObstacle);
    StillEnemy(2, 100, 182, 40, 20, DrawObstacle);
    FireBeam();
    ASSERT_EQ(ActiveBeams(), 3);
    const PlayerShot& ship = playerShots[0];
    EXPECT_EQ(ship.halfW, 239);
    const PlayerShot& first = playerShots[1];
    EXPECT_EQ(first.kind, ShotBeamWide); // the options are wide when the ship is narrow
    EXPECT_EQ(first.halfW, (300 - 15 - 116) / 2);
    EXPECT_EQ(first.x, 116 + first.halfW);
    EXPECT_EQ(first.y, 182);
    EXPECT_EQ(first.halfH, 3);
    EXPECT_EQ(first.damage, 1);
    const PlayerShot& second = playerShots[2];
    EXPECT_EQ(second.halfW, (645 - 116) / 2);
    EXPECT_EQ(second.y, 283);
    EXPECT_EQ(second.halfH, 3);
}

TEST_F(BeamTest, ObstacleNarrowerThanTheCutTakesNoDamage)
{
    struct Case {
        int rockX, halfW;
        bool hurt;
    };
    // 401 - 15 - 166 is even: the beam ends 15 px before the centre; from
    // x 400 it is odd and the beam ends 16 px before.
    const Case cases[] = {{401, 15, false}, {401, 16, true}, {400, 16, false}, {400, 17, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "rock at " << c.rockX << " half width " << c.halfW);
        Controlled(FormB, 166, 240);
        Enemy& rock = StillEnemy(0, c.rockX, 240, c.halfW, 30, DrawObstacle, 50);
        Frame(PadButton1);
        const PlayerShot& beam = playerShots[0];
        EXPECT_EQ(beam.x + beam.halfW, c.rockX - (c.rockX == 401 ? 15 : 16));
        EXPECT_EQ(rock.hp, c.hurt ? 49 : 50);
        EXPECT_EQ(gameState.score, 0); // obstacles give nothing per hit
        Frame(0);
    }
}

TEST_F(BeamTest, EveryBeamHurtsWhatItPassesOncePerFrame)
{
    player.optionCount = 2;
    Frame(); // the options take their places, 50 px behind the ship
    ASSERT_EQ(player.optionY[0], 195);
    ASSERT_EQ(player.optionY[1], 283);
    // Tall enough for the three beams, before a rock; a flyer beyond the
    // rock; an item in the beam's way.
    Enemy& tall = StillEnemy(0, 300, 240, 10, 60, DrawFlyer, 100);
    Enemy& beyond = StillEnemy(1, 500, 240, 10, 10, DrawFlyer, 100);
    StillEnemy(2, 400, 240, 30, 30, DrawObstacle);
    Enemy& item = StillEnemy(3, 250, 240, 10, 10, DrawItemOption, 39);
    Frames(2, PadButton1);
    EXPECT_EQ(tall.hp, 100 - 2 * 3);
    EXPECT_EQ(beyond.hp, 100);
    EXPECT_EQ(item.hp, 39);
    EXPECT_EQ(item.state, EnemyAlive);
    EXPECT_EQ(playerShots[3].halfW, 109); // the item did not cut it
}

TEST_F(BeamTest, SoundInTheSecondFrameOfEachBurst)
{
    std::vector<int> sounds;
    for (int32_t pad : std::vector<int32_t>{PadButton1, PadButton1, PadButton1, PadButton1, 0,
                                            PadButton3, PadButton3, PadButton3 | PadButton1}) {
        Frame(pad);
        sounds.push_back(gameState.soundRequest);
    }
    const std::vector<int> expected = {0, SoundPlayerBeam, 0, 0, 0, 0, SoundPlayerBeam, 0};
    EXPECT_EQ(sounds, expected);
    EXPECT_EQ(gameState.beamTime, 3);
}

TEST_F(BeamTest, BurstResumesItsCountAfterAFormChange)
{
    Frames(3, PadButton1);
    ASSERT_EQ(gameState.beamTime, 3);
    // To form A and back with the beam button held all along.
    Frame(PadButton1 | PadButton4);
    Frames(25, PadButton1);
    ASSERT_EQ(player.form, FormA);
    EXPECT_EQ(gameState.beamTime, 3);
    Frame(PadButton1 | PadButton4);
    int frames = 0;
    while (player.form != FormB && frames++ < 30)
        Frame(PadButton1);
    ASSERT_EQ(player.form, FormB);
    EXPECT_EQ(gameState.beamTime, 3);
    Frame(PadButton1);
    EXPECT_EQ(gameState.beamTime, 4);
    EXPECT_EQ(gameState.soundRequest, 0); // the burst's sound came in its second frame
    EXPECT_EQ(ActiveBeams(), 1);
}

TEST_F(BeamTest, FullShotTableGivesNoBeam)
{
    player.optionCount = 2;
    player.optionX[0] = 116;
    player.optionY[0] = 182;
    for (PlayerShot& shot : playerShots)
        shot = {1, 50, 50, ShotMain, 8, 8, 2, 0, 0, 0.0f};
    FireBeam();
    EXPECT_EQ(ActiveBeams(), 0);
    EXPECT_EQ(gameState.beamTime, 1);
    EXPECT_EQ(gameState.moveSpeed, 2);
    // One free slot: the ship's beam takes it, the options get none.
    playerShots[20].active = 0;
    FireBeam();
    EXPECT_EQ(ActiveBeams(), 1);
    EXPECT_EQ(playerShots[20].kind, ShotBeamWide);
    EXPECT_EQ(playerShots[20].y, 240);
}

TEST_F(BeamTest, ShipMovesAtHalfSpeedFromTheSecondBeamFrameUntilOneAfter)
{
    std::vector<int> climbs;
    for (int32_t pad : std::vector<int32_t>{PadUp | PadButton1, PadUp | PadButton1,
                                            PadUp | PadButton3, PadUp, PadUp}) {
        const int y = player.y;
        Frame(pad);
        climbs.push_back(y - player.y);
    }
    const std::vector<int> expected = {4, 2, 2, 2, 4};
    EXPECT_EQ(climbs, expected);
}

// ---- drawing --------------------------------------------------------------------

using BeamDraws = BeamTest;

struct Rgb {
    int r, g, b;
};

// Colours from the middle line out.
const Rgb wideColours[] = {{220, 240, 255}, {100, 200, 255}, {100, 180, 255}, {50, 170, 250},
                           {50, 150, 220},  {50, 100, 200},  {30, 100, 120},  {0, 50, 80}};
const Rgb narrowColours[] = {{180, 240, 255}, {30, 155, 255}, {20, 80, 120}, {0, 0, 30}};

// Checks the lines of one beam from `first` on; returns the index past them.
size_t ExpectBeamLines(const std::vector<DrawCall>& lines, size_t first, const PlayerShot& beam,
                       bool wide)
{
    const int reach = wide ? 7 : 3;
    for (int d = -reach; d <= reach; d++) {
        SCOPED_TRACE(testing::Message() << "line " << d);
        if (first >= lines.size()) {
            ADD_FAILURE() << "too few lines";
            return first;
        }
        const DrawCall& line = lines[first++];
        const Rgb& c = (wide ? wideColours : narrowColours)[std::abs(d)];
        EXPECT_EQ(line.x, beam.x - beam.halfW + 20);
        EXPECT_EQ(line.x2, beam.x + beam.halfW);
        EXPECT_EQ(line.y, beam.y + d);
        EXPECT_EQ(line.y2, beam.y + d);
        EXPECT_EQ(line.color, MakeColor(c.r, c.g, c.b));
        EXPECT_EQ(line.blendMode, 1);
        EXPECT_EQ(line.opacity, 254);
    }
    return first;
}

TEST_F(BeamDraws, ShipIsNarrowOneFrameInThreeAndTheOptionsTheOtherWayAbout)
{
    player.optionCount = 2;
    for (int f = 1; f <= 6; f++) {
        SCOPED_TRACE(testing::Message() << "frame " << f);
        const std::vector<DrawCall> lines = Lines(DrawnFrame(PadButton1));
        const bool shipWide = f % 3 != 1;
        ASSERT_EQ(lines.size(), shipWide ? 15u + 7 + 7 : 7u + 15 + 15);
        // The spent beams of the frame before held slots 0..2 while these were made.
        const int firstSlot = f % 2 == 1 ? 0 : 3;
        size_t at = 0;
        for (int i = 0; i < 3; i++) {
            const PlayerShot& beam = playerShots[firstSlot + i];
            EXPECT_EQ(beam.active, 1);
            EXPECT_EQ(beam.kind, ShotBeamSpent);
            at = ExpectBeamLines(lines, at, beam, i == 0 ? shipWide : !shipWide);
        }
        // The spent beams of the frame before are gone.
        for (int i = 0; i < 3; i++)
            EXPECT_EQ(playerShots[3 - firstSlot + i].active, 0);
    }
    EXPECT_EQ(SavePlatformState().blendMode, BlendNone);
}

TEST_F(BeamDraws, SparksInTheBurstsFirstFrameAndEveryFifthAfter)
{
    player.optionCount = 2;
    std::vector<int> sparkFrames;
    for (int f = 1; f <= 11; f++) {
        SCOPED_TRACE(testing::Message() << "frame " << f);
        for (Effect& effect : effects)
            effect.active = 0;
        effects[1].frame = 4; // a spark keeps the flicker phase its slot had
        // Each spark draws its life, dx and dy, in this order.
        const PlatformState before = SavePlatformState();
        PlayFrame(PadButton1);
        const PlatformState after = SavePlatformState();
        std::vector<const Effect*> sparks;
        for (const Effect& effect : effects) {
            if (effect.active != 0)
                sparks.push_back(&effect);
        }
        if (sparks.empty())
            continue;
        sparkFrames.push_back(f);
        ASSERT_EQ(sparks.size(), 3u);
        LoadPlatformState(before);
        // The ship's beam is made first, then option 0's and option 1's.
        const bool shipWide = f % 3 != 1;
        for (int i = 0; i < 3; i++) {
            SCOPED_TRACE(testing::Message() << "beam " << i);
            const bool wide = i == 0 ? shipWide : !shipWide;
            const PlayerShot& beam = playerShots[(f % 2 == 1 ? 0 : 3) + i];
            const Effect& spark = *sparks[i];
            EXPECT_EQ(spark.kind, SparkBlue);
            EXPECT_EQ(spark.active, 1);
            // A wide beam's spark comes off the ship's nose, an option's too.
            EXPECT_EQ(spark.x, wide ? player.x + 35 : beam.x - beam.halfW + 20);
            EXPECT_EQ(spark.y, wide ? player.y : beam.y);
            EXPECT_EQ(spark.life, GetRandomUpTo(15) + 5);
            EXPECT_EQ(spark.dx, GetRandomUpTo(wide ? 8 : 5) + 1);
            EXPECT_EQ(spark.dy, wide ? GetRandomUpTo(14) - 7 : GetRandomUpTo(10) - 5);
        }
        EXPECT_EQ(effects[1].frame, 4);
        LoadPlatformState(after);
    }
    const std::vector<int> expected = {1, 6, 11};
    EXPECT_EQ(sparkFrames, expected);
}

TEST_F(BeamDraws, SparksDrawTheirNumbersAlsoWithNoFreeEffectSlot)
{
    player.optionCount = 2;
    for (Effect& effect : effects)
        effect.active = 1;
    const PlatformState before = SavePlatformState();
    PlayFrame(PadButton1);
    const int next = GetRandomUpTo(1000000);
    // The ship's narrow beam, then the options' wide ones.
    LoadPlatformState(before);
    for (int range : {15, 5, 10, 15, 8, 14, 15, 8, 14})
        GetRandomUpTo(range);
    EXPECT_EQ(GetRandomUpTo(1000000), next);
}

} // namespace

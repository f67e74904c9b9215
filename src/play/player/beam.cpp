// The second ship's beam in form B: while a second-weapon button is held the
// ship and each option fire a horizontal beam to the screen's right edge,
// stopped short by obstacles. A beam is a player shot that lives one frame:
// made here, drawn and spent by the shots' pass, hurting what its box touches
// in the enemy pass, removed in the next frame.
#include "common/effects.h"
#include "common/enemy_motion.h"
#include "common/enemy_sets.h"
#include "platform/platform.h"
#include "play/player/player.h"

#include <cstdlib>
#include <span>

namespace {

constexpr int BeamSpeed = 2;
constexpr int BeamSoundTime = 2;
// Every beam reaches to this x unless an obstacle stops it.
constexpr int BeamReach = 645;
// A cut beam ends this far before the obstacle's centre.
constexpr int CutShort = 15;
// The half height an obstacle must come within to cut a beam.
constexpr int CutHalfH = 4;
constexpr int ShipBeamHalfH = 5, OptionBeamHalfH = 3;
constexpr int BeamDamage = 1;
// One frame in three the ship's beam is narrow and the options' wide.
constexpr int WidthCycle = 3;
constexpr int SparkCycle = 5;
// The lines start this far ahead of the emitter.
constexpr int LinesAhead = 20;
constexpr int BeamOpacity = 254;
// The wide beam's sparks fly off the ship's nose.
constexpr int NoseAhead = 35;

struct Rgb {
    int r, g, b;
};

// The colour of the line d pixels above or below the middle, from the middle out.
constexpr Rgb wideLines[] = {{220, 240, 255}, {100, 200, 255}, {100, 180, 255}, {50, 170, 250},
                             {50, 150, 220},  {50, 100, 200},  {30, 100, 120},  {0, 50, 80}};
constexpr Rgb narrowLines[] = {{180, 240, 255}, {30, 155, 255}, {20, 80, 120}, {0, 0, 30}};

// dx = rand(dxRange) + 1 and dy = rand(2 * dyReach) - dyReach.
struct SparkSpread {
    int dxRange, dyReach;
};
constexpr SparkSpread wideSpark = {8, 7}, narrowSpark = {5, 5};
constexpr int SparkLifeBase = 5, SparkLifeRange = 15;

bool Obstacle(const Enemy& enemy)
{
    return enemy.state == EnemyAlive && enemy.drawClass >= FirstBlockingClass &&
           enemy.drawClass < FirstItemClass;
}

// Half the length of a beam from (ex, ey). Each obstacle in slot order is
// tested against the beam as cut so far and, touching it, sets the end anew,
// 15 px before its centre, even when that makes the beam longer again: kept
// on purpose.
int BeamHalfLength(int ex, int ey, bool option)
{
    int half = (BeamReach - ex) / 2;
    for (const Enemy& enemy : enemies) {
        if (!Obstacle(enemy))
            continue;
        // Only an option's beam is spared by an obstacle behind it; the ship's
        // turns backward from the ship (a negative half length): kept on purpose.
        if (option && ex >= enemy.x)
            continue;
        if (BoxesOverlap(ex + half, ey, half, CutHalfH, enemy.x, enemy.y, enemy.halfW, enemy.halfH))
            half = (enemy.x - CutShort - ex) / 2;
    }
    return half;
}

void FireBeamFrom(int ex, int ey, bool option, int kind, int halfH)
{
    const int half = BeamHalfLength(ex, ey, option);
    SpawnPlayerShot(kind, ex + half, ey, half, halfH, BeamDamage);
}

void DrawBeamLines(const PlayerShot& shot, std::span<const Rgb> lines)
{
    const int reach = static_cast<int>(lines.size()) - 1;
    SetBlendMode(BlendAlpha, BeamOpacity);
    for (int d = -reach; d <= reach; d++) {
        const Rgb& c = lines[std::abs(d)];
        DrawLine(shot.x - shot.halfW + LinesAhead, shot.y + d, shot.x + shot.halfW, shot.y + d,
                 MakeColor(c.r, c.g, c.b));
    }
    SetBlendMode(BlendNone, 0);
}

// The numbers are drawn before a free slot is looked for, so the random
// sequence never depends on the effect table.
void SprayBeamSpark(int x, int y, const SparkSpread& spread)
{
    const int life = GetRandomUpTo(SparkLifeRange) + SparkLifeBase;
    const int dx = GetRandomUpTo(spread.dxRange) + 1;
    const int dy = GetRandomUpTo(2 * spread.dyReach) - spread.dyReach;
    SpawnEffect(x, y, SparkBlue, life, dx, dy);
}

} // namespace

void FireBeam()
{
    // The next frame's steering uses it; the steering sets 4 again after.
    gameState.moveSpeed = BeamSpeed;
    gameState.beamTime += 1;
    if (gameState.beamTime == BeamSoundTime)
        gameState.soundRequest = SoundPlayerBeam;
    const bool shipNarrow = gameState.beamTime % WidthCycle == 1;
    FireBeamFrom(player.x, player.y, false, shipNarrow ? ShotBeamNarrow : ShotBeamWide,
                 ShipBeamHalfH);
    for (int i = 0; i < OptionsOwned(); i++)
        FireBeamFrom(player.optionX[i], player.optionY[i], true,
                     shipNarrow ? ShotBeamWide : ShotBeamNarrow, OptionBeamHalfH);
}

void UpdateBeamShot(PlayerShot& shot)
{
    if (shot.kind == ShotBeamSpent) {
        shot.active = 0;
        return;
    }
    const bool wide = shot.kind == ShotBeamWide;
    if (wide)
        DrawBeamLines(shot, wideLines);
    else
        DrawBeamLines(shot, narrowLines);
    shot.kind = ShotBeamSpent;
    if (gameState.beamTime % SparkCycle != 1)
        return;
    // A wide beam's spark, an option's too, comes off the ship's nose.
    if (wide)
        SprayBeamSpark(player.x + NoseAhead, player.y, wideSpark);
    else
        SprayBeamSpark(shot.x - shot.halfW + LinesAhead, shot.y, narrowSpark);
}

/*
 * Runs the effect slots through two passes each frame: DrawSpriteEffects draws the picture kinds
 * and the glow trail, and MoveEffects moves every live effect and draws the sparks. Each pass
 * takes one life from every effect still live, so life falls by two per frame. A picture kind also
 * ends once its frame passes its last frame, whichever comes first.
 */
#include "shell/effect_passes.h"

#include "common/asset_handles.h"
#include "common/effects.h"
#include "common/records.h"
#include "common/trig.h"
#include "platform/platform.h"

#include <iterator>

namespace {

// The picture kinds play their pictures in pass A and end after their last step.
struct PuffLook {
    int kind;
    // Added to frame after each drawing. From frame 0, PuffBurst draws 0, 2, …, 14 and ends on
    // reaching 16, after eight pictures.
    int frameStep;
    int lastFrame;
    double scale;
    double angle;
};

const PuffLook puffLooks[] = {
    {PuffSmall, 1, 9, 1.0, 0.0},
    {PuffBurst, 2, 14, 1.0, 0.0},
    {PuffRound, 1, 1, 0.8, 0.0},
    {PuffRoundTurned, 1, 1, 0.8, ThreeQuarterTurn},
};

const PuffLook* FindPuffLook(int kind)
{
    for (const PuffLook& look : puffLooks) {
        if (look.kind == kind) {
            return &look;
        }
    }
    return nullptr;
}

// The picture a puff shows at its frame; a frame that points outside its set
// shows nothing.
int PuffPicture(int kind, int frame)
{
    int index = -1;
    const int* set = nullptr;
    int setSize = 0;
    switch (kind) {
    case PuffSmall: // 32_008 .. 32_012, two frames each
        set = sprites32.data();
        setSize = static_cast<int>(std::size(sprites32));
        // Frames 0..9 map to entries 7, 7, 8, 8, …, 11, 11: two frames per picture.
        index = 7 + frame / 2;
        break;
    case PuffBurst: // B30_001 ..
        set = burstFrames.data();
        setSize = static_cast<int>(std::size(burstFrames));
        index = frame;
        break;
    case PuffRound:
    case PuffRoundTurned: // 32_019
        set = sprites32.data();
        setSize = static_cast<int>(std::size(sprites32));
        index = 18;
        break;
    default:
        return -1;
    }
    // An index outside the set gives -1, which draws nothing.
    if (index < 0 || index >= setSize) {
        return -1;
    }
    return set[index];
}

struct SparkColours {
    int centre[3];
    int neighbours[3];
};

const SparkColours sparkColours[] = {
    {{255, 255, 255}, {170, 170, 170}}, // SparkWhite
    {{255, 255, 0}, {120, 120, 0}},     // SparkYellow
    {{0, 80, 255}, {0, 60, 120}},       // SparkBlue
    {{255, 120, 0}, {120, 60, 0}},      // SparkOrange
};

void DrawSpark(const Effect& effect)
{
    // The kind indexes the table directly; MoveEffects calls this only for kinds 0..3.
    const SparkColours& colours = sparkColours[effect.kind];
    unsigned int centre = MakeColor(colours.centre[0], colours.centre[1], colours.centre[2]);
    unsigned int side =
        MakeColor(colours.neighbours[0], colours.neighbours[1], colours.neighbours[2]);
    int x = effect.x;
    int y = effect.y;
    DrawPixel(x, y, centre);
    // Frames 3..5 draw a plus and frames 0..2 an x; sparks cycle their frame through 0..5, so the
    // shape alternates every three frames.
    if (effect.frame > 2) {
        DrawPixel(x, y - 1, side);
        DrawPixel(x, y + 1, side);
        DrawPixel(x - 1, y, side);
        DrawPixel(x + 1, y, side);
    } else {
        DrawPixel(x - 1, y - 1, side);
        DrawPixel(x + 1, y - 1, side);
        DrawPixel(x - 1, y + 1, side);
        DrawPixel(x + 1, y + 1, side);
    }
}

// Shrinks a speed by one toward zero. With a decay every fourth frame, dx 3 falls to 0 over about
// twelve frames.
int TowardZero(int value)
{
    if (value > 0) {
        return value - 1;
    }
    if (value < 0) {
        return value + 1;
    }
    return 0;
}

void LoseLife(Effect& effect)
{
    // A life of 0 still leaves the effect live for this pass; the slot is freed only once life
    // drops below zero.
    effect.life -= 1;
    if (effect.life < 0) {
        effect.active = 0;
    }
}

} // namespace

void DrawSpriteEffects()
{
    for (Effect& effect : effects) {
        if (effect.active != EffectLive) {
            continue;
        }
        if (effect.kind == GlowTrail) {
            // Opacity grows with the life left: life 5 gives 120. The trail ends only through its
            // life.
            SetBlendMode(BlendAlpha, 20 * effect.life + 20);
            DrawRotaGraph(effect.x, effect.y, 1.0, 0.0, sprites55[0], 1, 0);
            SetBlendMode(BlendNone, 0);
        } else if (const PuffLook* look = FindPuffLook(effect.kind)) {
            DrawRotaGraph(effect.x, effect.y, look->scale, look->angle,
                          PuffPicture(effect.kind, effect.frame), 1, 0);
            effect.frame += look->frameStep;
            if (effect.frame > look->lastFrame) {
                effect.active = 0;
            }
        }
        // A puff that just ended still ages with the rest.
        LoseLife(effect);
    }
}

void MoveEffects()
{
    for (Effect& effect : effects) {
        if (effect.active != EffectLive) {
            continue;
        }
        effect.slowTick += 1;
        // Every fourth frame the drift slows by one in each axis.
        if (effect.slowTick > 3) {
            effect.slowTick = 0;
            effect.dx = TowardZero(effect.dx);
            effect.dy = TowardZero(effect.dy);
        }
        effect.x += effect.dx;
        effect.y += effect.dy;
        // Sparks, and any other kind below 10, cycle their frame 0..5.
        if (effect.kind < PuffSmall) {
            effect.frame += 1;
            if (effect.frame > 5) {
                effect.frame = 0;
            }
        }
        if (effect.kind >= SparkWhite && effect.kind <= SparkOrange) {
            DrawSpark(effect);
        }
        LoseLife(effect);
    }
}

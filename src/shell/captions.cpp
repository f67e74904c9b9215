#include "shell/captions.h"

#include "common/asset_handles.h"
#include "common/records.h"
#include "platform/platform.h"

namespace {

// How a caption kind is drawn. Fixed captions stretch between left and right
// about the line centreY; those that follow an object take left and right as
// offsets from the caption's own x and stretch about its own y.
struct CaptionLook {
    int kind;
    const int* picture;
    int left;
    int right;
    int centreY;
    bool followsPoint;
};

const CaptionLook captionLooks[] = {
    {CaptionStage1, &s1_logo, 230, 421, 220, false},
    {CaptionStage2, &s2_logo, 230, 421, 220, false},
    {CaptionStage3, &s3_logo, 230, 409, 220, false},
    {CaptionWarningBehind, &warn2, 10, 145, 240, false},
    {CaptionBossWarning, &warn, 215, 428, 220, false},
    {CaptionOption, &IT_opt, -49, 49, 0, true},
    {CaptionExtraLife, &IT_shi, -38, 38, 0, true},
    {CaptionBonus, &IT_3000, -45, 45, 0, true},
    {CaptionLastLife, &G_pow, -73, 73, 0, true},
    {CaptionStageClear, &stageclear, 192, 448, 220, false},
    {CaptionComplete, &complete, 107, 533, 220, false},
    {CaptionClearBonus, &clearbonus, 192, 448, 350, false},
    {CaptionTitle, &tit_0, 50, 590, 146, false},
    {CaptionTitleLine1, &stfo_0, 140, 502, 256, false},
    {CaptionTitleLine2, &stfo_1, 200, 417, 301, false},
    {CaptionTitleLine3, &stfo_2, 165, 466, 383, false},
    {CaptionGameOver, &gover, 191, 449, 222, false},
};

const CaptionLook* FindCaptionLook(int kind)
{
    for (const CaptionLook& look : captionLooks) {
        if (look.kind == kind) {
            return &look;
        }
    }
    return nullptr;
}

// A caption closes over its last frames.
constexpr int CaptionClosingFrames = 15;

void DrawCaption(const Caption& caption)
{
    const CaptionLook* look = FindCaptionLook(caption.kind);
    if (look == nullptr) {
        return;
    }
    int h = caption.halfHeight;
    if (look->followsPoint) {
        DrawExtendGraph(caption.x + look->left, caption.y - h, caption.x + look->right,
                        caption.y + h, *look->picture, 1);
    } else {
        DrawExtendGraph(look->left, look->centreY - h, look->right, look->centreY + h,
                        *look->picture, 1);
    }
}

} // namespace

void SpawnCaption(int kind, int life, int halfHeight, int closeSpeed, int x, int y)
{
    for (Caption& caption : captions) {
        if (caption.life != 0) {
            continue;
        }
        caption.life = life;
        caption.kind = kind;
        caption.halfHeight = halfHeight;
        caption.closeSpeed = closeSpeed;
        // Only the kinds that follow a point take one; the others keep the slot's old point.
        const CaptionLook* look = FindCaptionLook(kind);
        if (look != nullptr && look->followsPoint) {
            caption.x = x;
            caption.y = y;
        }
        return;
    }
}

void UpdateCaptions()
{
    for (Caption& caption : captions) {
        if (caption.life <= 0) {
            continue;
        }
        caption.life -= 1;
        if (caption.life < CaptionClosingFrames) {
            caption.halfHeight -= caption.closeSpeed;
            if (caption.halfHeight < 0) {
                caption.halfHeight = 0;
            }
        }
        DrawCaption(caption);
    }
}

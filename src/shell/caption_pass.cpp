#include "shell/caption_pass.h"

#include "common/asset_handles.h"
#include "common/captions.h"
#include "common/records.h"
#include "platform/platform.h"

namespace {

// How a caption kind is drawn. Fixed captions stretch between left and right
// about the line centreY; those that follow a point take left and right as
// offsets from the caption's own x and stretch about its own y.
struct CaptionLook {
    int kind;
    const int* picture;
    int left;
    int right;
    int centreY;
};

const CaptionLook captionLooks[] = {
    {CaptionStage1, &s1_logo, 230, 421, 220},    {CaptionStage2, &s2_logo, 230, 421, 220},
    {CaptionStage3, &s3_logo, 230, 409, 220},    {CaptionWarningBehind, &warn2, 10, 145, 240},
    {CaptionBossWarning, &warn, 215, 428, 220},  {CaptionOption, &IT_opt, -49, 49, 0},
    {CaptionExtraLife, &IT_shi, -38, 38, 0},     {CaptionBonus, &IT_3000, -45, 45, 0},
    {CaptionLastLife, &G_pow, -73, 73, 0},       {CaptionStageClear, &stageclear, 192, 448, 220},
    {CaptionComplete, &complete, 107, 533, 220}, {CaptionClearBonus, &clearbonus, 192, 448, 350},
    {CaptionTitle, &tit_0, 50, 590, 146},        {CaptionTitleLine1, &stfo_0, 140, 502, 256},
    {CaptionTitleLine2, &stfo_1, 200, 417, 301}, {CaptionTitleLine3, &stfo_2, 165, 466, 383},
    {CaptionGameOver, &gover, 191, 449, 222},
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
    if (CaptionFollowsPoint(caption.kind)) {
        DrawExtendGraph(caption.x + look->left, caption.y - h, caption.x + look->right,
                        caption.y + h, *look->picture, 1);
    } else {
        DrawExtendGraph(look->left, look->centreY - h, look->right, look->centreY + h,
                        *look->picture, 1);
    }
}

} // namespace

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

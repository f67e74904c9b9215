#include "common/captions.h"

#include "common/records.h"

bool CaptionFollowsPoint(int kind)
{
    return kind >= CaptionOption && kind <= CaptionLastLife;
}

void SpawnCaption(int kind, int life, int halfHeight, int closeSpeed, int x, int y)
{
    Caption* caption = FirstFreeSlot(captions, CaptionInUse);
    if (!caption)
        return;
    caption->life = life;
    caption->kind = kind;
    caption->halfHeight = halfHeight;
    caption->closeSpeed = closeSpeed;
    // Only the kinds that follow a point take one; the others keep the slot's old point.
    if (CaptionFollowsPoint(kind)) {
        caption->x = x;
        caption->y = y;
    }
}

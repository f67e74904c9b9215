// The caption kinds and their spawner, which every part of the game calls.
// The frame loop's pass that runs and draws them is the shell's.
#pragma once

enum CaptionKind : int {
    CaptionStage1 = 0,
    CaptionStage2 = 1,
    CaptionStage3 = 2,
    CaptionWarningBehind = 3,
    CaptionBossWarning = 4,
    CaptionOption = 5,
    CaptionExtraLife = 6,
    CaptionBonus = 7,
    CaptionLastLife = 8,
    CaptionStageClear = 9,
    CaptionComplete = 10,
    CaptionClearBonus = 11,
    CaptionTitle = 90,
    CaptionTitleLine1 = 91,
    CaptionTitleLine2 = 92,
    CaptionTitleLine3 = 93,
    CaptionGameOver = 94,
};

// The notices shown at an item or at the player (5..8) follow a point of
// their own; the other kinds stand on a fixed line.
bool CaptionFollowsPoint(int kind);

// Takes the first free caption slot; x and y are written only for the kinds
// that follow a point, the others keep the slot's old point.
void SpawnCaption(int kind, int life, int halfHeight, int closeSpeed, int x = 0, int y = 0);

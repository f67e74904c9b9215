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

// Takes the first free caption slot; x and y are written only for the kinds
// that follow an object (5..8), the others keep the slot's old point.
void SpawnCaption(int kind, int life, int halfHeight, int closeSpeed, int x = 0, int y = 0);
void UpdateCaptions();

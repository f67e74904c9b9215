// The steps of the front-end scenes, one call per frame each, dispatched by
// RunScene. Tests call them directly on the records.
#pragma once

void StepTitle();
void StepGameStart();
void StepDemoStart();
void StepToShipSelect();
void StepStageStart();
void StepToTitle();
void StepShipSelect();
void StepGameOver();
void StepOpenRanking();
void StepRanking();
void StepCloseRanking();

// The two title screens; the game start and the ranking opening draw layout 1
// over their frames too.
void DrawTitleLayout0();
void DrawTitleLayout1();

// True when any of the four buttons is down in this frame's padBits.
bool AnyButtonDown();

// The exit test of the game-over and ranking scenes: a button adds 1 to
// sceneTimer and leaves once it exceeds 10 with the latch clear; otherwise the
// idle count runs and leaves once it exceeds idleFrames.
bool PressOrIdleLeaves(int idleFrames);

// A filled box laid over what is drawn, at this opacity (0..255).
void FillTranslucent(int x1, int y1, int x2, int y2, unsigned int color, int opacity);

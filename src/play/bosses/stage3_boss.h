// The stage-3 boss: one ship that flies in and then repeats one long cycle of
// attacks until it is destroyed. Its beams live beside the phase machine.
#pragma once

struct Enemy;

enum Stage3BossPhase {
    BossEntry = 0,
    BossWaitToFan = 1,
    BossBoomerangFan = 2,
    BossWaitToOpen = 3,
    BossOpen = 4,
    BossWaitOpen = 5,
    BossOpenWide = 6,
    BossSwoopersDown = 7,
    BossTurnForClimb = 8,
    BossClimbLeft = 9,
    BossDiveVolleys = 10,
    BossClimbRight = 11,
    BossSprayColumns = 12,
    BossFoldIn = 13,
    BossFoldOut = 14,
    BossSwoopersUp = 15,
    BossRotatingCross = 16,
    BossCloseForBeams = 17,
    BossOpenBeamPorts = 18,
    BossBeamPreview = 19,
    BossClosingBeams = 20,
    BossSweepingBeams = 21,
    BossClose = 22,
    BossReform = 23,
};

// The three lines of the preview, at the spread work14 about the picture's
// angle work9. The points last one frame; the phase builds them anew each frame.
void SpawnBeamPreview(const Enemy& boss);

// One step of the closing beams: every third frame the spread narrows by a
// degree and the three beams fire, about the beam angle work15. True when the
// phase is over.
bool StepClosingBeams(Enemy& boss);

// One step of the sweeping beams: every third frame the beams fire and turn a
// degree by the sweep's sub-state. True when the phase is over.
bool StepSweepingBeams(Enemy& boss);

// The stage-3 boss: one ship that flies in and then repeats one long cycle of
// attacks until it is destroyed. Its beams live beside the phase machine.
#pragma once

struct Enemy;

enum Stage3BossPhase {
    Stage3Entry = 0,
    Stage3WaitToFan = 1,
    Stage3BoomerangFan = 2,
    Stage3WaitToOpen = 3,
    Stage3Open = 4,
    Stage3WaitOpen = 5,
    Stage3OpenWide = 6,
    Stage3SwoopersDown = 7,
    Stage3TurnForClimb = 8,
    Stage3ClimbLeft = 9,
    Stage3DiveVolleys = 10,
    Stage3ClimbRight = 11,
    Stage3SprayColumns = 12,
    Stage3FoldIn = 13,
    Stage3FoldOut = 14,
    Stage3SwoopersUp = 15,
    Stage3RotatingCross = 16,
    Stage3CloseForBeams = 17,
    Stage3OpenBeamPorts = 18,
    Stage3BeamPreview = 19,
    Stage3ClosingBeams = 20,
    Stage3SweepingBeams = 21,
    Stage3Close = 22,
    Stage3Reform = 23,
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

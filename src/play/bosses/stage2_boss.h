// The stage-2 boss: the core in slot 1 keeps the timetable and writes the
// phase of the two turret pods in slots 0 (upper) and 2 (lower); the pods time
// nothing themselves. The enemy pass visits the slots in order, so the lower
// pod takes up each new phase in the frame the core sets it and the upper pod
// one frame later.
#pragma once

constexpr int Stage2UpperPodSlot = 0;
constexpr int Stage2CoreSlot = 1;
constexpr int Stage2LowerPodSlot = 2;

// The pods' work14 says which pod they are.
constexpr int UpperPod = 0;
constexpr int LowerPod = 2;

// One phase number for the core and its pods.
enum Stage2Phase {
    Stage2Arrival = 0,
    Stage2Opening = 1,
    Stage2FirstLaunches = 2, // the pods only turn
    Stage2Spread = 3,        // the oval starts; the pods move out
    Stage2PodsOpen = 4,
    Stage2BeamPreview = 5,
    Stage2Beams = 6,
    Stage2DriftLeft = 7,
    Stage2PodsReopen = 8,
    Stage2Fans = 9,
    Stage2PodsClose = 10,
    Stage2DriftRight = 11,
};

// Five fan bullets from (x, y) on the headings angle + 30, + 60, ... + 150, a
// fan centred on angle + 90. Each bullet that finds a slot asks for the fan
// sound, so a fan that finds none is silent.
void FireStage2Fan(int x, int y, int angle);

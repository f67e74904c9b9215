// The drone thrown out by the stage-1 boss core and by the drone launchers: a
// small enemy that shoots out sideways, brakes, turns back and leaves the
// screen, trailing puffs. It flies on its own once launched (StepBossDrone).
#pragma once

struct DroneLaunch {
    int x;
    int y;
    int angle;   // picture turn in degrees: 0 (nose left) or 180
    int climb;   // y falls by this every frame
    int speed;   // x grows by this every frame
    int braking; // 0: speed grows by 1 every frame, capped at 10; else it falls by 1, without limit
};

// Requests the launch sound, then puts a drone into the lowest free enemy
// slot; with none free there is no drone, but the sound stands.
void LaunchBossDrone(const DroneLaunch& launch);

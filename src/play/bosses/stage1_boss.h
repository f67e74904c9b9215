// The stage-1 boss: the core in slot 0 runs a fixed cycle of phases and drives
// the six pods in slots 1 to 6 by writing their phase words. The enemy pass
// visits the slots in order, so the pods, above the core, take up each new
// phase in the very frame the core sets it and follow its new position.
#pragma once

constexpr int Stage1CoreSlot = 0;
constexpr int Stage1FirstPodSlot = 1;
constexpr int Stage1LastPodSlot = 6;

// The pods' phases, which the core sets; a pod moves itself on only from
// docking and lining up, once it has arrived.
enum PodPhase {
    PodEnter = 0,
    PodAimLeft = 1,
    PodFireLeft = 2,
    PodSpread = 3,
    PodTurn = 4,
    PodAimAcross = 5,
    PodFireAcross = 6,
    PodDock = 7,
    PodDocked = 8,
    PodDockedFire = 9,
    PodLineUp = 10,
    PodLinedUp = 11,
    PodRush = 12,
    PodOffScreen = 13,
    PodComeBack = 14,
};

// Value sets of the enemies and their bullets, shared by the play code and the
// helpers in common/.
#pragma once

#include <cstdint>

// Selects an enemy's behaviour. 42 and 45 are unused numbers: such an enemy
// stands still.
enum EnemyType : int32_t {
    CurlFlyer = 1,
    UTurnFlyer = 2,
    ItemCarrier = 3,
    ItemCapsule = 4,
    PassShooter = 5,
    DescendingGunship = 6,
    AscendingGunship = 7,
    LoopingShooterLeft = 8,
    LoopingShooterRight = 9,
    Carrier = 10,
    ArcFlyer = 11,
    ArcFlyerRight = 12,
    QuickArcFlyerLeft = 13,
    Drifter = 14,
    ArcFlyerLeft = 15,
    CarrierDart = 16,
    SCurveFlyer = 17,
    DoubleArcFlyer = 18,
    Stage1BossCore = 19,
    Stage1BossPod = 20,
    BossDrone = 21,
    SpinTurretDown = 22,
    SpinTurretUp = 23,
    SpinTurretRight = 24,
    SwervingDrifter = 25,
    SpiralShooter = 26,
    RingGunner = 27,
    Stage2BossCore = 28,
    Stage2BossPod = 29,
    BossSwooper = 30,
    EscapeShip = 31,
    FlybyShip = 32,
    DroneLauncherDown = 33,
    DroneLauncherUp = 34,
    WaveShooterLeft = 35,
    WaveShooterRight = 36,
    Stage3Boss = 37,
    SideGunshipLeft = 38,
    SideGunshipRight = 39,
    VerticalGunship = 40,
    SlowCurver = 41,
    SpiralDiver = 43,
    CentreCrosser = 44,
    LoopDrifterLeft = 46,
    LoopDrifterRight = 47,
    HeavyGunshipDive = 48,
    HeavyGunshipUp = 49,
    HeavyGunshipDown = 50,
};
constexpr int LastEnemyType = 50;

// Picture set, explosion and kill rules of an enemy. Below 100 an enemy scores
// per hit and can be locked; 100..199 block the beam (100 also blocks enemy
// bullets); 200 and above are items.
enum DrawClass : int32_t {
    DrawFlyer = 0,
    DrawItemCarrier = 1,
    DrawPassShooter = 2,
    DrawGunship = 3,
    DrawLoopingShooter = 4,
    DrawCarrier = 5,
    DrawArcFlyer = 6,
    DrawCurveFlyer = 7,
    DrawDart = 8,
    DrawStage1Boss = 9,
    DrawSpinTurret = 10,
    DrawSpiralShooter = 11,
    DrawRingGunner = 12,
    DrawStage2Boss = 13,
    DrawSwooper = 15,
    DrawBigShip = 16,
    DrawWaveShooter = 18,
    DrawSideGunship = 19,
    DrawCentreDiver = 20,
    DrawHeavyGunship = 21,
    DrawDroneLauncher = 22,
    DrawObstacle = 100,
    DrawStage1Pod = 101,
    DrawObstacleHalf = 102,
    DrawObstacleSmall = 103,
    DrawObstacleGiant = 104,
    DrawStage2Pod = 105,
    DrawItemOption = 200,
    DrawItemExtraLife = 201,
    DrawItemBonus = 202,
};

// Where the class ranges above begin.
constexpr int FirstBlockingClass = 100; // obstacles and boss pods: unscored, unlockable
constexpr int FirstItemClass = 200;

enum EnemyBulletKind : int32_t {
    BulletSlow = 0,
    BulletDartLeft = 1,
    BulletZigzagLeft = 2,
    BulletNeedleFast = 3,
    BulletNeedle = 4,
    BulletBig = 5,
    BulletLaserLeft = 6,
    BulletLaserDown = 7,
    BulletLaserUp = 8,
    BulletSpray = 9,
    BulletSlowRound = 10,
    BulletVolley = 11,
    BulletFan = 12,
    BeamPreview = 13,
    BulletBoomerang = 14,
    BulletDartRight = 15,
    BulletZigzagRight = 16,
    BulletTurning = 17,
    BulletTurnedUp = 18,
    BulletTurnedDown = 19,
    BeamSegment = 100,
};

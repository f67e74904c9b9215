// Handles of every picture and sound, loaded once at start-up and kept for the
// whole run. A handle of -1 (a file that failed to load, or one not loaded
// yet) draws or plays nothing; every handle starts so.
#pragma once

#include "common/asset_files.h"

#include <array>
#include <iterator>

// Picture sets: entry k holds the picture of file number k + 1.
extern std::array<int, DigitsPerFont> digitFont;      // F_0 .. F_9
extern std::array<int, 2 * DigitsPerFont> rankDigits; // R0 .. R9, then HR0 .. HR9
extern std::array<int, RankLabelCount> rankLabels;    // R1st .. R5th, then HR1st .. HR5th
extern std::array<int, Sprites100Count> sprites100;
extern std::array<int, Sprites50Count> sprites50;
extern std::array<int, Sprites45Count> sprites45;
extern std::array<int, Sprites32Count> sprites32;
extern std::array<int, Sprites24Count> sprites24;
extern std::array<int, Sprites180Count> sprites180;
extern std::array<int, Sprites150Count> sprites150;
extern std::array<int, Sprites130Count> sprites130;
extern std::array<int, Sprites80Count> sprites80;
extern std::array<int, Sprites70Count> sprites70;
extern std::array<int, Sprites65Count> sprites65;
extern std::array<int, Sprites60Count> sprites60;
extern std::array<int, Sprites55Count> sprites55;
extern std::array<int, ExplosionFrameCount> explosionFrames; // BOM
extern std::array<int, BurstFrameCount> burstFrames;         // B30
extern std::array<int, StageLayerCount> farLayers;           // stage1_0 .. stage3_0
extern std::array<int, StageLayerCount> nearLayers;          // stage1_1 .. stage3_1

// Single pictures, named by their file stems.
extern int sco_0, sco_1;
extern int tit_0, tit_1;
extern int stfo_0, stfo_1, stfo_2, stfo_3;
extern int shi;
extern int s1_logo, s2_logo, s3_logo;
extern int warn, warn2;
extern int mscplt;
extern int gover;
extern int ran;
extern int stageclear, complete;
extern int IT_opt, IT_shi, IT_3000, G_pow;
extern int sele_logo, WEX_LOGO, NUP_LOGO;
extern int clearbonus;
extern int shi001; // the barrier over the ship
extern int Laser;  // one homing-laser trail point

// Sounds.
extern std::array<int, SoundEffectCount> soundEffects; // se01 .. se21, entry n - 1 for request n
extern int alarmSound;                                 // ala
extern std::array<int, MusicTrackCount> musicTracks;   // QX00 .. QX05, QX07, QX08 (MP3 mode only)

// Entry `index` of a picture set, or -1 (draws nothing) when an index worked
// out from game data falls outside the set.
template <typename Set> int PictureAt(const Set& set, int index)
{
    return index >= 0 && index < static_cast<int>(std::size(set)) ? set[index] : -1;
}

// Where the loader puts each run of pictureRuns: the run's first handle.
#define PICTURE_RUN_HANDLES(stem, naming, count, handles) handles,
inline constinit int* const pictureRunHandles[] = {GAME_PICTURES(PICTURE_RUN_HANDLES)};
#undef PICTURE_RUN_HANDLES
static_assert(std::size(pictureRunHandles) == std::size(pictureRuns));

// The files the game loads at start-up, in load order: what the loader reads
// into the handles and what the asset generator writes. Only constants here,
// so the generator can share them without the game.
#pragma once

// Pictures per set.
constexpr int DigitsPerFont = 10; // one picture per digit 0..9
// Five ordinal labels for each rank set: GAME_PICTURES loads R1st through R5th into entries 0 to 4
// and HR1st through HR5th into entries 5 to 9.
constexpr int RankLabelCount = 10;
// These sprite counts follow the same order as their numbered runs in GAME_PICTURES, from 100 down
// to 55; here the run with stem 100 reads files 100_001 through 100_114 into sprites100 entries 0
// through 113.
constexpr int Sprites100Count = 114;
// Each SpritesNNCount both sizes its handle array in asset_handles.cpp and sets the file count of
// its run, so a change to one constant moves both together.
constexpr int Sprites50Count = 3;
constexpr int Sprites45Count = 38;
// The single Laser picture is loaded between this run and the run 24, so it is not part of any
// sprite set.
constexpr int Sprites32Count = 19;
constexpr int Sprites24Count = 4;
// The run 180 follows 24 directly; from here to 55 the runs come with no single pictures between
// them.
constexpr int Sprites180Count = 54;
constexpr int Sprites150Count = 62;
constexpr int Sprites130Count = 30;
constexpr int Sprites80Count = 53;
constexpr int Sprites70Count = 13;
constexpr int Sprites65Count = 21;
constexpr int Sprites60Count = 36;
// The last numbered sprite run; the runs BOM and B30 follow it in load order.
constexpr int Sprites55Count = 5;
// Files BOM_001 through BOM_064 fill explosionFrames entries 0 through 63.
constexpr int ExplosionFrameCount = 64;
// Files B30_001 through B30_015 fill burstFrames entries 0 through 14.
constexpr int BurstFrameCount = 15;
// Stage n loads stagen_0 into farLayers entry n - 1 and stagen_1 into nearLayers entry n - 1, so
// stage 3 uses entry 2 of each.
constexpr int StageLayerCount = 3; // one far and one near layer per stage

// Sounds: se01 .. se21, one per SoundRequest.
constexpr int SoundEffectCount = 21;

// The music by track, in the order of musicTracks (there is no QX06): MP3 files
// in MP3 mode, MIDI files otherwise.
constexpr int MusicTrackCount = 8;
// Entry k names the file for musicTracks entry k; the number in the name equals k up to 5 and is
// one more from entry 6, which is QX07.
inline constexpr const char* mp3TrackFiles[MusicTrackCount] = {
    "mp3\\QX00.mp3", "mp3\\QX01.mp3", "mp3\\QX02.mp3", "mp3\\QX03.mp3",
    "mp3\\QX04.mp3", "mp3\\QX05.mp3", "mp3\\QX07.mp3", "mp3\\QX08.mp3",
};
// Same order as mp3TrackFiles, so one index picks the same track in either mode; both tables hold
// relative paths with backslash separators.
inline constexpr const char* midiTrackFiles[MusicTrackCount] = {
    "mid\\QX00STD.mid", "mid\\QX01STD.mid", "mid\\QX02STD.mid", "mid\\QX03STD.mid",
    "mid\\QX04STD.mid", "mid\\QX05STD.mid", "mid\\QX07STD.mid", "mid\\QX08STD.mid",
};

// How the files of a run of pictures are named from its stem.
enum PictureNaming : int {
    // Every PictureSingle run in GAME_PICTURES has a count of 1.
    PictureSingle,   // the stem itself
    // Numbering starts at 001, so handle k of the run comes from file number k + 1: 45_001 fills
    // sprites45 entry 0.
    PictureNumbered, // stem_001, stem_002, ...
    // Numbering starts at 0, so handle k comes from digit k; each use in GAME_PICTURES has
    // DigitsPerFont files.
    PictureDigits,   // stem0 .. stem9
};

// Every picture in load order, one run of files per line:
// PICTURE(stem, naming, count, handles), where handles is the first handle the
// loader fills (the generator, which has no handles, ignores that column).
#define GAME_PICTURES(PICTURE)                                                                     \
    PICTURE("F_", PictureDigits, DigitsPerFont, digitFont.data())                                  \
    PICTURE("R", PictureDigits, DigitsPerFont, rankDigits.data())                                  \
    PICTURE("HR", PictureDigits, DigitsPerFont, rankDigits.data() + DigitsPerFont)                 \
    PICTURE("R1st", PictureSingle, 1, rankLabels.data() + 0)                                       \
    PICTURE("R2nd", PictureSingle, 1, rankLabels.data() + 1)                                       \
    PICTURE("R3rd", PictureSingle, 1, rankLabels.data() + 2)                                       \
    PICTURE("R4th", PictureSingle, 1, rankLabels.data() + 3)                                       \
    PICTURE("R5th", PictureSingle, 1, rankLabels.data() + 4)                                       \
    PICTURE("HR1st", PictureSingle, 1, rankLabels.data() + 5)                                      \
    PICTURE("HR2nd", PictureSingle, 1, rankLabels.data() + 6)                                      \
    PICTURE("HR3rd", PictureSingle, 1, rankLabels.data() + 7)                                      \
    PICTURE("HR4th", PictureSingle, 1, rankLabels.data() + 8)                                      \
    PICTURE("HR5th", PictureSingle, 1, rankLabels.data() + 9)                                      \
    PICTURE("sco_0", PictureSingle, 1, &sco_0)                                                     \
    PICTURE("sco_1", PictureSingle, 1, &sco_1)                                                     \
    PICTURE("tit_0", PictureSingle, 1, &tit_0)                                                     \
    PICTURE("tit_1", PictureSingle, 1, &tit_1)                                                     \
    PICTURE("stfo_0", PictureSingle, 1, &stfo_0)                                                   \
    PICTURE("stfo_1", PictureSingle, 1, &stfo_1)                                                   \
    PICTURE("stfo_2", PictureSingle, 1, &stfo_2)                                                   \
    PICTURE("stfo_3", PictureSingle, 1, &stfo_3)                                                   \
    PICTURE("shi", PictureSingle, 1, &shi)                                                         \
    PICTURE("s1_logo", PictureSingle, 1, &s1_logo)                                                 \
    PICTURE("s2_logo", PictureSingle, 1, &s2_logo)                                                 \
    PICTURE("s3_logo", PictureSingle, 1, &s3_logo)                                                 \
    PICTURE("warn", PictureSingle, 1, &warn)                                                       \
    PICTURE("warn2", PictureSingle, 1, &warn2)                                                     \
    PICTURE("mscplt", PictureSingle, 1, &mscplt)                                                   \
    PICTURE("gover", PictureSingle, 1, &gover)                                                     \
    PICTURE("ran", PictureSingle, 1, &ran)                                                         \
    PICTURE("stageclear", PictureSingle, 1, &stageclear)                                           \
    PICTURE("complete", PictureSingle, 1, &complete)                                               \
    PICTURE("IT_opt", PictureSingle, 1, &IT_opt)                                                   \
    PICTURE("IT_shi", PictureSingle, 1, &IT_shi)                                                   \
    PICTURE("IT_3000", PictureSingle, 1, &IT_3000)                                                 \
    PICTURE("G_pow", PictureSingle, 1, &G_pow)                                                     \
    PICTURE("sele_logo", PictureSingle, 1, &sele_logo)                                             \
    PICTURE("WEX_LOGO", PictureSingle, 1, &WEX_LOGO)                                               \
    PICTURE("NUP_LOGO", PictureSingle, 1, &NUP_LOGO)                                               \
    PICTURE("clearbonus", PictureSingle, 1, &clearbonus)                                           \
    PICTURE("100", PictureNumbered, Sprites100Count, sprites100.data())                            \
    PICTURE("shi001", PictureSingle, 1, &shi001)                                                   \
    PICTURE("50", PictureNumbered, Sprites50Count, sprites50.data())                               \
    PICTURE("45", PictureNumbered, Sprites45Count, sprites45.data())                               \
    PICTURE("32", PictureNumbered, Sprites32Count, sprites32.data())                               \
    PICTURE("Laser", PictureSingle, 1, &Laser)                                                     \
    PICTURE("24", PictureNumbered, Sprites24Count, sprites24.data())                               \
    PICTURE("180", PictureNumbered, Sprites180Count, sprites180.data())                            \
    PICTURE("150", PictureNumbered, Sprites150Count, sprites150.data())                            \
    PICTURE("130", PictureNumbered, Sprites130Count, sprites130.data())                            \
    PICTURE("80", PictureNumbered, Sprites80Count, sprites80.data())                               \
    PICTURE("70", PictureNumbered, Sprites70Count, sprites70.data())                               \
    PICTURE("65", PictureNumbered, Sprites65Count, sprites65.data())                               \
    PICTURE("60", PictureNumbered, Sprites60Count, sprites60.data())                               \
    PICTURE("55", PictureNumbered, Sprites55Count, sprites55.data())                               \
    PICTURE("BOM", PictureNumbered, ExplosionFrameCount, explosionFrames.data())                   \
    PICTURE("B30", PictureNumbered, BurstFrameCount, burstFrames.data())                           \
    PICTURE("stage1_0", PictureSingle, 1, farLayers.data() + 0)                                    \
    PICTURE("stage2_0", PictureSingle, 1, farLayers.data() + 1)                                    \
    PICTURE("stage3_0", PictureSingle, 1, farLayers.data() + 2)                                    \
    PICTURE("stage1_1", PictureSingle, 1, nearLayers.data() + 0)                                   \
    PICTURE("stage2_1", PictureSingle, 1, nearLayers.data() + 1)                                   \
    PICTURE("stage3_1", PictureSingle, 1, nearLayers.data() + 2)

// The runs as data, for the code that walks them without handles.
struct PictureRun {
    // The stem that the file names are built from according to naming.
    const char* stem;
    PictureNaming naming;
    // How many files the run loads and how many consecutive handles it writes from its first
    // handle.
    int count;
};

// Drops the handles column, so pictureRuns refers to no handle variable; the trailing comma lets
// the expanded list sit inside one brace initializer.
#define PICTURE_RUN(stem, naming, count, handles) PictureRun{stem, naming, count},
// One entry per GAME_PICTURES line, in load order; entry i pairs with pictureRunHandles entry i,
// whose equal size asset_handles.h checks with a static_assert.
inline constexpr PictureRun pictureRuns[] = {GAME_PICTURES(PICTURE_RUN)};
#undef PICTURE_RUN

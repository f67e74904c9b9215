#include "shell/load_assets.h"

#include "common/records.h"
#include "platform/platform.h"
#include "shell/assets.h"

#include <cstdio>

const char* const mp3TrackFiles[MusicTrackCount] = {
    "mp3\\QX00.mp3", "mp3\\QX01.mp3", "mp3\\QX02.mp3", "mp3\\QX03.mp3",
    "mp3\\QX04.mp3", "mp3\\QX05.mp3", "mp3\\QX07.mp3", "mp3\\QX08.mp3",
};

const char* const midiTrackFiles[MusicTrackCount] = {
    "mid\\QX00STD.mid", "mid\\QX01STD.mid", "mid\\QX02STD.mid", "mid\\QX03STD.mid",
    "mid\\QX04STD.mid", "mid\\QX05STD.mid", "mid\\QX07STD.mid", "mid\\QX08STD.mid",
};

namespace {

enum NameForm {
    NameSingle,   // the file stem itself
    NameNumbered, // stem_001, stem_002, ...
    NameDigit,    // stem0 .. stem9
};

struct PictureGroup {
    const char* stem;
    int* handles;
    int count;
    NameForm form;
};

// Every picture, in load order.
const PictureGroup pictureGroups[] = {
    {"F_", digitFont, 10, NameDigit},
    {"R", rankDigits, 10, NameDigit},
    {"HR", rankDigits + 10, 10, NameDigit},
    {"R1st", rankLabels + 0, 1, NameSingle},
    {"R2nd", rankLabels + 1, 1, NameSingle},
    {"R3rd", rankLabels + 2, 1, NameSingle},
    {"R4th", rankLabels + 3, 1, NameSingle},
    {"R5th", rankLabels + 4, 1, NameSingle},
    {"HR1st", rankLabels + 5, 1, NameSingle},
    {"HR2nd", rankLabels + 6, 1, NameSingle},
    {"HR3rd", rankLabels + 7, 1, NameSingle},
    {"HR4th", rankLabels + 8, 1, NameSingle},
    {"HR5th", rankLabels + 9, 1, NameSingle},
    {"sco_0", &sco_0, 1, NameSingle},
    {"sco_1", &sco_1, 1, NameSingle},
    {"tit_0", &tit_0, 1, NameSingle},
    {"tit_1", &tit_1, 1, NameSingle},
    {"stfo_0", &stfo_0, 1, NameSingle},
    {"stfo_1", &stfo_1, 1, NameSingle},
    {"stfo_2", &stfo_2, 1, NameSingle},
    {"stfo_3", &stfo_3, 1, NameSingle},
    {"shi", &shi, 1, NameSingle},
    {"s1_logo", &s1_logo, 1, NameSingle},
    {"s2_logo", &s2_logo, 1, NameSingle},
    {"s3_logo", &s3_logo, 1, NameSingle},
    {"warn", &warn, 1, NameSingle},
    {"warn2", &warn2, 1, NameSingle},
    {"mscplt", &mscplt, 1, NameSingle},
    {"gover", &gover, 1, NameSingle},
    {"ran", &ran, 1, NameSingle},
    {"stageclear", &stageclear, 1, NameSingle},
    {"complete", &complete, 1, NameSingle},
    {"IT_opt", &IT_opt, 1, NameSingle},
    {"IT_shi", &IT_shi, 1, NameSingle},
    {"IT_3000", &IT_3000, 1, NameSingle},
    {"G_pow", &G_pow, 1, NameSingle},
    {"sele_logo", &sele_logo, 1, NameSingle},
    {"WEX_LOGO", &WEX_LOGO, 1, NameSingle},
    {"NUP_LOGO", &NUP_LOGO, 1, NameSingle},
    {"clearbonus", &clearbonus, 1, NameSingle},
    {"100", sprites100, 114, NameNumbered},
    {"shi001", &shi001, 1, NameSingle},
    {"50", sprites50, 3, NameNumbered},
    {"45", sprites45, 38, NameNumbered},
    {"32", sprites32, 19, NameNumbered},
    {"Laser", &Laser, 1, NameSingle},
    {"24", sprites24, 4, NameNumbered},
    {"180", sprites180, 54, NameNumbered},
    {"150", sprites150, 62, NameNumbered},
    {"130", sprites130, 30, NameNumbered},
    {"80", sprites80, 53, NameNumbered},
    {"70", sprites70, 13, NameNumbered},
    {"65", sprites65, 21, NameNumbered},
    {"60", sprites60, 36, NameNumbered},
    {"55", sprites55, 5, NameNumbered},
    {"BOM", explosionFrames, 64, NameNumbered},
    {"B30", burstFrames, 15, NameNumbered},
    {"stage1_0", farLayers + 0, 1, NameSingle},
    {"stage2_0", farLayers + 1, 1, NameSingle},
    {"stage3_0", farLayers + 2, 1, NameSingle},
    {"stage1_1", nearLayers + 0, 1, NameSingle},
    {"stage2_1", nearLayers + 1, 1, NameSingle},
    {"stage3_1", nearLayers + 2, 1, NameSingle},
};

void LoadPictures()
{
    for (const PictureGroup& group : pictureGroups) {
        for (int k = 0; k < group.count; k++) {
            switch (group.form) {
            case NameSingle:
                std::snprintf(pathBuffer, sizeof pathBuffer, "bmp\\%s.bmp", group.stem);
                break;
            case NameNumbered:
                std::snprintf(pathBuffer, sizeof pathBuffer, "bmp\\%s_%03d.bmp", group.stem, k + 1);
                break;
            case NameDigit:
                std::snprintf(pathBuffer, sizeof pathBuffer, "bmp\\%s%d.bmp", group.stem, k);
                break;
            }
            group.handles[k] = LoadGraphFile(pathBuffer);
        }
    }
}

void LoadSounds()
{
    char name[32];
    for (int n = 1; n <= 21; n++) {
        std::snprintf(name, sizeof name, "snd\\se%02d.wav", n);
        soundEffects[n - 1] = LoadSound(name);
    }
    alarmSound = LoadSound("snd\\ala.wav");
    SetMidiMethod(0);
}

void LoadMusic()
{
    if (mp3Music) {
        for (int t = 0; t < MusicTrackCount; t++) {
            musicTracks[t] = LoadSound(mp3TrackFiles[t]);
        }
        return;
    }
    // Opens and closes each MIDI file once, so none is met for the first time mid-game.
    for (int t = 0; t < MusicTrackCount; t++) {
        PlayMusicFile(midiTrackFiles[t], PlayTypeBack);
        StopMusicFile();
    }
}

} // namespace

void LoadAssets()
{
    LoadPictures();
    LoadSounds();
    LoadMusic();
}

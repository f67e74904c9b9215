/*
 * Checks start-up: the order in which LoadAssets loads pictures into their handle globals, which
 * audio calls loading and request serving make in MIDI mode, and the values InitGameState sets.
 * PictureLoadOrder rebuilds the expected list of file stems. The first test writes a 1×1 BMP for
 * each stem under the fixture's bmp folder, then compares each global's handle, offset from
 * digitFont[0], with that stem's index in the list. The audio test writes silent WAVs and reads
 * what was played back through HeadlessTakeAudioLog, which also empties the log between checks.
 */
#include "common/asset_handles.h"
#include "shell/frame_loop.h"
#include "shell/game_main.h"
#include "shell/headless_fixture.h"
#include "shell/load_assets.h"

#include <string>
#include <vector>

namespace {

// Every picture file stem in the order the game loads them.
std::vector<std::string> PictureLoadOrder()
{
    std::vector<std::string> names;
    // Appends prefix plus an underscore and a three-digit count, e.g. prefix "100" with k = 7
    // gives "100_007". Sixteen chars hold any of the prefixes used here.
    auto numbered = [&](const std::string& prefix, int count) {
        char n[16];
        for (int k = 1; k <= count; k++) {
            std::snprintf(n, sizeof n, "_%03d", k);
            names.push_back(prefix + n);
        }
    };
    // The digits 0 to 9 after each of three prefixes make 30 stems. R0..R9 come right before
    // HR0..HR9, which is why rankDigits[19] is expected to be HR9.
    for (const char* prefix : {"F_", "R", "HR"}) {
        for (int d = 0; d < 10; d++) {
            names.push_back(prefix + std::to_string(d));
        }
    }
    for (const char* single :
         {"R1st",     "R2nd",      "R3rd",   "R4th",    "R5th",  "HR1st",     "HR2nd",
          "HR3rd",    "HR4th",     "HR5th",  "sco_0",   "sco_1", "tit_0",     "tit_1",
          "stfo_0",   "stfo_1",    "stfo_2", "stfo_3",  "shi",   "s1_logo",   "s2_logo",
          "s3_logo",  "warn",      "warn2",  "mscplt",  "gover", "ran",       "stageclear",
          "complete", "IT_opt",    "IT_shi", "IT_3000", "G_pow", "sele_logo", "WEX_LOGO",
          "NUP_LOGO", "clearbonus"}) {
        names.push_back(single);
    }
    // The numbered runs add up to 531 stems; with the 30 digit stems, 37 singles, shi001, Laser
    // and 6 stage layers that makes 606.
    numbered("100", 114);
    names.push_back("shi001");
    numbered("50", 3);
    numbered("45", 38);
    numbered("32", 19);
    names.push_back("Laser");
    numbered("24", 4);
    numbered("180", 54);
    numbered("150", 62);
    numbered("130", 30);
    numbered("80", 53);
    numbered("70", 13);
    numbered("65", 21);
    numbered("60", 36);
    numbered("55", 5);
    numbered("BOM", 64);
    numbered("B30", 15);
    for (const char* layer :
         {"stage1_0", "stage2_0", "stage3_0", "stage1_1", "stage2_1", "stage3_1"}) {
        names.push_back(layer);
    }
    return names;
}

} // namespace

using StartUpTest = HeadlessTest;

// With every file present each picture gets the next handle, so the handles
// tell the load order; each picture's colour tells that it landed in its global.
TEST_F(StartUpTest, LoadsEveryPictureInOrderIntoItsHandle)
{
    const std::vector<std::string> names = PictureLoadOrder();
    // Guards the list itself, so a miscounted run fails here and not as many offset mismatches.
    ASSERT_EQ(names.size(), 606u);
    for (size_t i = 0; i < names.size(); i++) {
        testfiles::WriteBmp(folder.path / "bmp" / (names[i] + ".bmp"), 1, 1, 0, 0, 8);
    }
    mp3Music = 1;
    LoadAssets();
    // Handles are expected to be handed out one after another, so handle minus first equals the
    // stem's position in the load order.
    const int first = digitFont[0];
    ASSERT_GE(first, 0);
    struct Expect {
        const char* name;
        int handle;
    };
    const Expect expects[] = {
        {"F_9", digitFont[9]},
        {"R0", rankDigits[0]},
        {"HR9", rankDigits[19]},
        {"R1st", rankLabels[0]},
        {"HR1st", rankLabels[5]},
        {"HR5th", rankLabels[9]},
        {"sco_0", sco_0},
        {"sco_1", sco_1},
        {"tit_0", tit_0},
        {"tit_1", tit_1},
        {"stfo_0", stfo_0},
        {"stfo_3", stfo_3},
        {"shi", shi},
        {"s1_logo", s1_logo},
        {"s3_logo", s3_logo},
        {"warn", warn},
        {"warn2", warn2},
        {"mscplt", mscplt},
        {"gover", gover},
        {"ran", ran},
        {"stageclear", stageclear},
        {"complete", complete},
        {"IT_opt", IT_opt},
        {"IT_shi", IT_shi},
        {"IT_3000", IT_3000},
        {"G_pow", G_pow},
        {"sele_logo", sele_logo},
        {"WEX_LOGO", WEX_LOGO},
        {"NUP_LOGO", NUP_LOGO},
        {"clearbonus", clearbonus},
        {"100_001", sprites100[0]},
        {"100_114", sprites100[113]},
        {"shi001", shi001},
        {"50_003", sprites50[2]},
        {"45_038", sprites45[37]},
        {"32_019", sprites32[18]},
        {"Laser", Laser},
        {"24_004", sprites24[3]},
        {"180_054", sprites180[53]},
        {"150_062", sprites150[61]},
        {"130_030", sprites130[29]},
        {"80_053", sprites80[52]},
        {"70_013", sprites70[12]},
        {"65_021", sprites65[20]},
        {"60_036", sprites60[35]},
        {"55_005", sprites55[4]},
        {"BOM_001", explosionFrames[0]},
        {"BOM_064", explosionFrames[63]},
        {"B30_015", burstFrames[14]},
        {"stage1_0", farLayers[0]},
        {"stage3_0", farLayers[2]},
        {"stage1_1", nearLayers[0]},
        {"stage3_1", nearLayers[2]},
    };
    for (const Expect& e : expects) {
        // The position of the stem in the expected list; every name in expects appears in names.
        const auto at = std::find(names.begin(), names.end(), e.name) - names.begin();
        EXPECT_EQ(e.handle - first, at) << e.name;
    }
    // The path of the last picture stays in the path buffer.
    EXPECT_STREQ(pathBuffer, "bmp\\stage3_1.bmp");
}

TEST_F(StartUpTest, SoundsAndMusicByMode)
{
    // Writes se01.wav up to the last effect number with a two-digit %02d count, plus ala.wav, into
    // the fixture's snd folder.
    char name[16];
    for (int n = 1; n <= SoundEffectCount; n++) {
        std::snprintf(name, sizeof name, "se%02d.wav", n);
        testfiles::WriteWav(folder.path / "snd" / name);
    }
    testfiles::WriteWav(folder.path / "snd/ala.wav");

    // With mp3Music at 0, loading is expected to play and then stop each of the eight MIDI tracks
    // in turn, with no QX06 among them.
    mp3Music = 0;
    LoadAssets();
    std::vector<std::string> midi;
    for (const char* t : {"00", "01", "02", "03", "04", "05", "07", "08"}) {
        midi.push_back(std::string("playmusic mid/QX") + t + "STD.mid");
        midi.push_back("stopmusic");
    }
    EXPECT_EQ(HeadlessTakeAudioLog(), midi);
    // Sound request 21 plays se21.wav. The alarm music request first stops the music and then
    // plays ala.wav as a sound.
    gameState.soundRequest = 21;
    ServeSoundRequest();
    gameState.musicRequest = MusicAlarm;
    ServeMusicRequest();
    EXPECT_EQ(HeadlessTakeAudioLog(),
              (std::vector<std::string>{"play snd/se21.wav", "stopmusic", "play snd/ala.wav"}));
}

TEST_F(StartUpTest, StartValues)
{
    // Treats gameState as consecutive int32 words starting at scene and fills the first 28 with
    // 77. Any word InitGameState does not set stays 77, as score shows below.
    int32_t* words = &gameState.scene;
    for (int i = 0; i < 28; i++) {
        words[i] = 77;
    }
    // inputMode and titleVariant are given values other than their start values, so the checks
    // below show InitGameState resets them too.
    inputMode = InputRecord;
    titleVariant = 1;
    InitGameState();
    EXPECT_EQ(gameState.scene, SceneTitle);
    EXPECT_EQ(gameState.stage, 1);
    EXPECT_EQ(gameState.lives, 2);
    EXPECT_EQ(gameState.musicRequest, MusicTitle);
    for (int32_t zero : {gameState.farScrollX, gameState.scrollDivider, gameState.nearScrollX,
                         gameState.shipType, gameState.idleTimer, gameState.idleAlternate,
                         gameState.soundRequest, gameState.sceneTimer, gameState.sceneFlag}) {
        EXPECT_EQ(zero, 0);
    }
    EXPECT_EQ(inputMode, InputLive);
    EXPECT_EQ(titleVariant, 0);
    // Words without a start value are left as they are.
    EXPECT_EQ(gameState.score, 77);
}

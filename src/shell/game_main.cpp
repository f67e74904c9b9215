#include "shell/game_main.h"

#include "common/records.h"
#include "common/trig.h"
#include "platform/platform.h"
#include "shell/frame_loop.h"
#include "shell/load_assets.h"
#include "shell/ranking.h"
#include "shell/save_files.h"

#include <cstdio>
#include <cstdlib>

namespace {

// MP3 music when the title track can be opened, MIDI otherwise. The game
// opens this file itself, not through the library, so it uses the host's separator.
void ProbeMusicMode()
{
    if (FILE* f = std::fopen("mp3/QX00.mp3", "rb")) {
        std::fclose(f);
        mp3Music = 1;
    } else {
        mp3Music = 0;
    }
}

void ShowLoadingScreen()
{
    const unsigned int color = MakeColor(0, 100, 255);
    DrawBox(20, 20, 620, 460, color, 0);
    DrawString(270, 390, "now loading.", color, 0);
    FlipScreen();
}

} // namespace

void InitGameState()
{
    gameState.scene = SceneTitle;
    gameState.stage = 1;
    gameState.farScrollX = 0;
    gameState.scrollDivider = 0;
    gameState.nearScrollX = 0;
    gameState.lives = 2;
    gameState.shipType = 0;
    gameState.idleTimer = 0;
    gameState.idleAlternate = 0;
    gameState.musicRequest = MusicTitle; // served at the end of the first frame
    gameState.soundRequest = 0;
    gameState.sceneTimer = 0;
    gameState.sceneFlag = 0;
    inputMode = InputLive;
    titleVariant = 0;
}

int GameMain()
{
    ReadSaveFiles();
    ProbeMusicMode();
    BuildTrigTables();
    // A library that cannot start ends the program before any file is written.
    if (InitLibrary() == -1) {
        return -1;
    }
    SetScreenMode(ScreenWidth, ScreenHeight, 16, -1);
    SetDrawTarget(DrawTargetBack);
    ShowLoadingScreen();
    LoadAssets();
    InitGameState();
    // A finished game and a score the ranking takes are saved in that frame:
    // a crash or a kill later on loses neither.
    SetSavingInFrames(true);
    RunFrameLoop();
    SetSavingInFrames(false);
    RankQuitGame();
    WriteSaveFiles();
    std::free(replayBuffer);
    replayBuffer = nullptr;
    EndLibrary();
    return 0;
}

// The generated sounds and music must load in the mixer the game plays them with.
#include "assets/audio_assets.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <string>

namespace {

std::string PackPath(const std::string& name)
{
    return std::string(SHMUP_ASSET_DIR) + "/" + name;
}

class AudioPlayback : public testing::Test {
  protected:
    void SetUp() override
    {
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        Mix_Init(MIX_INIT_MP3 | MIX_INIT_MID);
        ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
    }
    void TearDown() override
    {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_Quit();
    }
};

} // namespace

TEST_F(AudioPlayback, EverySoundAndTrackLoads)
{
    Mix_SetSoundFonts("/usr/share/sounds/sf2/TimGM6mb.sf2");
    for (const std::string& name : AudioAssetNames()) {
        SCOPED_TRACE(name);
        const std::string path = PackPath(name);
        if (name.rfind("snd/", 0) == 0) {
            Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
            ASSERT_NE(chunk, nullptr) << Mix_GetError();
            EXPECT_GT(chunk->alen, 0u);
            Mix_FreeChunk(chunk);
            continue;
        }
        Mix_Music* music = Mix_LoadMUS(path.c_str());
        ASSERT_NE(music, nullptr) << Mix_GetError();
        bool isMp3 = name.rfind("mp3/", 0) == 0;
        EXPECT_EQ(Mix_GetMusicType(music), isMp3 ? MUS_MP3 : MUS_MID);
        if (isMp3) {
            double seconds = Mix_MusicDuration(music);
            EXPECT_GE(seconds, 30.0);
            EXPECT_LE(seconds, 60.0);
        }
        EXPECT_EQ(Mix_PlayMusic(music, 1), 0) << Mix_GetError();
        Mix_HaltMusic();
        Mix_FreeMusic(music);
    }
}

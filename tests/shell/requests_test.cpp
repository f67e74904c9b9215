/*
 * Tests ServeSoundRequest and ServeMusicRequest. Each takes a positive request number from
 * gameState, plays the matching handle through the headless audio backend and clears the request.
 * SetUp loads every sound effect, the alarm and the music tracks as sounds whose file names appear
 * in the audio log, then empties the log so each test sees only its own calls. In MIDI mode a
 * music request stops the music and plays a MIDI file named after the track. In MP3 mode it stops
 * every track sound and the alarm before playing one.
 */
#include "common/asset_handles.h"
#include "shell/frame_loop.h"
#include "shell/headless_fixture.h"

#include <string>
#include <vector>

using Log = std::vector<std::string>;

class RequestsTest : public HeadlessTest {
  protected:
    void SetUp() override
    {
        HeadlessTest::SetUp();
        char name[16];
        // Request n plays slot n - 1, which holds "se" plus n as two digits; request 1 gives
        // se01.wav.
        for (int n = 1; n <= SoundEffectCount; n++) {
            std::snprintf(name, sizeof name, "se%02d.wav", n);
            soundEffects[n - 1] = Sound(name);
        }
        alarmSound = Sound("ala.wav");
        // Stand-in tracks: their names in the log tell which one was stopped or played.
        const char* tracks[MusicTrackCount] = {"QX00", "QX01", "QX02", "QX03",
                                               "QX04", "QX05", "QX07", "QX08"};
        for (int t = 0; t < MusicTrackCount; t++) {
            musicTracks[t] = Sound((std::string(tracks[t]) + ".wav").c_str());
        }
        // This drops the entries logged by the loading above.
        HeadlessTakeAudioLog();
    }
};

TEST_F(RequestsTest, SoundRequestPlaysOnceAndClears)
{
    struct Case {
        int request;
        Log played;
        int after;
    };
    const Case cases[] = {
        {1, {"play snd/se01.wav"}, 0},
        {21, {"play snd/se21.wav"}, 0},
        {22, {}, 0},
        {1000, {}, 0},
        {0, {}, 0},
        {-3, {}, -3},
    };
    for (const Case& c : cases) {
        gameState.soundRequest = c.request;
        ServeSoundRequest();
        EXPECT_EQ(HeadlessTakeAudioLog(), c.played) << "request " << c.request;
        EXPECT_EQ(gameState.soundRequest, c.after);
    }
}

// Requests overwrite one another: only the frame's last one is heard.
TEST_F(RequestsTest, OnlyTheLastSoundRequestOfAFramePlays)
{
    gameState.soundRequest = 4;
    gameState.soundRequest = 10;
    ServeSoundRequest();
    // The second call finds the request already 0 and plays nothing.
    ServeSoundRequest();
    EXPECT_EQ(HeadlessTakeAudioLog(), Log{"play snd/se10.wav"});
}

TEST_F(RequestsTest, MidiMusicRequests)
{
    // 0 selects the MIDI path.
    mp3Music = 0;
    struct Case {
        int request;
        Log calls;
    };
    const Case cases[] = {
        {1, {"stopmusic", "playmusic mid/QX00STD.mid"}},
        {2, {"stopmusic", "playmusic mid/QX01STD.mid"}},
        {6, {"stopmusic", "playmusic mid/QX05STD.mid"}},
        {7, {"stopmusic", "play snd/ala.wav"}},
        {8, {"stopmusic", "playmusic mid/QX07STD.mid"}},
        {9, {"stopmusic", "playmusic mid/QX08STD.mid"}},
        {10, {"stopmusic"}},
        {0, {}},
        {-1, {}},
    };
    for (const Case& c : cases) {
        gameState.musicRequest = c.request;
        ServeMusicRequest();
        EXPECT_EQ(HeadlessTakeAudioLog(), c.calls) << "request " << c.request;
        // Only positive requests are cleared.
        EXPECT_EQ(gameState.musicRequest, c.request > 0 ? 0 : c.request);
    }
}

// The alarm is a sound: in MIDI mode nothing stops it, in MP3 mode every
// request does, between the stage tracks and the last two.
TEST_F(RequestsTest, Mp3MusicRequestsStopEveryTrackAndTheAlarm)
{
    mp3Music = 1;
    const Log stops = {"stop snd/QX00.wav", "stop snd/QX01.wav", "stop snd/QX02.wav",
                       "stop snd/QX03.wav", "stop snd/QX04.wav", "stop snd/QX05.wav",
                       "stop snd/ala.wav",  "stop snd/QX07.wav", "stop snd/QX08.wav"};
    struct Case {
        int request;
        const char* played; // nullptr: nothing
    };
    const Case cases[] = {
        {1, "play snd/QX00.wav"},
        {4, "play snd/QX03.wav"},
        {6, "play snd/QX05.wav"},
        {7, "play snd/ala.wav"},
        {8, "play snd/QX07.wav"},
        {9, "play snd/QX08.wav"},
        {12, nullptr},
    };
    for (const Case& c : cases) {
        gameState.musicRequest = c.request;
        ServeMusicRequest();
        Log expected = stops;
        if (c.played) {
            expected.push_back(c.played);
        }
        EXPECT_EQ(HeadlessTakeAudioLog(), expected) << "request " << c.request;
        // Every request is cleared here, including 12, which plays nothing.
        EXPECT_EQ(gameState.musicRequest, 0);
    }
}

TEST_F(RequestsTest, AlarmSurvivesLaterMidiRequests)
{
    mp3Music = 0;
    gameState.musicRequest = MusicAlarm;
    ServeMusicRequest();
    gameState.musicRequest = MusicBoss;
    ServeMusicRequest();
    // The second stopmusic does not stop the alarm sound, and no sound stop appears in the log.
    EXPECT_EQ(HeadlessTakeAudioLog(),
              (Log{"stopmusic", "play snd/ala.wav", "stopmusic", "playmusic mid/QX04STD.mid"}));
}

TEST_F(RequestsTest, MissingSoundPlaysNothing)
{
    soundEffects[1] = -1;
    gameState.soundRequest = 2;
    ServeSoundRequest();
    // The -1 handle is still passed to play, and the request is cleared as usual.
    EXPECT_EQ(HeadlessTakeAudioLog(), Log{"play -1"});
    EXPECT_EQ(gameState.soundRequest, 0);
}

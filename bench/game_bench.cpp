// The whole game as the autoplayer played it (the replay suite's
// autoplay_game: stages 1 to 3, the ending, the ranking and back to the
// title), headless with the stand-in assets: the stage-3 boss fight at its
// busiest, and the whole game replayed from its input. Both start from
// snapshots taken while the recorded input plays once at start-up: one of
// the end of start-up, one of the fight.
#include "bench_game.h"

#include "common/enemy_sets.h"
#include "common/records.h"
#include "headless/replay_fixture.h"
#include "headless/scenario.h"
#include "headless/snapshot.h"
#include "headless/state_words.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The frames of the fight measured from its snapshot: one second of play.
constexpr int FightWindow = 60;

struct WholeGame : PlayedGame {
    int lastFrame = 0;     // the recording's last frame, back at the title
    uint64_t lastHash = 0; // the state hash after it
};

bool Stage3BossAlive()
{
    return std::any_of(std::begin(enemies), std::end(enemies), [](const Enemy& enemy) {
        return enemy.type == Stage3Boss && enemy.state == EnemyAlive;
    });
}

WholeGame PlayWholeGame()
{
    WholeGame game;
    game.window = FightWindow;
    if (!fs::exists(SHMUP_ASSET_DIR)) {
        game.error = "the stand-in asset pack is not built";
        return game;
    }
    ReplayFixture fixture;
    if (!LoadFixture(SHMUP_SOURCE_DIR "/tests/replays", "autoplay_game", fixture, game.error))
        return game;
    // Each run starts with the recording's save files, or none.
    const auto freshFolder = [&fixture] {
        const fs::path dir = LinkedGameFolder("shmup-bench-game");
        for (const auto& [name, bytes] : fixture.saveFiles)
            std::ofstream(dir / name, std::ios::binary) << bytes;
        return dir;
    };
    const fs::path dir = freshFolder();
    game.words = fixture.padWords;
    game.lastFrame = fixture.lastFrame;

    Scenario played;
    played.dir = dir.string();
    played.frames = fixture.lastFrame;
    played.padWords = fixture.padWords;
    played.seed = fixture.seed;
    std::vector<int> busy(fixture.lastFrame + 1, -1); // -1: not a frame of the fight
    played.atFrame[0] = [&](const ScenarioFrame&) { game.startUp = SaveGameSnapshot(); };
    played.atFrame[fixture.lastFrame] = [&](const ScenarioFrame&) { game.lastHash = StateHash(); };
    played.everyFrame = [&](const ScenarioFrame& f) {
        if (Stage3BossAlive())
            busy[f.frame] = BusySlots();
    };
    if (RunScenario(played) != 0 || gameState.scene != SceneTitle) {
        game.error = "the recorded game did not get back to the title";
        return game;
    }

    game.fightFrame = BusiestWindow(busy, FightWindow);
    if (game.fightFrame < 0) {
        game.error = "the recorded game has no stage-3 boss fight";
        return game;
    }
    freshFolder();
    SnapshotFight(played, game);
    std::error_code ec;
    fs::remove_all(dir, ec);
    return game;
}

const WholeGame& Game()
{
    static const WholeGame game = PlayWholeGame();
    return game;
}

} // namespace

// The stage-3 boss fight at its busiest: the second of the fight with the
// most enemies, bullets, effects and shots in play, from its snapshot, again
// and again.
static void BM_Stage3BossFight(benchmark::State& state)
{
    BenchFight(state, Game());
}
BENCHMARK(BM_Stage3BossFight)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The whole game from the end of start-up, replayed from its input: the
// title, three stages with their ship selects and bosses, the ending, the
// ranking and the title again. Each run must reach the recording's state.
static void BM_WholeGameReplay(benchmark::State& state)
{
    const WholeGame& game = Game();
    BenchReplay(state, game, game.lastFrame, [&] { return StateHash() == game.lastHash; });
}
BENCHMARK(BM_WholeGameReplay)->Unit(benchmark::kMillisecond)->MinTime(5.0);

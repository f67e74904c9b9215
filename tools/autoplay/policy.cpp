#include "autoplay/policy.h"

#include "common/records.h"

namespace {

constexpr int32_t Directions = PadUp | PadDown | PadLeft | PadRight;
// The ranking with the new score is shown this long before a button leaves it.
constexpr int RankingViewFrames = 120;

int32_t ShipSelectWord(const AutoplayOptions& options)
{
    if (gameState.sceneFlag != 0) {
        return 0; // confirmed: the ship flies off
    }
    const int32_t choose = ShipForStage(options, gameState.stage) == 0 ? PadUp : PadDown;
    // Entered with the latch set: one frame without a button, then the press.
    return gameState.buttonLatch != 0 ? choose : choose | PadButton2;
}

int32_t RankingWord()
{
    if (gameState.idleTimer < RankingViewFrames || gameState.buttonLatch != 0) {
        return 0;
    }
    return PadButton2;
}

// The buttons held with every direction: the shot, and in form B the second
// weapon of ship 0 (homing lasers launch whenever something is locked).
int32_t Weapons()
{
    if (player.form == FormB && gameState.shipType == 0) {
        return PadButton2 | PadButton1;
    }
    return PadButton2;
}

} // namespace

const int32_t escapeDirections[9] = {
    0,
    PadUp,
    PadDown,
    PadLeft,
    PadRight,
    PadUp | PadLeft,
    PadDown | PadLeft,
    PadUp | PadRight,
    PadDown | PadRight,
};

bool AtDecision()
{
    return gameState.scene == ScenePlay && player.flight == FlightControlled &&
           gameState.lives >= 0;
}

int32_t MenuWord(const AutoplayOptions& options)
{
    switch (gameState.scene) {
    case SceneTitle:
        return gameState.buttonLatch != 0 ? 0 : PadButton2;
    case SceneShipSelect:
        return ShipSelectWord(options);
    case ScenePlay:
        return Weapons();
    case SceneRanking:
        return RankingWord();
    default:
        return 0;
    }
}

std::vector<int32_t> CandidateWords()
{
    std::vector<int32_t> words;
    const int32_t weapons = Weapons();
    for (int32_t direction : escapeDirections) {
        words.push_back(direction | weapons);
    }
    // Ship 1's beam in form B: it cuts through everything in line but halves the speed.
    if (player.form == FormB && gameState.shipType == 1) {
        for (int32_t direction : escapeDirections) {
            words.push_back(direction | PadButton1);
        }
    }
    // A roll in form A: held with the shot, its spread sweeps round with the nose.
    if (player.form == FormA) {
        words.push_back(PadButton2 | PadButton1);
        words.push_back(PadButton2 | PadButton3);
    }
    // The other form: no shots while it changes, so only worth it when the
    // look-ahead says so.
    if (player.form == FormA || player.form == FormB) {
        words.push_back(weapons | PadButton4);
    }
    return words;
}

int32_t WithDirection(int32_t word, int32_t direction)
{
    return (word & ~Directions) | direction;
}

Goal GoalState(const AutoplayOptions& options, bool& rankingSeen)
{
    if (gameState.scene == SceneGameOver) {
        return Goal::GameOver;
    }
    if (options.stopAfter < 3) {
        const bool next = gameState.stage == options.stopAfter + 1;
        return next && gameState.scene == SceneShipSelect ? Goal::Reached : Goal::Playing;
    }
    if (gameState.scene == SceneRanking) {
        rankingSeen = true;
    }
    return rankingSeen && gameState.scene == SceneTitle ? Goal::Reached : Goal::Playing;
}

int ShipForStage(const AutoplayOptions& options, int stage)
{
    if (options.ships.empty()) {
        return 0;
    }
    const size_t index = stage < 1 ? 0 : static_cast<size_t>(stage - 1);
    return options.ships[index < options.ships.size() ? index : options.ships.size() - 1];
}

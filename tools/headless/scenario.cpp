/*
 * Runs a test scenario in this process by copying its settings into a HeadlessSession and routing
 * every onFrame to Report. Report gathers the frame's audio and draw calls once and hands them to
 * the every-frame check and to any check registered for that frame. A start snapshot is checked
 * before the game starts.
 */
#include "headless/scenario.h"

#include "headless/session.h"
#include "headless/snapshot.h"

namespace {

// Looks up the frame's check once. When no check wants this frame, the logs are still drained so
// the next report holds only its own frame's calls.
void Report(const Scenario& scenario, int frame)
{
    const ScenarioCheck* at = nullptr;
    if (auto found = scenario.atFrame.find(frame); found != scenario.atFrame.end()) {
        at = &found->second;
    }
    if (!scenario.everyFrame && !at) {
        // Nothing asked for: the frame's calls are dropped all the same.
        HeadlessTakeAudioLog();
        TakeDrawCalls();
        return;
    }
    // The logs are taken once, so both checks see the same lists; everyFrame runs first.
    const ScenarioFrame report{frame, HeadlessTakeAudioLog(), TakeDrawCalls()};
    if (scenario.everyFrame) {
        scenario.everyFrame(report);
    }
    if (at) {
        (*at)(report);
    }
}

} // namespace

int RunScenario(const Scenario& scenario)
{
    HeadlessSession session;
    session.dir = scenario.dir;
    session.frames = scenario.frames;
    session.padWords = scenario.padWords;
    session.seed = scenario.seed;
    session.captureDraws = scenario.captureDraws;
    session.skipDrawing = scenario.skipDrawing;
    session.invincible = scenario.invincible;
    session.autopilot = scenario.autopilot;
    session.playedWords = scenario.playedWords;
    // A bad snapshot returns 2 before any session state is touched.
    if (!scenario.startState.empty()) {
        std::string error;
        if (!CheckGameSnapshot(scenario.startState, error)) {
            return 2;
        }
        session.startState = &scenario.startState;
    }
    // The lambda captures scenario by reference, which is valid because RunSession returns before
    // this function does.
    session.onFrame = [&](int frame) { Report(scenario, frame); };
    return RunSession(session);
}

// Expands each pair into count copies of its word: {{0x20, 3}, {0, 2}} gives 0x20, 0x20, 0x20, 0,
// 0.
std::vector<int32_t> PadRuns(std::initializer_list<std::pair<int32_t, int>> runs)
{
    std::vector<int32_t> words;
    for (const auto& [word, count] : runs) {
        words.insert(words.end(), static_cast<size_t>(count), word);
    }
    return words;
}

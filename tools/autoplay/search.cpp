// The search: at each decision (every few frames while the ship is steered)
// every candidate word is played ahead from a saved game: held for the
// decision's frames, then run on far enough to see danger, holding still or
// fleeing in one direction until one way on survives. Branches that lose a
// life are set aside; the rest are ranked by damage dealt, points and items.
// When no branch of a decision is left, the search backs up to an earlier
// decision and takes its next branch. Only when it has backed up and tried
// again for long without getting further (or has no decision left to go back
// to) does it take a hit, at the first decision from there whose every word
// loses a life. Nothing depends on the clock but the time budget, so a seed
// and the options give one game.
#include "autoplay/autoplay.h"
#include "autoplay/game_save.h"
#include "autoplay/policy.h"

#include "common/records.h"
#include "platform/headless.h"
#include "shell/frame_loop.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <deque>

namespace {

constexpr int HitInvincibility = 110; // what a hit sets the ship's invincibility to

// What some frames did.
struct Tally {
    bool hit = false;
    int frames = 0; // run, a hit's frame included
    int64_t damage = 0;
    int64_t score = 0;
    int items = 0; // options and lives gained
};

struct Choice {
    int32_t word = 0;
    int order = 0;     // place among the candidates, the last tie-break
    bool dead = false; // a life is lost while the word is held
    bool safe = false; // some way on survives the look-ahead
    int survived = 0;  // frames the longest way on lasted
    double value = 0;
};

struct Node {
    GameSave save;
    size_t wordCount = 0; // words before this decision
    int hits = 0;         // lives lost before it
    uint64_t hash = 0;
    std::vector<Choice> choices; // best first
    size_t next = 0;             // the next choice to take
};

struct Search {
    const AutoplayOptions& options;
    AutoplayResult& result;
    std::vector<Checkpoint>& checkpoints;
    std::deque<Node> nodes;
    GameSave afterWord; // a branch after its decision's frames
    bool hitAllowed = false;
    size_t frontier = 0;   // the most words any decision has stood after
    int sinceFrontier = 0; // decisions weighed since the frontier last moved
    bool rankingSeen = false;
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point lastReport = start;
};

double Seconds(const Search& search)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - search.start).count();
}

void RunFrameWith(Search& search, int32_t word, Tally& tally)
{
    int32_t hpBefore[EnemyCount];
    for (int i = 0; i < EnemyCount; i++) {
        hpBefore[i] = enemies[i].state == EnemyAlive ? enemies[i].hp : INT32_MIN;
    }
    const int32_t scoreBefore = gameState.score;
    const int32_t livesBefore = gameState.lives;
    const int32_t optionsBefore = player.optionCount;
    const int32_t invincibleBefore = player.invincibleTime;

    HeadlessSetPadWord(HeadlessFrame(), word);
    RunFrame();
    HeadlessTakeAudioLog();
    search.result.framesSearched++;
    tally.frames++;

    for (int i = 0; i < EnemyCount; i++) {
        if (hpBefore[i] != INT32_MIN && enemies[i].state != EnemyFree) {
            tally.damage += std::max(0, hpBefore[i] - std::max(0, enemies[i].hp));
        }
    }
    tally.score += std::max(0, gameState.score - scoreBefore);
    tally.items += std::max(0, player.optionCount - optionsBefore);
    tally.items += std::max(0, gameState.lives - livesBefore);
    if (gameState.lives < livesBefore ||
        (invincibleBefore == 0 && player.invincibleTime == HitInvincibility)) {
        tally.hit = true;
    }
}

// Holds the word (while the ship is steered; the menu's word otherwise) for
// up to frames frames, stopping at a hit. With words, keeps what it pressed.
Tally HoldWord(Search& search, int32_t word, int frames, std::vector<int32_t>* words = nullptr)
{
    Tally tally;
    for (int i = 0; i < frames && !tally.hit; i++) {
        const int32_t pressed = AtDecision() ? word : MenuWord(search.options);
        if (words) {
            words->push_back(pressed);
        }
        RunFrameWith(search, pressed, tally);
    }
    return tally;
}

// Damage dealt and points, and items above all.
double Value(const Tally& tally)
{
    constexpr double PerDamage = 1.0;
    constexpr double PerPoint = 0.5;
    constexpr double PerItem = 400.0;
    return PerDamage * static_cast<double>(tally.damage) +
           PerPoint * static_cast<double>(tally.score) + PerItem * tally.items;
}

// A change of form fires nothing for 20 frames, and the change back costs as
// much again: more than the look-ahead sees of it.
constexpr double FormChangeCost = 15.0;

// A little for keeping to the left, where the most room is to see what comes.
double PlaceValue()
{
    constexpr double PerPixelRight = 0.02;
    constexpr int HomeX = 150;
    return -PerPixelRight * std::max(0, player.x - HomeX);
}

// The directions a branch goes on in after its word, until one survives:
// still, its own, then the others; the first count of them.
std::vector<int32_t> WaysOn(int32_t word, int count)
{
    std::vector<int32_t> ways{0, WithDirection(word, 0) ^ word};
    ways.insert(ways.end(), std::begin(escapeDirections), std::end(escapeDirections));
    std::vector<int32_t> distinct;
    for (int32_t way : ways) {
        if (std::find(distinct.begin(), distinct.end(), way) == distinct.end() &&
            static_cast<int>(distinct.size()) < count) {
            distinct.push_back(way);
        }
    }
    return distinct;
}

void Weigh(Search& search, const Node& node, Choice& choice)
{
    LoadGame(node.save);
    const Tally held = HoldWord(search, choice.word, search.options.decisionFrames);
    choice.survived = held.frames;
    if (held.hit) {
        choice.dead = true;
        choice.value = Value(held);
        return;
    }
    double place = PlaceValue();
    if (choice.word & PadButton4) {
        place -= FormChangeCost;
    }
    if (!AtDecision()) {
        choice.safe = true;
        choice.value = Value(held) + place;
        return;
    }
    SaveGame(search.afterWord);
    const std::vector<int32_t> ways = WaysOn(choice.word, search.options.escapes);
    for (size_t i = 0; i < ways.size(); i++) {
        if (i > 0) {
            LoadGame(search.afterWord);
        }
        const Tally on =
            HoldWord(search, WithDirection(choice.word, ways[i]), search.options.lookahead);
        if (i == 0 || !on.hit) {
            choice.value = Value(held) + Value(on) + place;
        }
        choice.survived = std::max(choice.survived, held.frames + on.frames - (on.hit ? 1 : 0));
        if (!on.hit) {
            choice.safe = true;
            return;
        }
    }
}

bool Better(const Choice& a, const Choice& b)
{
    if (a.dead != b.dead) {
        return !a.dead;
    }
    if (a.safe != b.safe) {
        return a.safe;
    }
    if (!a.safe && a.survived != b.survived) {
        return a.survived > b.survived;
    }
    if (a.value != b.value) {
        return a.value > b.value;
    }
    return a.order < b.order;
}

void Evaluate(Search& search, Node& node)
{
    const std::vector<int32_t> words = CandidateWords();
    for (size_t i = 0; i < words.size(); i++) {
        Choice choice;
        choice.word = words[i];
        choice.order = static_cast<int>(i);
        Weigh(search, node, choice);
        node.choices.push_back(choice);
    }
    std::sort(node.choices.begin(), node.choices.end(), Better);
}

void Report(Search& search, bool force)
{
    if (!search.options.progress) {
        return;
    }
    const auto now = std::chrono::steady_clock::now();
    if (!force && now - search.lastReport < std::chrono::seconds(2)) {
        return;
    }
    search.lastReport = now;
    const double seconds = Seconds(search);
    std::fprintf(stderr,
                 "stage %d, frame %zu, script %d, lives %d, hits %d, backups %d, "
                 "%.0f frames/s searched, %.0f s\n",
                 gameState.stage, search.result.words.size(), gameState.scriptPos, gameState.lives,
                 search.result.hits, search.result.backups,
                 seconds > 0 ? static_cast<double>(search.result.framesSearched) / seconds : 0.0,
                 seconds);
}

void Keep(Search& search, const Node& node)
{
    search.checkpoints.push_back(Checkpoint{static_cast<int>(node.wordCount), node.hash});
}

// Takes the next branch of the newest decision, backing up while none is
// left. False when no way on remains at all.
bool TakeNextChoice(Search& search)
{
    for (;;) {
        Node& top = search.nodes.back();
        // The words that lose a life come last.
        const size_t living = static_cast<size_t>(std::count_if(
            top.choices.begin(), top.choices.end(), [](const Choice& c) { return !c.dead; }));
        if (top.next < (search.hitAllowed ? top.choices.size() : living)) {
            const Choice& choice = top.choices[top.next++];
            LoadGame(top.save);
            search.result.words.resize(top.wordCount);
            search.result.hits = top.hits;
            const Tally tally =
                HoldWord(search, choice.word, search.options.decisionFrames, &search.result.words);
            if (tally.hit) {
                search.result.hits++;
                search.hitAllowed = false;
                search.sinceFrontier = 0;
            }
            return true;
        }
        const bool stuck = search.sinceFrontier > search.options.stuckLimit;
        if (!search.hitAllowed && (stuck || search.nodes.size() == 1)) {
            // Take a hit at the first decision from here that has only those left.
            search.hitAllowed = true;
            if (living == top.choices.size()) {
                top.next = 0;
            }
            continue;
        }
        if (search.nodes.size() == 1) {
            return false;
        }
        search.nodes.pop_back();
        search.result.backups++;
    }
}

void Decide(Search& search)
{
    search.nodes.emplace_back();
    Node& node = search.nodes.back();
    SaveGame(node.save);
    node.hash = GameSaveHash(node.save);
    node.wordCount = search.result.words.size();
    node.hits = search.result.hits;
    Evaluate(search, node);
    if (node.wordCount > search.frontier) {
        search.frontier = node.wordCount;
        search.sinceFrontier = 0;
    } else {
        search.sinceFrontier++;
    }
    if (static_cast<int>(search.nodes.size()) > search.options.keptDecisions) {
        Keep(search, search.nodes.front());
        search.nodes.pop_front();
    }
}

} // namespace

AutoplayResult SearchGame(const AutoplayOptions& options, std::vector<Checkpoint>& checkpoints)
{
    AutoplayResult result;
    Search search{options, result, checkpoints, {}, {}};
    HeadlessSkipDrawing(true);
    for (;;) {
        if (options.stopAtFrame > 0 && result.words.size() >= size_t(options.stopAtFrame)) {
            // A decision holds its word for several frames: cut back to the frame asked for.
            result.words.resize(static_cast<size_t>(options.stopAtFrame));
            result.cleared = true;
            result.outcome = "played " + std::to_string(options.stopAtFrame) + " frames";
            break;
        }
        const Goal goal = GoalState(options, search.rankingSeen);
        if (goal == Goal::Reached) {
            result.cleared = true;
            result.outcome = options.stopAfter < 3 ? "reached the ship select of stage " +
                                                         std::to_string(options.stopAfter + 1)
                                                   : "played the ending, the ranking and back "
                                                     "to the title";
            break;
        }
        if (goal == Goal::GameOver) {
            result.outcome = "game over in stage " + std::to_string(gameState.stage);
            break;
        }
        if (options.budgetSeconds > 0 && Seconds(search) > options.budgetSeconds) {
            result.outcome = "out of time in stage " + std::to_string(gameState.stage);
            break;
        }
        Report(search, false);
        if (!AtDecision()) {
            Tally tally;
            const int32_t word = MenuWord(options);
            result.words.push_back(word);
            RunFrameWith(search, word, tally);
            continue;
        }
        Decide(search);
        if (!TakeNextChoice(search)) {
            result.outcome = "no way on in stage " + std::to_string(gameState.stage);
            break;
        }
    }
    HeadlessSkipDrawing(false);
    for (const Node& node : search.nodes) {
        if (node.wordCount <= result.words.size()) {
            Keep(search, node);
        }
    }
    result.lives = gameState.lives;
    result.stage = gameState.stage;
    result.seconds = Seconds(search);
    Report(search, true);
    return result;
}

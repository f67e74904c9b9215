/*
 * Builds the tunes' melodies on a grid of eighths and writes them into the score. MakeTheme draws
 * three one-bar motifs, a climb and a cadence rhythm from one seeded generator. It plays the
 * motifs bar by bar through AddMotif, each bar starting from where the last ended or from the
 * start degree, and SnapToChord keeps the notes on the beat on chord tones. Ornamented reworks a
 * finished theme, and AddMelody turns its degrees into keys and ticks. AddCounterLine and
 * AddClosingLine write their lines straight into the score.
 */
#include "assets/tune_melody.h"

#include <cstdlib>

namespace {

// One-bar rhythms in eighths, by density.
constexpr int kRhythms[3][5][8] = {
    {{4, 4}, {2, 2, 4}, {6, 2}, {3, 3, 2}, {2, 6}},
    {{2, 2, 2, 2}, {1, 1, 2, 2, 2}, {3, 3, 2}, {2, 1, 1, 4}, {2, 2, 4}},
    {{1, 1, 1, 1, 2, 2}, {1, 1, 2, 1, 1, 2}, {1, 1, 1, 1, 1, 1, 2}, {3, 3, 2}, {2, 1, 1, 2, 2}},
};
// Like the rows above, each rhythm adds up to eight eighths and is padded with zeros, which end
// the count.
constexpr int kCadenceRhythms[4][4] = {{4, 4}, {2, 2, 4}, {3, 1, 4}, {2, 6}};
// Steps between a motif's notes: 0, 1 and -1 come two times in eight each, 2 and -2 once, so the
// line mostly moves by step or repeats.
constexpr int kSteps[8] = {-2, -1, -1, 0, 0, 1, 1, 2};
constexpr int kLowest = -2;
constexpr int kHighest = 10;

// The first `count` entries hold each note's length in eighths, its step from the note before and
// whether it is silent; AddMotif ignores the first note's step, which MakeTheme uses to enter the
// bar.
struct Motif {
    int lengths[8];
    int steps[8];
    bool rests[8];
    int count;
};

// `density` picks the row of kRhythms and must be 0 to 2. Only a note off eighths 0 and 4 that
// does not end the bar can rest, one time in eight, so a motif always sounds on its downbeat and
// its close.
Motif MakeMotif(NoiseState& rng, int density)
{
    Motif m{};
    const int* rhythm = kRhythms[density][RandomBelow(rng, 5)];
    int eighth = 0;
    for (int i = 0; i < 8 && rhythm[i] > 0; ++i) {
        m.lengths[i] = rhythm[i];
        m.steps[i] = kSteps[RandomBelow(rng, 8)];
        bool strong = eighth % 4 == 0;
        bool last = eighth + rhythm[i] >= 8;
        m.rests[i] = !strong && !last && RandomBelow(rng, 8) == 0;
        eighth += rhythm[i];
        ++m.count;
    }
    return m;
}

// Nearest degree at or around `near` that is a tone of the chord on `chord`;
// between two as near, the one on the side the line is moving to (`lean`
// above 0 up, below 0 down), so that a step is not undone.
int SnapToChord(int near, int chord, int lean)
{
    int best = near;
    int bestDistance = 100;
    // The seven degrees from near-3 to near+3 cover every offset, so a chord tone is always found.
    // Scanning from below, a tie keeps the lower degree unless lean is above 0: near 1 on chord 0
    // has 0 and 2 one away, and lean 1 gives 2 while lean 0 or -1 gives 0.
    for (int d = near - 3; d <= near + 3; ++d) {
        int offset = ChordOffset(d, chord);
        if (offset != 0 && offset != 2 && offset != 4)
            continue;
        int distance = std::abs(d - near);
        if (distance < bestDistance || (distance == bestDistance && lean > 0)) {
            best = d;
            bestDistance = distance;
        }
    }
    return best;
}

// Plays a one-bar motif from `degree`; notes on the beat snap to the bar's
// chord. Returns the degree the bar ends on.
int AddMotif(std::vector<MelodyNote>& out, const Motif& m, int bar, int chord, int degree)
{
    int eighth = 0;
    for (int i = 0; i < m.count; ++i) {
        int step = 0;
        if (i > 0) {
            step = m.steps[i];
            // Near the ends of the range the line turns back instead of sticking to one note.
            if ((degree > 7 && step > 0) || (degree < 0 && step < 0))
                step = -step;
            degree += step;
        }
        // A rest has still moved the degree. Notes on eighths 0 and 4 snap leaning the way the
        // step went (the first note with 0, so downward on a tie), and the clamp comes last, so
        // the range wins over the chord.
        if (eighth % 4 == 0)
            degree = SnapToChord(degree, chord, step);
        degree = std::clamp(degree, kLowest, kHighest);
        if (!m.rests[i])
            out.push_back({bar * 8 + eighth, m.lengths[i], degree});
        eighth += m.lengths[i];
    }
    return degree;
}

// The chord tone of the given offset (0 root, 4 fifth) nearest to `near`, within the range.
int NearestChordTone(int near, int chord, int offset)
{
    int best = near;
    int bestDistance = 100;
    // The whole range covers every offset; the strict < keeps the lower of two as near. Near 5 on
    // chord 0 with offset 0 gives 7, two away, over 0.
    for (int d = kLowest; d <= kHighest; ++d) {
        if (ChordOffset(d, chord) == offset && std::abs(d - near) < bestDistance) {
            best = d;
            bestDistance = std::abs(d - near);
        }
    }
    return best;
}

} // namespace

std::vector<MelodyNote> MakeTheme(const Progression& progression, uint32_t seed, int density,
                                  int startDegree, bool closed)
{
    // Bars past the progression's length wrap, so a four-chord progression repeats for bars 4 to
    // 7.
    auto chord = [&](int bar) { return progression.chords[bar % progression.length]; };
    NoiseState rng{seed * 7919u + 1u};
    const Motif idea = MakeMotif(rng, density);
    const Motif answer = MakeMotif(rng, density);
    const Motif approach = MakeMotif(rng, density);
    const int climb = 1 + RandomBelow(rng, 2);
    const int* cadence = kCadenceRhythms[RandomBelow(rng, 4)];

    std::vector<MelodyNote> notes;
    int last = AddMotif(notes, idea, 0, chord(0), startDegree);
    // Adding answer.steps[0] here lets the answer enter a step or so from where the idea stopped.
    last = AddMotif(notes, answer, 1, chord(1), last + answer.steps[0]);
    last = AddMotif(notes, idea, 2, chord(2), startDegree);
    last = AddMotif(notes, answer, 3, chord(3), last + answer.steps[0]);
    // Bar 4's end is dropped: bar 5 restarts the idea a further climb higher; start 2 with climb 2
    // starts bars 4 and 5 on 4 and 6.
    AddMotif(notes, idea, 4, chord(4), startDegree + climb);
    last = AddMotif(notes, idea, 5, chord(5), startDegree + 2 * climb);
    last = AddMotif(notes, approach, 6, chord(6), last + approach.steps[0]);

    // The cadence steps onto its goal from the side the line comes from.
    const int goal = NearestChordTone(last, chord(7), closed ? 0 : 4);
    // side is 1 when the line arrives from above or on the goal, so the cadence descends onto it,
    // and -1 when it rises.
    const int side = last >= goal ? 1 : -1;
    int count = 0;
    while (count < 4 && cadence[count] > 0)
        ++count;
    int eighth = 0;
    for (int i = 0; i < count; ++i) {
        // The last note lands on the goal; three notes onto goal 4 from above are 6, 5, 4 before
        // the first is snapped, leaning toward the goal.
        int degree = goal + side * (count - 1 - i);
        if (i == 0)
            degree = SnapToChord(degree, chord(7), -side);
        notes.push_back({7 * 8 + eighth, cadence[i], std::clamp(degree, kLowest, kHighest)});
        eighth += cadence[i];
    }
    return notes;
}

std::vector<MelodyNote> Ornamented(const std::vector<MelodyNote>& notes)
{
    std::vector<MelodyNote> out;
    for (size_t i = 0; i < notes.size(); ++i) {
        const MelodyNote& n = notes[i];
        // The notes must be in order of `at`. Only a note that lasts three eighths or more and is
        // followed straight on is split; a note before a rest and the last note stay whole.
        bool joined = i + 1 < notes.size() && notes[i + 1].at == n.at + n.length;
        if (!joined || n.length < 3) {
            out.push_back(n);
            continue;
        }
        int next = notes[i + 1].degree;
        int toward = next >= n.degree ? 1 : -1;
        int distance = std::abs(next - n.degree);
        // A leap is approached by step; a step or a repeat gets a neighbour note.
        int grace = distance >= 2 ? next - toward : n.degree - toward;
        out.push_back({n.at, n.length - 1, n.degree});
        out.push_back({n.at + n.length - 1, 1, std::clamp(grace, kLowest, kHighest)});
    }
    return out;
}

void AddMelody(Score& score, const Key& key, const std::vector<MelodyNote>& notes, int firstBar,
               int channel, int degreeShift, int octaves, int velocity, int fromBar, int toBar)
{
    for (const MelodyNote& n : notes) {
        // The filter does not shift notes: with fromBar 4, a note in theme bar 5 still lands at
        // firstBar + 5.
        if (n.at < fromBar * 8 || n.at >= toBar * 8)
            continue;
        bool strong = n.at % 4 == 0;
        AddNote(score, firstBar * kBar + n.at * kEighth, n.length * kEighth - 30, channel,
                DegreeKey(key, octaves, n.degree + degreeShift), velocity + (strong ? 10 : 0));
    }
}

void AddCounterLine(Score& score, const Section& section, int fromBar, int toBar, int velocity)
{
    // Degree and direction start afresh at each call and carry across bars; the line turns at 8
    // and 1, and the snap may carry it a little further the way it goes.
    int degree = 4;
    int direction = 1;
    for (int bar = fromBar; bar < toBar; ++bar) {
        const int chord = ChordAt(section, bar);
        for (int half = 0; half < 2; ++half) {
            if ((degree >= 8 && direction > 0) || (degree <= 1 && direction < 0))
                direction = -direction;
            degree = SnapToChord(degree + direction, chord, direction);
            AddNote(score, bar * kBar + half * 2 * kTicksPerQuarter, 2 * kTicksPerQuarter - 40,
                    kCounterChannel, DegreeKey(section.key, -1, degree), velocity);
        }
    }
}

void AddClosingLine(Score& score, const Key& key, const int cadence[2], int firstBar, int velocity)
{
    int degree = 6;
    for (int half = 0; half < 4; ++half) {
        // half / 2 gives cadence[0] for the first two half notes and cadence[1] for the last two;
        // the second of each pair is 6 softer.
        degree = SnapToChord(degree - 1, cadence[half / 2], -1);
        AddNote(score, firstBar * kBar + half * 2 * kTicksPerQuarter, 2 * kTicksPerQuarter - 30,
                kLeadChannel, DegreeKey(key, 0, degree), velocity - 6 * (half % 2));
    }
    // A line ending on degree 4 or above resolves to the upper tonic 7, otherwise to 0, so the
    // last move stays small.
    const int tonic = degree >= 4 ? 7 : 0;
    AddNote(score, (firstBar + 2) * kBar, 2 * kBar - 20, kLeadChannel, DegreeKey(key, 0, tonic),
            velocity + 8);
}

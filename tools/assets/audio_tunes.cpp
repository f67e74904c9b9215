/*
 * Composes each music track as a Score from its row in kStyles. ComposeTune adds the instrument
 * parts and builds the verse and chorus themes once from the style's seed. PlanSections then lays
 * out the sections end to end in bars. Each section is written into the shared Score by its Add
 * function, through a Tune that carries the style, the score, the themes and the next section's
 * bass root. The score ends one beat after the outro.
 */
#include "assets/audio_tunes.h"

#include "assets/tune_backing.h"
#include "assets/tune_melody.h"
#include "assets/tune_style.h"

#include <vector>

namespace {

// Semitone offsets of the seven scale degrees above the tonic.
constexpr int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};
constexpr int kMinor[7] = {0, 2, 3, 5, 7, 8, 10};
constexpr int kHarmonicMinor[7] = {0, 2, 3, 5, 7, 8, 11};
constexpr int kPhrygian[7] = {0, 1, 3, 5, 7, 8, 10};

// A track that accompanies the title, a stage or a boss must outlast it: it
// plays once and is never looped. The jingles stay short.
constexpr int kTrackSeconds = 185;
// The outro is two cadence bars followed by a final chord held for two bars.
constexpr int kOutroBars = 4;

// One row per mood; the seed picks the melodies, so each tune keeps its own.
const TuneStyle kStyles[MusicTrackCount] = {
    // title: bright, heroic
    {.bpm = 126,
     .tonic = 62,
     .scale = kMajor,
     .verse = {{0, 2, 3, 4}, 4},
     .chorus = {{5, 3, 0, 4}, 4},
     .bridge = {{1, 4, 0, 5}, 4},
     .cadence = {{3, 4}, 2},
     .lift = 2,
     .leadProgram = 61,
     .padProgram = 48,
     .bassProgram = 33,
     .arpProgram = 46,
     .counterProgram = 73,
     .arpStyle = 2,
     .bass = BassStyle::Octaves,
     .groove = Groove::Rock,
     .density = 1,
     .seed = 11,
     .minSeconds = kTrackSeconds,
     .sectionBars = 16},
    // stage 1: driving
    {.bpm = 150,
     .tonic = 69,
     .scale = kMinor,
     .verse = {{0, 5, 3, 6}, 4},
     .chorus = {{5, 6, 0, 4}, 4},
     .bridge = {{3, 4, 5, 6}, 4},
     .cadence = {{5, 6}, 2},
     .lift = 2,
     .leadProgram = 81,
     .padProgram = 50,
     .bassProgram = 38,
     .arpProgram = 80,
     .counterProgram = 62,
     .arpStyle = 1,
     .bass = BassStyle::Eighths,
     .groove = Groove::Drive,
     .density = 1,
     .seed = 23,
     .minSeconds = kTrackSeconds,
     .sectionBars = 16},
    // stage 2: dark and mysterious
    {.bpm = 128,
     .tonic = 64,
     .scale = kPhrygian,
     .verse = {{0, 1, 0, 6}, 4},
     .chorus = {{5, 6, 0, 0}, 4},
     .bridge = {{3, 2, 1, 0}, 4},
     .cadence = {{6, 1}, 2},
     .lift = 1,
     .leadProgram = 80,
     .padProgram = 89,
     .bassProgram = 39,
     .arpProgram = 11,
     .counterProgram = 52,
     .arpStyle = 2,
     .bass = BassStyle::Syncopated,
     .groove = Groove::Syncopated,
     .density = 1,
     .seed = 37,
     .minSeconds = kTrackSeconds,
     .sectionBars = 16},
    // stage 3: fast and intense
    {.bpm = 164,
     .tonic = 60,
     .scale = kHarmonicMinor,
     .verse = {{0, 5, 3, 4}, 4},
     .chorus = {{5, 3, 4, 0}, 4},
     .bridge = {{3, 0, 5, 4}, 4},
     .cadence = {{3, 4}, 2},
     .lift = 2,
     .leadProgram = 30,
     .padProgram = 48,
     .bassProgram = 34,
     .arpProgram = 81,
     .counterProgram = 61,
     .arpStyle = 1,
     .bass = BassStyle::Octaves,
     .groove = Groove::Drive,
     .density = 2,
     .seed = 41,
     .minSeconds = kTrackSeconds,
     .sectionBars = 16},
    // boss: tense ostinato
    {.bpm = 144,
     .tonic = 59,
     .scale = kHarmonicMinor,
     .verse = {{0, 0, 1, 0, 5, 5, 4, 4}, 8},
     .chorus = {{5, 3, 4, 4}, 4},
     .bridge = {{0, 3, 0, 4}, 4},
     .cadence = {{5, 4}, 2},
     .lift = 1,
     .leadProgram = 61,
     .padProgram = 48,
     .bassProgram = 38,
     .arpProgram = -1,
     .counterProgram = 57,
     .arpStyle = 0,
     .bass = BassStyle::Sixteenths,
     .groove = Groove::Boss,
     .density = 1,
     .seed = 53,
     .minSeconds = kTrackSeconds,
     .sectionBars = 16},
    // last boss: heavy and dramatic
    {.bpm = 108,
     .tonic = 66,
     .scale = kHarmonicMinor,
     .verse = {{0, 5, 3, 4}, 4},
     .chorus = {{3, 4, 5, 4}, 4},
     .bridge = {{5, 3, 0, 4}, 4},
     .cadence = {{3, 4}, 2},
     .lift = 1,
     .leadProgram = 19,
     .padProgram = 52,
     .bassProgram = 38,
     .arpProgram = 81,
     .counterProgram = 48,
     .arpStyle = 1,
     .bass = BassStyle::Eighths,
     .groove = Groove::HalfTime,
     .density = 0,
     .seed = 67,
     .minSeconds = kTrackSeconds,
     .sectionBars = 16},
    // interlude: calm
    {.bpm = 92,
     .tonic = 65,
     .scale = kMajor,
     .verse = {{0, 5, 1, 4}, 4},
     .chorus = {{3, 4, 2, 5}, 4},
     .bridge = {{1, 4, 0, 0}, 4},
     .cadence = {{3, 4}, 2},
     .lift = 0,
     .leadProgram = 4,
     .padProgram = 89,
     .bassProgram = 33,
     .arpProgram = 46,
     .counterProgram = -1,
     .arpStyle = 2,
     .bass = BassStyle::Halves,
     .groove = Groove::Soft,
     .density = 0,
     .seed = 71,
     .minSeconds = 30,
     .sectionBars = 8},
    // ending: warm and triumphant
    {.bpm = 80,
     .tonic = 60,
     .scale = kMajor,
     .verse = {{0, 4, 5, 2, 3, 0, 3, 4}, 8},
     .chorus = {{3, 4, 2, 5, 1, 4, 0, 0}, 8},
     .bridge = {{5, 3, 0, 4}, 4},
     .cadence = {{3, 4}, 2},
     .lift = 0,
     .leadProgram = 60,
     .padProgram = 48,
     .bassProgram = 32,
     .arpProgram = 0,
     .counterProgram = 73,
     .arpStyle = 2,
     .bass = BassStyle::Halves,
     .groove = Groove::Ballad,
     .density = 0,
     .seed = 83,
     .minSeconds = 40,
     .sectionBars = 8},
};

// A verse's or chorus's eight-bar theme, open the first time and closed the second.
struct Theme {
    // Both are built from the same seed and differ only in MakeTheme's last argument.
    std::vector<MelodyNote> open, closed;
};

struct Tune {
    const TuneStyle& style;
    Score& score;
    Theme verse, chorus;
    // Set before each section is written; the last section keeps the value set for the one before
    // it.
    int nextRoot; // the bass key the section after the one being written starts on
};

// Intro, then verses, choruses, bridges and breaks in turn until the tune is
// long enough, then the last chorus a little higher and the ending.
std::vector<Section> PlanSections(const TuneStyle& style)
{
    static const SectionKind kCycle[6] = {SectionKind::Verse,  SectionKind::Chorus,
                                          SectionKind::Bridge, SectionKind::Verse,
                                          SectionKind::Chorus, SectionKind::Break};
    // Four beats of 60 / bpm seconds: 126 bpm gives about 1.905 s a bar.
    const double barSeconds = 240.0 / style.bpm;
    const Key home{style.tonic, style.scale};
    const Key lifted{style.tonic + style.lift, style.scale};
    const int full = style.sectionBars;
    std::vector<Section> sections;
    int rounds[6] = {};
    int bar = 0;
    auto add = [&](SectionKind kind, int bars, Key key, const Progression* progression) {
        // round counts the earlier sections of the same kind; rounds is indexed by the enum value,
        // so every SectionKind must be below 6.
        sections.push_back({kind, bar, bars, rounds[static_cast<int>(kind)]++, key, progression});
        bar += bars;
    };
    // A quarter-length intro on the verse chords.
    add(SectionKind::Intro, full / 4, home, &style.verse);
    // The check counts the closing chorus and outro too, so the finished tune reaches minSeconds.
    // Title: after intro, verse, chorus, bridge, verse and chorus, bar is 76 and (76 + 20) × 1.905
    // is about 182.9 s, still short of 185, so a break is added (bar 84). The next check gives
    // about 198 s and stops the loop; the closing chorus and outro bring the tune to 104 bars.
    for (int i = 0; (bar + full + kOutroBars) * barSeconds < style.minSeconds; ++i) {
        switch (kCycle[i % 6]) {
        case SectionKind::Verse:
            add(SectionKind::Verse, full, home, &style.verse);
            break;
        case SectionKind::Chorus:
            add(SectionKind::Chorus, full, home, &style.chorus);
            break;
        case SectionKind::Bridge:
            add(SectionKind::Bridge, full / 2, home, &style.bridge);
            break;
        default:
            add(SectionKind::Break, full / 2, home, &style.verse);
            break;
        }
    }
    // The closing chorus and outro move the tonic up by style.lift.
    add(SectionKind::Chorus, full, lifted, &style.chorus);
    add(SectionKind::Outro, kOutroBars, lifted, &style.cadence);
    return sections;
}

// The chords, bass and arpeggio of every bar of the section.
void AddBacking(Tune& t, const Section& s, BassStyle bass, int bassFrom, int arpStyle)
{
    const int end = s.firstBar + s.bars;
    for (int bar = s.firstBar; bar < end; ++bar) {
        // Each bar's bass leads towards the next bar's root, or towards nextRoot on the section's
        // last bar.
        const int chord = ChordAt(s, bar);
        AddPad(t.score, s.key, bar, chord, 1, s.kind == SectionKind::Break ? 64 : 58);
        // Bars before bassFrom have no bass; the intro uses this to bring the bass in halfway.
        if (bar >= bassFrom)
            AddBass(t.score, s.key, bass, bar, chord,
                    bar + 1 < end ? BassRoot(s.key, ChordAt(s, bar + 1)) : t.nextRoot);
        if (t.style.arpProgram >= 0)
            AddArpeggio(t.score, s.key, arpStyle, bar, chord,
                        s.kind == SectionKind::Break ? 70 : 64);
    }
}

// A four-bar group ends on a short fill, the section on a long one.
void AddSectionDrums(Tune& t, const Section& s, DrumFeel feel)
{
    for (int b = 0; b < s.bars; ++b) {
        // For 16 bars: short fills on bars 3, 7 and 11, a long fill on 15; for 8 bars: short on 3,
        // long on 7.
        DrumFill fill = b == s.bars - 1 ? DrumFill::Long
                        : b % 4 == 3    ? DrumFill::Short
                                        : DrumFill::None;
        // Every section crashes on its first bar; choruses also crash on bar 8.
        bool crash = b % 8 == 0 && (b == 0 || s.kind == SectionKind::Chorus);
        AddDrums(t.score, t.style.groove, feel, s.firstBar + b, fill, crash);
    }
}

// The theme through the section: open, then closed; a section of eight bars plays it closed.
void AddTheme(Tune& t, const Section& s, const Theme& theme, bool ornament, bool harmony,
              int velocity)
{
    // Eight bars per pass: a 16-bar section plays the theme open then closed, an 8-bar one only
    // closed.
    for (int half = 0; half * 8 < s.bars; ++half) {
        const bool last = (half + 1) * 8 >= s.bars;
        const std::vector<MelodyNote>& notes = last ? theme.closed : theme.open;
        const std::vector<MelodyNote> played = ornament ? Ornamented(notes) : notes;
        const int first = s.firstBar + half * 8;
        AddMelody(t.score, s.key, played, first, kLeadChannel, 0, 0, velocity);
        // The harmony uses the plain notes, not the ornamented ones, 20 velocity softer on the
        // counter channel.
        if (harmony)
            AddMelody(t.score, s.key, notes, first, kCounterChannel, -2, 0, velocity - 20);
    }
}

void AddIntro(Tune& t, const Section& s)
{
    // Bass enters halfway; the drums play hats only until a full last bar with a long fill.
    AddBacking(t, s, t.style.bass, s.firstBar + s.bars / 2, t.style.arpStyle);
    for (int b = 0; b < s.bars; ++b) {
        bool last = b == s.bars - 1;
        AddDrums(t.score, t.style.groove, last ? DrumFeel::Full : DrumFeel::HatsOnly,
                 s.firstBar + b, last ? DrumFill::Long : DrumFill::None, b == 0);
    }
}

void AddVerse(Tune& t, const Section& s)
{
    // The counter line and ornaments start from the second verse.
    const bool counter = t.style.counterProgram >= 0 && s.round >= 1;
    AddBacking(t, s, t.style.bass, s.firstBar, t.style.arpStyle);
    AddSectionDrums(t, s, DrumFeel::Full);
    AddTheme(t, s, t.verse, s.round >= 1, false, 94);
    if (counter)
        AddCounterLine(t.score, s, s.firstBar, s.firstBar + s.bars, 62);
}

void AddChorus(Tune& t, const Section& s, bool last)
{
    // Harmony comes in from the second chorus, or on the final lifted chorus; ornaments from the
    // third chorus.
    const bool harmony = t.style.counterProgram >= 0 && (s.round >= 1 || last);
    AddBacking(t, s, t.style.bass, s.firstBar, t.style.arpStyle);
    AddSectionDrums(t, s, DrumFeel::Full);
    AddTheme(t, s, t.chorus, s.round >= 2, harmony, 100);
}

// A quieter turn to other chords: long melody notes, each bridge a new tune.
void AddBridge(Tune& t, const Section& s)
{
    AddBacking(t, s, BassStyle::Halves, s.firstBar, 3);
    AddSectionDrums(t, s, DrumFeel::HalfTime);
    // The seed adds the round, so each bridge gets a new melody: title seed 11 gives 58 for its
    // first bridge, 59 for its second.
    std::vector<MelodyNote> theme = MakeTheme(
        *s.progression, t.style.seed * 5u + 3u + static_cast<uint32_t>(s.round), 0, 2, true);
    AddMelody(t.score, s.key, theme, s.firstBar, kLeadChannel, 0, 0, 90);
    if (t.style.counterProgram >= 0)
        AddCounterLine(t.score, s, s.firstBar, s.firstBar + s.bars, 58);
}

// The lead rests over held bass and hats; the counter voice recalls the
// verse's second half an octave down while the drums build into what follows.
void AddBreak(Tune& t, const Section& s)
{
    const int half = s.bars / 2;
    AddBacking(t, s, BassStyle::Held, s.firstBar, 2);
    for (int b = 0; b < s.bars; ++b) {
        bool last = b == s.bars - 1;
        // Hats only for the first half, a build for the second, and a roll on the last bar.
        AddDrums(t.score, t.style.groove, b < half ? DrumFeel::HatsOnly : DrumFeel::Build,
                 s.firstBar + b, last ? DrumFill::Roll : DrumFill::None, false);
    }
    if (t.style.counterProgram >= 0)
        AddMelody(t.score, s.key, t.verse.open, s.firstBar, kCounterChannel, 0, -1, 80, half,
                  s.bars);
}

void AddOutro(Tune& t, const Section& s)
{
    // Reads only the first two cadence chords.
    const int* cadence = s.progression->chords;
    for (int b = 0; b < 2; ++b) {
        const int bar = s.firstBar + b;
        AddPad(t.score, s.key, bar, cadence[b], 1, 60);
        // The first bar's bass leads to the second cadence chord, the second's back to chord 0.
        AddBass(t.score, s.key, t.style.bass, bar, cadence[b],
                BassRoot(s.key, b == 0 ? cadence[1] : 0));
        if (t.style.arpProgram >= 0)
            AddArpeggio(t.score, s.key, t.style.arpStyle, bar, cadence[b], 64);
        AddDrums(t.score, t.style.groove, DrumFeel::Full, bar,
                 b == 1 ? DrumFill::Long : DrumFill::None, false);
    }
    // The final chord on degree 0 lies just past the two cadence bars and lasts two bars.
    const int end = s.firstBar + 2;
    AddPad(t.score, s.key, end, 0, 2, 66);
    AddHeldBass(t.score, s.key, end, 0, 2);
    AddDrums(t.score, t.style.groove, DrumFeel::Finish, end, DrumFill::None, true);
    AddClosingLine(t.score, s.key, cadence, s.firstBar, 100);
}

} // namespace

Score ComposeTune(int tune)
{
    // tune must lie in 0..MusicTrackCount-1; it is not checked.
    const TuneStyle& style = kStyles[tune];
    Score score;
    score.bpm = style.bpm;
    auto part = [&](int channel, int program, float levelDb) {
        // A negative program skips the part, as for the boss's arpeggio; the Add functions test
        // the same fields, so no notes go to a part that is absent.
        if (program >= 0)
            score.parts.push_back(
                {static_cast<uint8_t>(channel), static_cast<uint8_t>(program), levelDb});
    };
    part(kLeadChannel, style.leadProgram, -3.0f);
    part(kPadChannel, style.padProgram, -7.0f);
    part(kBassChannel, style.bassProgram, -4.0f);
    part(kArpChannel, style.arpProgram, -7.5f);
    part(kCounterChannel, style.counterProgram, -6.0f);
    part(kDrumChannel, 0, -5.0f);

    Tune t{style, score, {}, {}, 0};
    t.verse = {MakeTheme(style.verse, style.seed * 5u + 1u, style.density, 2, false),
               MakeTheme(style.verse, style.seed * 5u + 1u, style.density, 2, true)};
    t.chorus = {MakeTheme(style.chorus, style.seed * 5u + 2u, style.density, 4, false),
                MakeTheme(style.chorus, style.seed * 5u + 2u, style.density, 4, true)};

    const std::vector<Section> sections = PlanSections(style);
    for (size_t i = 0; i < sections.size(); ++i) {
        const Section& s = sections[i];
        if (i + 1 < sections.size()) {
            const Section& next = sections[i + 1];
            // The next section's first chord, in that section's key, gives the bass root the
            // current section leads into.
            t.nextRoot = BassRoot(next.key, next.progression->chords[0]);
        }
        switch (s.kind) {
        case SectionKind::Intro:
            AddIntro(t, s);
            break;
        case SectionKind::Verse:
            AddVerse(t, s);
            break;
        case SectionKind::Chorus:
            // PlanSections always places the lifted chorus second to last, just before the outro.
            AddChorus(t, s, i + 2 == sections.size());
            break;
        case SectionKind::Bridge:
            AddBridge(t, s);
            break;
        case SectionKind::Break:
            AddBreak(t, s);
            break;
        case SectionKind::Outro:
            AddOutro(t, s);
            break;
        }
    }
    // A beat after the last chord for it to ring out.
    const Section& last = sections.back();
    // The title's 104 bars give 104 × kBar ticks plus one quarter note.
    score.lengthTicks = (last.firstBar + last.bars) * kBar + kTicksPerQuarter;
    return score;
}

/*
 * Numbers every word of the game state in a fixed walk order: each walked global, the replay
 * buffer's words, the five draw-state values, and one hash of the random generator. One Walker
 * template drives four sinks. LayoutSink gives each word a key derived from its path of names and
 * indices, plus its kind. NameSink keeps a step tree to spell names on demand. ListSink keeps the
 * nonzero words, and HashSink sums a mixed term over the nonzero words. The layout and the names
 * are built once and cached. Laser trail points beyond the count are skipped yet still numbered,
 * so word numbers stay fixed whatever the lasers hold.
 */
#include "headless/state_words.h"

#include "common/records.h"
#include "platform/headless.h"

#include <algorithm>
#include <bit>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <type_traits>
#include <unordered_map>

namespace {

// Scrambles all 64 bits through xor-shifts and multiplications, so nearby inputs give unrelated
// outputs.
constexpr uint64_t Mix(uint64_t x)
{
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9ull;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebull;
    x ^= x >> 31;
    return x;
}

// Mixes a word's key with its value. Because the hashes add terms together, the sum does not
// depend on word order.
uint64_t Term(uint64_t key, uint64_t value)
{
    return Mix(key + value * 0x9e3779b97f4a7c15ull);
}

// The FNV-1a loop used for layout hashing, here without the terminating null.
uint64_t NameHash(const char* name)
{
    uint64_t h = 14695981039346656037ull;
    for (; *name; name++) {
        h = (h ^ static_cast<unsigned char>(*name)) * 1099511628211ull;
    }
    return h;
}

// Reads 8-byte chunks in host order and zero-pads the last one. Seeding with size keeps 3 bytes
// apart from the same 3 bytes followed by 5 zeros.
uint64_t BytesHash(const void* data, size_t size)
{
    const auto* bytes = static_cast<const unsigned char*>(data);
    uint64_t h = size;
    for (size_t i = 0; i < size; i += 8) {
        uint64_t chunk = 0;
        std::memcpy(&chunk, bytes + i, std::min<size_t>(8, size - i));
        h = Mix(h ^ chunk);
    }
    return h;
}

// Only plain char counts as Char; signed char, unsigned char and bool fall to Int.
template <typename T> constexpr WordKind KindOf()
{
    if constexpr (std::is_same_v<T, float>) {
        return WordKind::Float;
    } else if constexpr (std::is_same_v<T, double>) {
        return WordKind::Double;
    } else if constexpr (std::is_same_v<T, char>) {
        return WordKind::Char;
    } else {
        static_assert(std::is_integral_v<T>, "records hold numbers, text, arrays and records");
        return WordKind::Int;
    }
}

// Integers are sign-extended to 64 bits, so -1 gives all ones. char goes through unsigned char to
// 0..255, and a float keeps its 32 bits in the low half.
template <typename T> uint64_t Bits(T value)
{
    if constexpr (std::is_same_v<T, float>) {
        return std::bit_cast<uint32_t>(value);
    } else if constexpr (std::is_same_v<T, double>) {
        return std::bit_cast<uint64_t>(value);
    } else if constexpr (std::is_same_v<T, char>) {
        return static_cast<unsigned char>(value);
    } else {
        return static_cast<uint64_t>(static_cast<int64_t>(value));
    }
}

// Must match the words one trail point yields, since skipped points advance the index by this
// count. The size assert fails to compile if the point changes.
constexpr size_t TrailPointWords = 4; // x, y, angle, age
static_assert(sizeof(LaserTrailPoint) == 24, "a trail point's words are counted above");

// Hands every word of the state to the sink with its number; the sink's
// Enter and Leave follow the path of names. Sinks that do not read whole
// trails have the unused points' numbers skipped.
template <typename Sink> class Walker {
  public:
    explicit Walker(Sink& sink) : sink(sink) {}

    // Wraps the value's words in one path step named name.
    template <typename T> void Walk(const char* name, const T& value)
    {
        sink.Enter(name);
        Visit(value);
        sink.Leave();
    }

    // A buffer of words held by a pointer; none reads as zeros.
    void WalkBuffer(const char* name, const int32_t* words, size_t count)
    {
        sink.Enter(name);
        for (size_t i = 0; i < count; i++) {
            sink.EnterIndex(i);
            // A null buffer still yields count zero words, so the numbering matches an allocated
            // buffer.
            sink.Word(index++, WordKind::Int, words ? Bits(words[i]) : 0);
            sink.Leave();
        }
        sink.Leave();
    }

    void Word(const char* name, WordKind kind, uint64_t value)
    {
        sink.Enter(name);
        sink.Word(index++, kind, value);
        sink.Leave();
    }

  private:
    // Arrays step by index, described records step by field through VisitField, and each number
    // becomes the next numbered word.
    template <typename T> void Visit(const T& value)
    {
        if constexpr (std::is_array_v<T>) {
            for (size_t i = 0; i < std::extent_v<T>; i++) {
                sink.EnterIndex(i);
                Visit(value[i]);
                sink.Leave();
            }
        } else if constexpr (Described<T>) {
            ForEachField(value, [&](const char* name, const auto& field) {
                sink.Enter(name);
                VisitField(value, field);
                sink.Leave();
            });
        } else {
            sink.Word(index++, KindOf<T>(), Bits(value));
        }
    }

    // Fields other than a homing laser's trail are visited whole; overload resolution picks the
    // trail version.
    template <typename R, typename F> void VisitField(const R&, const F& field) { Visit(field); }

    // A laser's trail, up to its point count.
    void VisitField(const HomingLaser& laser, const decltype(HomingLaser::trail)& trail)
    {
        const int32_t pointCount = laser.pointCount;
        // With pointCount 3, a non-wholeTrail sink visits 3 points, and a negative count clamps to
        // 0.
        const size_t used =
            Sink::wholeTrail ? LaserTrailCapacity : std::clamp(pointCount, 0, LaserTrailCapacity);
        for (size_t i = 0; i < used; i++) {
            sink.EnterIndex(i);
            Visit(trail[i]);
            sink.Leave();
        }
        // Advances past the unvisited points so every later word keeps the same number the layout
        // gave it.
        index += (LaserTrailCapacity - used) * TrailPointWords;
    }

    Sink& sink;
    size_t index = 0;
};

template <typename Sink> void WalkState(Sink& sink)
{
    Walker<Sink> walker(sink);
#define WALK_GLOBAL(type, name, ...) walker.Walk(#name, name);
    // Globals in the third macro slot are skipped here, though snapshots copy them.
    SHMUP_GLOBALS(WALK_GLOBAL, WALK_GLOBAL, SHMUP_SKIP_GLOBAL)
#undef WALK_GLOBAL
    walker.WalkBuffer("replayBuffer", replayBuffer, ReplayCapacity);
    const PlatformState platform = SavePlatformState();
    // Entered on the sink directly because each walker.Word adds its own name step beneath.
    sink.Enter("drawState");
    walker.Word("blendMode", WordKind::Int, Bits(platform.blendMode));
    walker.Word("opacity", WordKind::Int, Bits(platform.opacity));
    walker.Word("red", WordKind::Int, Bits(platform.red));
    walker.Word("green", WordKind::Int, Bits(platform.green));
    walker.Word("blue", WordKind::Int, Bits(platform.blue));
    sink.Leave();
    // The generator counts as one Hash word of its bytes, so any change to it alters that word.
    walker.Word("randomState", WordKind::Hash, BytesHash(&platform.random, sizeof platform.random));
}

// Sinks: the layout (keys and kinds), the names, the words, the hash.

struct NoPath {
    // Path hooks for sinks that need only the words.
    void Enter(const char*) {}
    void EnterIndex(size_t) {}
    void Leave() {}
};

struct LayoutSink {
    static constexpr bool wholeTrail = true;
    StateLayout layout;
    // A stack of path keys rooted at 0; its top is the key of the current place.
    std::vector<uint64_t> path{0};

    // A name step mixes the parent key xor the name's hash, while an index step adds the index + 1
    // times a constant. Keys thus depend on names and positions, not on word numbers.
    void Enter(const char* name) { path.push_back(Mix(path.back() ^ NameHash(name))); }
    void EnterIndex(size_t i)
    {
        path.push_back(Mix(path.back() + (i + 1) * 0x632be59bd9b4e019ull));
    }
    void Leave() { path.pop_back(); }
    void Word(size_t, WordKind kind, uint64_t)
    {
        layout.keys.push_back(path.back());
        layout.kinds.push_back(kind);
    }
};

// The names as a tree of path steps, each word pointing at its last step:
// a name is spelled out only when asked for.
struct NameSink {
    static constexpr bool wholeTrail = true;
    struct Step {
        // Index of the parent step in steps; 0 is the root.
        uint32_t parent;
        const char* name; // null: an index
        uint32_t index;
    };
    std::vector<Step> steps{{0, "", 0}};
    std::vector<uint32_t> path{0};
    std::vector<uint32_t> wordSteps;

    // Appends a step under the current one and makes it current.
    void Push(const char* name, size_t index)
    {
        steps.push_back({path.back(), name, static_cast<uint32_t>(index)});
        path.push_back(static_cast<uint32_t>(steps.size() - 1));
    }
    void Enter(const char* name) { Push(name, 0); }
    void EnterIndex(size_t i) { Push(nullptr, i); }
    void Leave() { path.pop_back(); }
    // Records the step the word sits under, from which StateWordName spells its path.
    void Word(size_t, WordKind, uint64_t) { wordSteps.push_back(path.back()); }
};

struct ListSink : NoPath {
    static constexpr bool wholeTrail = false;
    std::vector<StateWord> words;

    void Word(size_t index, WordKind, uint64_t value)
    {
        // Zero words are left out, which is also what StateHashOf expects.
        if (value != 0) {
            words.push_back({static_cast<uint32_t>(index), value});
        }
    }
};

struct HashSink : NoPath {
    static constexpr bool wholeTrail = false;
    // Keys come from the cached layout; index matches because both walks number words in the same
    // order.
    const uint64_t* keys = GetStateLayout().keys.data();
    uint64_t sum = 0;

    void Word(size_t index, WordKind, uint64_t value)
    {
        // Zeros add nothing, matching StateHashOf over ReadStateWords.
        if (value != 0) {
            sum += Term(keys[index], value);
        }
    }
};

} // namespace

const StateLayout& GetStateLayout()
{
    // Built on first call and kept for the rest of the process.
    static const StateLayout layout = [] {
        LayoutSink sink;
        WalkState(sink);
        return sink.layout;
    }();
    return layout;
}

std::string StateWordName(size_t index)
{
    static const NameSink names = [] {
        NameSink sink;
        WalkState(sink);
        return sink;
    }();
    if (index >= names.wordSteps.size()) {
        // Numbers outside the walk give "?" rather than failing.
        return "?";
    }
    std::vector<const NameSink::Step*> steps;
    // Follows parents up to the root, then spells the steps from the root down.
    for (uint32_t at = names.wordSteps[index]; at != 0; at = names.steps[at].parent) {
        steps.push_back(&names.steps[at]);
    }
    std::string name;
    for (auto step = steps.rbegin(); step != steps.rend(); ++step) {
        if ((*step)->name) {
            // Names are joined with dots and indices are bracketed: steps "a", 3 and "b" give
            // "a[3].b".
            name += (name.empty() ? "" : ".") + std::string((*step)->name);
        } else {
            name += "[" + std::to_string((*step)->index) + "]";
        }
    }
    return name;
}

uint32_t FindStateWord(uint64_t key)
{
    static const std::unordered_map<uint64_t, uint32_t> numbers = [] {
        const StateLayout& layout = GetStateLayout();
        std::unordered_map<uint64_t, uint32_t> map(layout.keys.size());
        for (size_t i = 0; i < layout.keys.size(); i++) {
            // emplace keeps the first number if two paths ever share a key.
            map.emplace(layout.keys[i], static_cast<uint32_t>(i));
        }
        return map;
    }();
    const auto found = numbers.find(key);
    return found == numbers.end() ? NoStateWord : found->second;
}

std::vector<StateWord> ReadStateWords()
{
    ListSink sink;
    WalkState(sink);
    return sink.words;
}

uint64_t StateHash()
{
    HashSink sink;
    WalkState(sink);
    return sink.sum;
}

// Any order of the same words gives the same sum. It equals StateHash for the state whose
// ReadStateWords produced them.
uint64_t StateHashOf(const std::vector<StateWord>& words)
{
    const StateLayout& layout = GetStateLayout();
    uint64_t sum = 0;
    for (const StateWord& w : words) {
        sum += Term(layout.keys[w.index], w.value);
    }
    return sum;
}

std::string FormatStateValue(WordKind kind, uint64_t value)
{
    char text[64];
    switch (kind) {
    case WordKind::Float:
        // The low 32 bits are read as a float; nine significant digits are enough to read a float
        // back exactly.
        std::snprintf(text, sizeof text, "%.9g",
                      static_cast<double>(std::bit_cast<float>(static_cast<uint32_t>(value))));
        break;
    case WordKind::Double:
        std::snprintf(text, sizeof text, "%.17g", std::bit_cast<double>(value));
        break;
    case WordKind::Char:
        // Printable ASCII is shown both as the character and as its code.
        if (value >= 0x20 && value < 0x7f) {
            std::snprintf(text, sizeof text, "'%c' (%d)", static_cast<char>(value),
                          static_cast<int>(value));
        } else {
            std::snprintf(text, sizeof text, "%d", static_cast<int>(value));
        }
        break;
    case WordKind::Hash:
        std::snprintf(text, sizeof text, "0x%016" PRIx64, value);
        break;
    default:
        // Int words were sign-extended, so casting back to int64 prints -1 as -1.
        std::snprintf(text, sizeof text, "%" PRId64, static_cast<int64_t>(value));
        break;
    }
    return text;
}

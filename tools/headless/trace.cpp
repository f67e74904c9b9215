// The JSON Lines trace: one object per frame, made from the lists of
// records.h, so every field of every record is written under its own name.
//
// What a line holds, and what it leaves out on purpose:
// - every record and word of the list, whole (the trail and past points, the
//   score table's ten rows, digitText and pathBuffer as text up to their end);
// - the sound and music calls of the frame, and the slots in use per table;
// - with tables, each table's slots in use with every word, as objects that
//   start with "slot"; a homing laser's trail only up to its pointCount (a
//   laser holds at most 21 of its 1500 points; the rest are never read);
// - not the trig tables, which start-up builds and nothing changes, nor the
//   replay buffer's words: its length and cursor say where it stands.
#include "headless/json.h"
#include "headless/runner.h"

#include "common/records.h"

#include <cstring>
#include <type_traits>

namespace {

template <typename T> void Put(Json& j, const T& value);

// Text up to its terminating zero, never past the array.
template <size_t N> void Put(Json& j, const char (&text)[N])
{
    j.String(text, strnlen(text, N));
}

template <typename T, size_t N> void PutArray(Json& j, const T (&values)[N], size_t count)
{
    j.Open('[');
    for (size_t i = 0; i < count && i < N; i++) {
        Put(j, values[i]);
    }
    j.Close(']');
}

template <typename T, size_t N> void Put(Json& j, const T (&values)[N])
{
    PutArray(j, values, N);
}

template <typename R, typename F> void PutField(Json& j, const R&, const F& value)
{
    Put(j, value);
}

// A laser's trail, up to its point count.
void PutField(Json& j, const HomingLaser& laser, const decltype(HomingLaser::trail)& trail)
{
    PutArray(j, trail, laser.pointCount < 0 ? 0 : static_cast<size_t>(laser.pointCount));
}

template <Described R> void PutFields(Json& j, const R& record)
{
    ForEachField(record, [&](const char* name, const auto& value) {
        j.Key(name);
        PutField(j, record, value);
    });
}

template <typename T> void Put(Json& j, const T& value)
{
    if constexpr (std::is_same_v<T, float>) {
        j.Float(value);
    } else if constexpr (std::is_same_v<T, double>) {
        j.Double(value);
    } else if constexpr (std::is_integral_v<T>) {
        j.Int(value);
    } else {
        static_assert(Described<T>, "the trace writes numbers, text, arrays and records");
        j.Open('{');
        PutFields(j, value);
        j.Close('}');
    }
}

template <typename T, size_t N> int CountInUse(const T (&table)[N], bool (*inUse)(const T&))
{
    int n = 0;
    for (const T& slot : table) {
        n += inUse(slot) ? 1 : 0;
    }
    return n;
}

template <typename T, size_t N>
void PutSlotsInUse(Json& j, const T (&table)[N], bool (*inUse)(const T&))
{
    j.Open('[');
    for (size_t i = 0; i < N; i++) {
        if (inUse(table[i])) {
            j.Open('{');
            j.Field("slot", static_cast<int64_t>(i));
            PutFields(j, table[i]);
            j.Close('}');
        }
    }
    j.Close(']');
}

#define TRACE_RECORD(type, name)                                                                   \
    j.Key(#name);                                                                                  \
    Put(j, name);
#define TRACE_COUNT(type, name, count, inUse) j.Field(#name, CountInUse(name, inUse));
#define TRACE_SLOTS(type, name, count, inUse)                                                      \
    j.Key(#name);                                                                                  \
    PutSlotsInUse(j, name, inUse);

} // namespace

std::string TraceLine(int frame, const std::vector<std::string>& audio, bool tables)
{
    Json j;
    j.Open('{');
    j.Field("frame", frame);
    SHMUP_GLOBALS(TRACE_RECORD, SHMUP_SKIP_GLOBAL, SHMUP_SKIP_GLOBAL)
    j.Key("audio");
    j.Open('[');
    for (const std::string& a : audio) {
        j.String(a);
    }
    j.Close(']');
    j.Key("live");
    j.Open('{');
    SHMUP_GLOBALS(SHMUP_SKIP_GLOBAL, TRACE_COUNT, SHMUP_SKIP_GLOBAL)
    j.Close('}');
    if (tables) {
        SHMUP_GLOBALS(SHMUP_SKIP_GLOBAL, TRACE_SLOTS, SHMUP_SKIP_GLOBAL)
    }
    j.Close('}');
    return j.out;
}

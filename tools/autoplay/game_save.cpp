/*
 * Copies the game's records into a flat byte vector and back, in one fixed order. Every global
 * from SHMUP_GLOBALS goes first, except the homing lasers; then each laser follows in three parts,
 * then the platform state. LoadGame must take exactly the pieces SaveGame put, in the same order
 * and sizes, since Reader has nothing else to go by.
 */
#include "autoplay/game_save.h"

#include "common/records.h"
#include "platform/headless.h"

#include <cstddef>
#include <cstring>

namespace {

// A laser's words before its trail, and after it.
constexpr size_t LaserHeadBytes = offsetof(HomingLaser, trail);
// Bytes from the trail's start up to pointCount are not saved beyond the points in use, so nothing
// but the trail may sit between them.
constexpr size_t LaserTailOffset = offsetof(HomingLaser, pointCount);
constexpr size_t LaserTailBytes = sizeof(HomingLaser) - LaserTailOffset;

// The points in use; the count is read as the game bounds it.
size_t TrailBytes(const HomingLaser& laser)
{
    // Both save and load handle the tail, pointCount with it, before the trail, so on loading the
    // size here is always the saved count.
    const int points = laser.pointCount < 0                    ? 0
                       : laser.pointCount > LaserTrailCapacity ? LaserTrailCapacity
                                                               : laser.pointCount;
    return sizeof(LaserTrailPoint) * static_cast<size_t>(points);
}

struct Writer {
    std::vector<uint8_t>& bytes;
    void Put(const void* data, size_t size)
    {
        const auto* from = static_cast<const uint8_t*>(data);
        bytes.insert(bytes.end(), from, from + size);
    }
};

struct Reader {
    const uint8_t* at;
    void Take(void* data, size_t size)
    {
        std::memcpy(data, at, size);
        at += size;
    }
};

} // namespace

void SaveGame(GameSave& save)
{
    save.bytes.clear();
    Writer out{save.bytes};
#define PUT_GLOBAL(type, name, ...) out.Put(&name, sizeof name);
// Slot arrays are matched by address; homingLasers is skipped here and written below, part by
// part.
#define PUT_SLOTS(type, name, ...)                                                                 \
    if (static_cast<const void*>(&name) != homingLasers) {                                         \
        out.Put(&name, sizeof name);                                                               \
    }
    SHMUP_GLOBALS(PUT_GLOBAL, PUT_SLOTS, SHMUP_SKIP_GLOBAL)
#undef PUT_GLOBAL
#undef PUT_SLOTS
    for (const HomingLaser& laser : homingLasers) {
        out.Put(&laser, LaserHeadBytes);
        out.Put(reinterpret_cast<const uint8_t*>(&laser) + LaserTailOffset, LaserTailBytes);
        out.Put(laser.trail, TrailBytes(laser));
    }
    // The platform state comes last in both functions, so it is put back after every game record.
    const PlatformState platform = SavePlatformState();
    out.Put(&platform, sizeof platform);
}

void LoadGame(const GameSave& save)
{
    Reader in{save.bytes.data()};
#define TAKE_GLOBAL(type, name, ...) in.Take(&name, sizeof name);
#define TAKE_SLOTS(type, name, ...)                                                                \
    if (static_cast<const void*>(&name) != homingLasers) {                                         \
        in.Take(&name, sizeof name);                                                               \
    }
    SHMUP_GLOBALS(TAKE_GLOBAL, TAKE_SLOTS, SHMUP_SKIP_GLOBAL)
#undef TAKE_GLOBAL
#undef TAKE_SLOTS
    for (HomingLaser& laser : homingLasers) {
        in.Take(&laser, LaserHeadBytes);
        in.Take(reinterpret_cast<uint8_t*>(&laser) + LaserTailOffset, LaserTailBytes);
        in.Take(laser.trail, TrailBytes(laser));
    }
    PlatformState platform;
    in.Take(&platform, sizeof platform);
    LoadPlatformState(platform);
}

uint64_t GameSaveHash(const GameSave& save)
{
    // Each byte is xored in, then multiplied by a fixed constant, wrapping at 64 bits; equal byte
    // sequences always give equal hashes.
    uint64_t hash = 14695981039346656037ull;
    for (uint8_t byte : save.bytes) {
        hash = (hash ^ byte) * 1099511628211ull;
    }
    return hash;
}

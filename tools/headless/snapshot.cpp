/*
 * Saves and restores the game's whole cross-frame state as one byte blob. The header carries a
 * layout hash built by walking each global's type shape: sizes, array extents, field names,
 * offsets and number kinds. Any change to the records therefore makes older blobs refused. The
 * payload is each SHMUP_GLOBALS entry in list order, then the replay buffer, then PlatformState.
 * SaveGameSnapshot and LoadGameSnapshot must walk that same order, while CheckGameSnapshot
 * validates the header and length without touching state.
 */
#include "headless/snapshot.h"

#include "common/records.h"
#include "platform/headless.h"

#include <cstring>
#include <type_traits>

namespace {

constexpr char Magic[8] = {'s', 'h', 'm', 'u', 'p', 's', 'n', 'p'};

// 8 + 4 + 4 + 8 + 8 bytes with no padding; the static_assert ties this to the size the header file
// publishes.
struct Header {
    char magic[8];
    uint32_t version;
    uint32_t zero;
    uint64_t layout;
    uint64_t payloadSize;
};
static_assert(sizeof(Header) == SnapshotHeaderBytes);

// FNV-1a over the layout's description.
struct LayoutHash {
    uint64_t value = 14695981039346656037ull;

    // One FNV-1a step per byte: xor the byte, then multiply by the prime.
    void Add(const void* data, size_t size)
    {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; i++) {
            value = (value ^ bytes[i]) * 1099511628211ull;
        }
    }
    // The terminating null is hashed too, so "ab" then "c" differs from "a" then "bc".
    void Add(const char* text) { Add(text, std::strlen(text) + 1); }
    void Add(uint64_t number) { Add(&number, sizeof number); }

    // A type's shape: its size, and per kind the element of an array, the
    // fields of a record (name, place, shape) or what sort of number it is.
    template <typename T> void AddShape(const T& value)
    {
        // The size goes in first for every kind. For int[3][4] the hash takes 48 and extent 3,
        // then 16 and extent 4, then 4 and "signed".
        Add(sizeof(T));
        if constexpr (std::is_array_v<T>) {
            Add(std::extent_v<T>);
            // Only the first element is hashed, since every element shares the same shape.
            AddShape(value[0]);
        } else if constexpr (Described<T>) {
            ForEachField(value, [&](const char* name, const auto& field) {
                Add(name);
                // The field's byte offset from the start of its record, so reordering or padding
                // changes the hash.
                Add(static_cast<uint64_t>(reinterpret_cast<const char*>(&field) -
                                          reinterpret_cast<const char*>(&value)));
                AddShape(field);
            });
        } else {
            // A type that is neither an array, a described record nor a number fails to compile
            // here.
            static_assert(std::is_arithmetic_v<T>);
            Add(std::is_floating_point_v<T> ? "float"
                : std::is_signed_v<T>       ? "signed"
                                            : "unsigned");
        }
    }
};

uint64_t Layout()
{
    LayoutHash hash;
#define HASH_GLOBAL(type, name, ...)                                                               \
    hash.Add(#name);                                                                               \
    hash.AddShape(name);
    // All three macro slots are hashed, matching the three slots the payload copies.
    SHMUP_GLOBALS(HASH_GLOBAL, HASH_GLOBAL, HASH_GLOBAL)
#undef HASH_GLOBAL
    hash.Add("replayBuffer");
    // The replay buffer enters only by its capacity, and the platform state only by its size.
    hash.Add(static_cast<uint64_t>(ReplayCapacity));
    hash.Add("platform");
    hash.Add(sizeof(PlatformState));
    return hash.value;
}

constexpr size_t ReplayBytes = ReplayCapacity * sizeof(int32_t);

constexpr size_t PayloadSize()
{
    size_t size = 0;
#define ADD_SIZE(type, name, ...) size += sizeof name;
    SHMUP_GLOBALS(ADD_SIZE, ADD_SIZE, ADD_SIZE)
#undef ADD_SIZE
    return size + ReplayBytes + sizeof(PlatformState);
}

} // namespace

std::vector<uint8_t> SaveGameSnapshot()
{
    std::vector<uint8_t> blob;
    SaveGameSnapshot(blob);
    return blob;
}

void SaveGameSnapshot(std::vector<uint8_t>& blob)
{
    // zero is always written as 0; CheckGameSnapshot refuses any other value.
    Header header{{}, SnapshotVersion, 0, Layout(), PayloadSize()};
    std::memcpy(header.magic, Magic, sizeof Magic);
    // The blob is sized first, so each put writes into reserved room and at ends exactly at blob's
    // end.
    blob.resize(sizeof header + PayloadSize());
    uint8_t* at = blob.data();
    auto put = [&](const void* data, size_t size) {
        std::memcpy(at, data, size);
        at += size;
    };
    put(&header, sizeof header);
#define PUT_GLOBAL(type, name, ...) put(&name, sizeof name);
    SHMUP_GLOBALS(PUT_GLOBAL, PUT_GLOBAL, PUT_GLOBAL)
#undef PUT_GLOBAL
    if (replayBuffer) {
        put(replayBuffer, ReplayBytes);
    } else {
        std::memset(at, 0, ReplayBytes);
        at += ReplayBytes;
    }
    const PlatformState platform = SavePlatformState();
    put(&platform, sizeof platform);
}

bool CheckGameSnapshot(std::span<const uint8_t> blob, std::string& error)
{
    Header header;
    // The length is checked before the header is copied out, so nothing is read past the blob.
    if (blob.size() < sizeof header) {
        error = "too short for a snapshot";
        return false;
    }
    std::memcpy(&header, blob.data(), sizeof header);
    if (std::memcmp(header.magic, Magic, sizeof Magic) != 0) {
        error = "not a snapshot";
        return false;
    }
    // The zero word is part of the version: a blob the saver never writes is refused.
    if (header.version != SnapshotVersion || header.zero != 0 || header.layout != Layout()) {
        error = "a snapshot of another version or record layout";
        return false;
    }
    // Both the header's stated size and the real length must match, so a blob one byte longer is
    // refused.
    if (header.payloadSize != PayloadSize() || blob.size() - sizeof header != PayloadSize()) {
        error = "a snapshot of the wrong size";
        return false;
    }
    return true;
}

bool LoadGameSnapshot(std::span<const uint8_t> blob, std::string& error)
{
    if (!CheckGameSnapshot(blob, error)) {
        return false;
    }
    // Checked before any copy, so a refusal leaves every record unchanged.
    if (!replayBuffer) {
        error = "no replay buffer to load into";
        return false;
    }
    const uint8_t* at = blob.data() + sizeof(Header);
    auto take = [&](void* data, size_t size) {
        std::memcpy(data, at, size);
        at += size;
    };
// Copies back in the same order SaveGameSnapshot wrote.
#define TAKE_GLOBAL(type, name, ...) take(&name, sizeof name);
    SHMUP_GLOBALS(TAKE_GLOBAL, TAKE_GLOBAL, TAKE_GLOBAL)
#undef TAKE_GLOBAL
    take(replayBuffer, ReplayBytes);
    PlatformState platform;
    take(&platform, sizeof platform);
    // The platform state is applied through its own loader rather than copied into place.
    LoadPlatformState(platform);
    return true;
}

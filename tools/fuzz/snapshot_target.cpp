// The snapshot loader, and the tools that then read the loaded records: the
// trace and the replay suite's record words.
#include "fuzz/fuzz_support.h"
#include "fuzz/targets.h"

#include "common/records.h"
#include "headless/runner.h"
#include "headless/snapshot.h"
#include "headless/state_words.h"
#include "platform/headless.h"
#include "platform/platform.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr size_t HeaderBytes = 32;

// A snapshot of a game with a little of everything: the start of the blobs
// the input changes.
const std::vector<uint8_t>& BaseSnapshot()
{
    static const std::vector<uint8_t> base = [] {
        std::vector<int32_t> replay(ReplayCapacity);
        replayBuffer = replay.data();
        ZeroAllRecords();
        gameState.scene = ScenePlay;
        enemies[0].state = EnemyAlive;
        homingLasers[0].active = 1;
        homingLasers[0].pointCount = 3;
        std::strcpy(digitText, "12345");
        replay[0] = PadButton2;
        replayLength = 1;
        std::vector<uint8_t> blob = SaveGameSnapshot();
        replayBuffer = nullptr;
        return blob;
    }();
    return base;
}

uint32_t TakeU32(const uint8_t*& at, const uint8_t* end)
{
    uint32_t v = 0;
    for (int i = 0; i < 4 && at < end; i++) {
        v |= uint32_t{*at++} << (8 * i);
    }
    return v;
}

// The input as a blob. First byte 0: the rest, as it is. 1: the base
// snapshot with patches (offset, length, bytes) in its payload. 2: the base
// snapshot with its first bytes replaced by the rest (the header first) and
// its length moved by the first two bytes of the rest.
std::vector<uint8_t> MakeBlob(const uint8_t* data, size_t size)
{
    const uint8_t* at = data + 1;
    const uint8_t* end = data + size;
    std::vector<uint8_t> blob;
    switch (size == 0 ? 0 : data[0] % 3) {
    case 0:
        blob.assign(at < end ? at : end, end);
        break;
    case 1: {
        blob = BaseSnapshot();
        const size_t payload = blob.size() - HeaderBytes;
        while (end - at >= 5) {
            const size_t offset = HeaderBytes + TakeU32(at, end) % payload;
            size_t length = *at++;
            length = std::min({length, static_cast<size_t>(end - at), blob.size() - offset});
            std::memcpy(blob.data() + offset, at, length);
            at += length;
        }
        break;
    }
    default: {
        blob = BaseSnapshot();
        int16_t move = 0;
        if (end - at >= 2) {
            std::memcpy(&move, at, 2);
            at += 2;
        }
        const size_t n = std::min(static_cast<size_t>(end - at), blob.size());
        std::memcpy(blob.data(), at, n);
        blob.resize(static_cast<size_t>(static_cast<long>(blob.size()) + move));
        break;
    }
    }
    return blob;
}

} // namespace

int FuzzSnapshot(const uint8_t* data, size_t size)
{
    const std::vector<uint8_t> blob = MakeBlob(data, size);
    static std::vector<int32_t> replay(ReplayCapacity);
    replayBuffer = replay.data();
    // Marks in a record, the replay buffer and the platform that a refusal leaves.
    gameState.score = 99;
    replay.back() = 7;
    const PlatformState platform = SavePlatformState();
    std::string error;
    if (!LoadGameSnapshot(blob, error)) {
        FuzzCheck(!error.empty(), "a refusal says why");
        const PlatformState after = SavePlatformState();
        FuzzCheck(gameState.score == 99 && replay.back() == 7 &&
                      std::memcmp(&after, &platform, sizeof after) == 0,
                  "a refused snapshot changes nothing");
    } else {
        FuzzCheck(SaveGameSnapshot() == blob, "a loaded snapshot saves as the same bytes");
        // Whatever the words hold, the readers of the records stay inside them.
        TraceLine(1, {}, true);
        FuzzCheck(StateHashOf(ReadStateWords()) == StateHash(),
                  "the listed words hash as the state does");
        GetRandomUpTo(1000);
    }
    replayBuffer = nullptr;
    return 0;
}

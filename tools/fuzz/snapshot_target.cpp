// The snapshot loader, and the replay suite's record words, which then read
// the loaded records.
#include "fuzz/fuzz_support.h"
#include "fuzz/targets.h"

#include "common/records.h"
#include "headless/snapshot.h"
#include "headless/state_words.h"
#include "platform/headless.h"
#include "platform/platform.h"

#include <algorithm>
#include <cstring>
#include <span>
#include <string>
#include <vector>

namespace {

// The input's payload under this build's header, cut or padded with zeros to
// this build's size. Mutations that move the size, or seeds saved before the
// records last changed, still reach the records this way.
const std::vector<uint8_t>& UnderThisBuildsHeader(const uint8_t* data, size_t size)
{
    static std::vector<uint8_t> blob = SaveGameSnapshot();
    const size_t payload = std::min(size > SnapshotHeaderBytes ? size - SnapshotHeaderBytes : 0,
                                    blob.size() - SnapshotHeaderBytes);
    if (payload > 0) {
        std::memcpy(blob.data() + SnapshotHeaderBytes, data + SnapshotHeaderBytes, payload);
    }
    std::memset(blob.data() + SnapshotHeaderBytes + payload, 0,
                blob.size() - SnapshotHeaderBytes - payload);
    return blob;
}

} // namespace

// The input is a snapshot; when the loader refuses it, its payload is loaded
// again under this build's header.
int FuzzSnapshot(const uint8_t* data, size_t size)
{
    static std::vector<int32_t> replay(ReplayCapacity);
    replayBuffer = replay.data();
    std::span<const uint8_t> loaded(data, size);
    // Marks in a record, the replay buffer and the platform that a refusal leaves.
    gameState.score = 99;
    replay.back() = 7;
    const PlatformState platform = SavePlatformState();
    std::string error;
    if (!LoadGameSnapshot(loaded, error)) {
        FuzzCheck(!error.empty(), "a refusal says why");
        const PlatformState after = SavePlatformState();
        FuzzCheck(gameState.score == 99 && replay.back() == 7 &&
                      std::memcmp(&after, &platform, sizeof after) == 0,
                  "a refused snapshot changes nothing");
        loaded = UnderThisBuildsHeader(data, size);
        FuzzCheck(LoadGameSnapshot(loaded, error), "any payload of the right size loads");
    }
    static std::vector<uint8_t> saved;
    SaveGameSnapshot(saved);
    FuzzCheck(saved.size() == loaded.size() &&
                  std::memcmp(saved.data(), loaded.data(), saved.size()) == 0,
              "a loaded snapshot saves as the same bytes");
    // Whatever the words hold, the readers of the records stay inside them.
    FuzzCheck(StateHashOf(ReadStateWords()) == StateHash(),
              "the listed words hash as the state does");
    GetRandomUpTo(1000);
    replayBuffer = nullptr;
    return 0;
}

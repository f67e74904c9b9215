#include "common/records.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

bool AllBytes(const void* data, size_t size, unsigned char value)
{
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; i++) {
        if (bytes[i] != value) {
            return false;
        }
    }
    return true;
}

} // namespace

// Every global of the list, to its last byte; the replay buffer's pointer stays.
TEST(Records, ZeroAllRecordsClearsEveryGlobal)
{
#define FILL(type, name, ...) std::memset(&name, 0x5a, sizeof name);
#define EXPECT_ZERO(type, name, ...) EXPECT_TRUE(AllBytes(&name, sizeof name, 0)) << #name;
    SHMUP_GLOBALS(FILL, FILL, FILL)
    int32_t word = 0;
    replayBuffer = &word;
    ZeroAllRecords();
    SHMUP_GLOBALS(EXPECT_ZERO, EXPECT_ZERO, EXPECT_ZERO)
    EXPECT_EQ(replayBuffer, &word);
    replayBuffer = nullptr;
    EXPECT_EQ(homingLasers[99].trail[1499].age, 0);
    EXPECT_EQ(scoreTable[9].extra[9], 0);
#undef FILL
#undef EXPECT_ZERO
}

// The save files and the snapshot depend on these exact layouts.
TEST(Records, ButtonLatchAndFireCycleShareOneWord)
{
    gameState.buttonLatch = 1;
    EXPECT_EQ(gameState.fireCycle, 1);
    EXPECT_EQ(offsetof(GameState, buttonLatch), 10 * 4u);
    EXPECT_EQ(offsetof(GameState, sightPulse), 27 * 4u);
}

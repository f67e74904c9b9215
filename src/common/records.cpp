/*
 * Defines each listed global once and zero-fills all of them, the start-up trig tables included.
 */
#include "common/records.h"

#include <cstring>

SHMUP_GLOBALS(SHMUP_DEFINE_GLOBAL, SHMUP_DEFINE_SLOTS, SHMUP_DEFINE_GLOBAL)

int32_t* replayBuffer;

#define SHMUP_ZERO_GLOBAL(type, name, ...) std::memset(&name, 0, sizeof name);

void ZeroAllRecords()
{
    SHMUP_GLOBALS(SHMUP_ZERO_GLOBAL, SHMUP_ZERO_GLOBAL, SHMUP_ZERO_GLOBAL)
}

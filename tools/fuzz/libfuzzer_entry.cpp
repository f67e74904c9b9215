// The entry libFuzzer calls; the build names the target for each executable.
#include "fuzz/targets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return SHMUP_FUZZ_ENTRY(data, size);
}

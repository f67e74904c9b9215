// Every input stored for a fuzz target (its seed corpus and any reproducer of
// a fault found) runs through the target as an ordinary test. A target aborts
// on a broken promise, so a failing input ends the test with its message.
#include "fuzz/targets.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class FuzzCorpus : public ::testing::TestWithParam<FuzzTarget> {};

TEST_P(FuzzCorpus, EveryStoredInputKeepsThePromises)
{
    const fs::path folder = fs::path(SHMUP_SOURCE_DIR) / "tests/fuzz" / GetParam().name;
    int inputs = 0;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) {
            continue;
        }
        std::ifstream in(entry.path(), std::ios::binary);
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
        std::fprintf(stderr, "%s\n", entry.path().c_str());
        GetParam().run(bytes.data(), bytes.size());
        inputs++;
    }
    EXPECT_GT(inputs, 0) << "no corpus in " << folder;
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzCorpus, ::testing::ValuesIn(fuzzTargets),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

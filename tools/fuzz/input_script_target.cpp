// The headless runner's input script parser.
#include "fuzz/fuzz_support.h"
#include "fuzz/targets.h"

#include "headless/runner.h"

#include <string>
#include <vector>

int FuzzInputScript(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<int32_t> words;
    std::string error;
    if (ParseInputScript(text, words, error)) {
        FuzzCheck(error.empty(), "a script that parses leaves no error");
        FuzzCheck(words.size() <= RunnerFrameLimit, "a script holds no more words than frames");
    } else {
        FuzzCheck(error.rfind("input line ", 0) == 0, "an error names its line");
    }
    return 0;
}

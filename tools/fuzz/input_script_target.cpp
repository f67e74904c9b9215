// The headless runner's input script parser.
#include "fuzz/fuzz_support.h"
#include "fuzz/targets.h"

#include "headless/runner.h"

#include <string>
#include <vector>

namespace {

// Scripts of up to this many words are also expanded word by word; longer
// ones are counted only, as a hundred million words take a while to store.
constexpr size_t ExpandedWordLimit = 4096;

} // namespace

int FuzzInputScript(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<InputRun> runs;
    std::string error;
    if (!ParseInputRuns(text, runs, error)) {
        FuzzCheck(error.rfind("input line ", 0) == 0, "an error names its line");
        return 0;
    }
    FuzzCheck(error.empty(), "a script that parses leaves no error");
    const size_t total = WordCount(runs);
    FuzzCheck(total <= RunnerFrameLimit, "a script holds no more words than frames");
    if (total <= ExpandedWordLimit) {
        std::vector<int32_t> words;
        FuzzCheck(ParseInputScript(text, words, error) && words.size() == total,
                  "a script gives as many words as its runs count");
    }
    return 0;
}

/*
 * Converts between input-script text and per-frame pad words. ParseInputRuns turns each non-blank
 * line (WORD or WORD*COUNT, with # starting a comment) into a run, checking both the word's range
 * and the running frame total against RunnerFrameLimit. ParseInputScript then expands the runs
 * into one word per frame. FormatInputScript writes words back as runs in the same syntax, so its
 * output parses to the same words.
 */
#include "headless/runner.h"

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace {

// Decimal, or hexadecimal after 0x; a leading zero is not octal.
bool ParseNumber(const std::string& s, long long& value)
{
    if (s.empty()) {
        return false;
    }
    // Needs more than two characters, so a bare "0x" is parsed as decimal and fails at the x.
    const bool hex = s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X');
    const char* begin = s.c_str() + (hex ? 2 : 0);
    char* end = nullptr;
    errno = 0;
    value = std::strtoll(begin, &end, hex ? 16 : 10);
    // The whole string must be consumed, and errno catches out-of-range values; "08" is decimal 8.
    return errno == 0 && end != begin && *end == '\0';
}

std::string Trim(const std::string& s)
{
    size_t b = 0;
    size_t e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) {
        b++;
    }
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) {
        e--;
    }
    return s.substr(b, e - b);
}

} // namespace

bool ParseInputRuns(const std::string& text, std::vector<InputRun>& runs, std::string& error)
{
    std::istringstream in(text);
    std::string line;
    int lineNumber = 0;
    long long total = 0;
    while (std::getline(in, line)) {
        lineNumber++;
        const size_t hash = line.find('#');
        if (hash != std::string::npos) {
            line.erase(hash);
        }
        line = Trim(line);
        if (line.empty()) {
            continue;
        }
        std::string word = line;
        std::string count = "1";
        const size_t star = line.find('*');
        if (star != std::string::npos) {
            word = Trim(line.substr(0, star));
            count = Trim(line.substr(star + 1));
        }
        long long w = 0;
        long long n = 0;
        // Words from INT32_MIN to UINT32_MAX are accepted, so a word can be written as -1 or as
        // 0xffffffff.
        if (!ParseNumber(word, w) || w < INT32_MIN || w > UINT32_MAX || !ParseNumber(count, n) ||
            n < 0 || n > RunnerFrameLimit) {
            error = "input line " + std::to_string(lineNumber) + ": expected WORD or WORD*COUNT";
            return false;
        }
        // Each n is at most RunnerFrameLimit and the total is checked after every line, so it
        // cannot overflow.
        total += n;
        if (total > RunnerFrameLimit) {
            error = "input line " + std::to_string(lineNumber) + ": more than " +
                    std::to_string(RunnerFrameLimit) + " words, the most frames a run has";
            return false;
        }
        // Converted through uint32_t, so 0xffffffff and -1 store the same 32 bits.
        runs.push_back({static_cast<int32_t>(static_cast<uint32_t>(w)), static_cast<size_t>(n)});
    }
    return true;
}

size_t WordCount(const std::vector<InputRun>& runs)
{
    size_t total = 0;
    for (const InputRun& run : runs) {
        total += run.count;
    }
    return total;
}

bool ParseInputScript(const std::string& text, std::vector<int32_t>& words, std::string& error)
{
    // Counted whole before any word is stored: a short script cannot ask for
    // more memory than the longest run takes.
    std::vector<InputRun> runs;
    if (!ParseInputRuns(text, runs, error)) {
        return false;
    }
    // Reserved once from the run totals, which ParseInputRuns has kept within RunnerFrameLimit.
    words.reserve(words.size() + WordCount(runs));
    for (const InputRun& run : runs) {
        words.insert(words.end(), run.count, run.word);
    }
    return true;
}

std::string FormatInputScript(const std::vector<int32_t>& words)
{
    std::string text;
    char line[32];
    for (size_t i = 0; i < words.size();) {
        size_t end = i + 1;
        // Groups consecutive equal words: 5, 5, 7 gives "0x5*2" and "0x7*1".
        while (end < words.size() && words[end] == words[i]) {
            end++;
        }
        std::snprintf(line, sizeof line, "0x%x*%zu\n", static_cast<uint32_t>(words[i]), end - i);
        text += line;
        i = end;
    }
    return text;
}

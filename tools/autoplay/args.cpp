/*
 * Turns the command line into AutoplayOptions. Every option but --quiet takes the next argument as
 * its value; numbers pass through ParseCount and --ship through ParseShips, and the first bad one
 * stops parsing with a message in `error`.
 */
#include "autoplay/autoplay.h"

#include <cstdlib>
#include <sstream>

namespace {

bool ParseCount(const std::string& s, long long low, long long high, long long& value)
{
    char* end = nullptr;
    // strtoll leaves `end` at the start of an empty string, so the empty test is needed; trailing
    // characters fail on *end. strtoll skips leading spaces and takes a sign, and an overflow
    // comes back as LLONG_MAX, outside every range used here.
    value = std::strtoll(s.c_str(), &end, 10);
    return !s.empty() && *end == '\0' && value >= low && value <= high;
}

// "0", or one ship per stage: "0,1,1".
bool ParseShips(const std::string& text, std::vector<int>& ships)
{
    ships.clear();
    std::stringstream in(text);
    std::string item;
    while (std::getline(in, item, ',')) {
        long long ship = 0;
        if (!ParseCount(item, 0, 1, ship)) {
            return false;
        }
        ships.push_back(static_cast<int>(ship));
    }
    // One to three entries, each 0 or 1; an empty item, as in "0,,1", fails ParseCount.
    return !ships.empty() && ships.size() <= 3;
}

} // namespace

bool ParseAutoplayArgs(int argc, const char* const* argv, AutoplayOptions& options,
                       std::string& error)
{
    for (int i = 1; i < argc; i++) {
        const std::string arg = argv[i];
        if (arg == "--quiet") {
            options.progress = false;
            continue;
        }
        // A last argument left without a value: one starting with "--" may be a known option
        // missing its value or an unknown one, so both are named.
        if (i + 1 >= argc) {
            error = arg.rfind("--", 0) == 0 ? arg + " needs a value or is unknown"
                                            : "unexpected argument " + arg;
            return false;
        }
        // A later option overrides an earlier one. A stray word before an option is read as an
        // option, with the next argument as its value.
        const std::string value = argv[++i];
        long long n = 0;
        if (arg == "--dir") {
            options.dir = value;
        } else if (arg == "--out") {
            options.out = value;
        } else if (arg == "--name") {
            options.name = value;
            if (value.empty() || value.find('/') != std::string::npos) {
                error = "--name takes a plain file name";
                return false;
            }
        } else if (arg == "--stop-after") {
            if (!ParseCount(value, 1, 3, n)) {
                error = "--stop-after takes 1, 2 or 3";
                return false;
            }
            options.stopAfter = static_cast<int>(n);
        } else if (arg == "--budget") {
            if (!ParseCount(value, 0, 1000000, n)) {
                error = "--budget takes whole seconds";
                return false;
            }
            options.budgetSeconds = static_cast<double>(n);
        } else if (arg == "--seed") {
            if (!ParseCount(value, 0, UINT32_MAX, n)) {
                error = "--seed takes a number from 0 to 4294967295";
                return false;
            }
            options.seed = static_cast<uint32_t>(n);
        } else if (arg == "--ship") {
            if (!ParseShips(value, options.ships)) {
                error = "--ship takes 0 or 1, or one per stage: 0,1,1";
                return false;
            }
        } else if (arg == "--lookahead") {
            if (!ParseCount(value, 1, 1000, n)) {
                error = "--lookahead takes frames from 1 to 1000";
                return false;
            }
            options.lookahead = static_cast<int>(n);
        } else {
            error = "unknown option " + arg;
            return false;
        }
    }
    // --dir is checked after the loop, so it may come anywhere on the line.
    if (options.dir.empty()) {
        error = "--dir (the asset folder) is needed";
        return false;
    }
    return true;
}

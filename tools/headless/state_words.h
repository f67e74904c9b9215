// The game's state as numbered words, made from the record lists of
// records.h: every word of every record and table in list order (a homing
// laser's trail only up to its point count: the rest is never read), the
// replay buffer's words, then the platform's part (the draw state, and the
// random generator as one hash word). The replay suite hashes and compares
// these words; a word's name reads "enemies[3].work9".
//
// Each word has a key, a hash of its name: two builds whose records differ in
// layout still agree on the keys of the words they share. The state hash is
// the sum of one term per word that is not zero, so a word added to the
// records that stays zero changes no hash.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

enum class WordKind : uint8_t { Int, Float, Double, Char, Hash };

struct StateLayout {
    std::vector<uint64_t> keys;  // per word number
    std::vector<WordKind> kinds; // per word number
};

// Built once, on first use.
const StateLayout& GetStateLayout();
// The word's name.
std::string StateWordName(size_t index);
// The number of the word with this key, or NoStateWord when this build has none.
constexpr uint32_t NoStateWord = UINT32_MAX;
uint32_t FindStateWord(uint64_t key);

struct StateWord {
    uint32_t index;
    uint64_t value; // integers sign-extended, floats and doubles as their bits
};

// The words that are not zero, in number order.
std::vector<StateWord> ReadStateWords();
// The hash of the state as it is, without listing the words.
uint64_t StateHash();
// The hash of listed words: StateHashOf(ReadStateWords()) == StateHash().
uint64_t StateHashOf(const std::vector<StateWord>& words);

// The value as its kind reads: "-3", "1.5", "'A' (65)", "0x1f...".
std::string FormatStateValue(WordKind kind, uint64_t value);

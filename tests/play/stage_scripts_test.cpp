/*
 * Checks each of the three stage script tables against its copy written out as text rows. Each
 * case parses the rows into integer codes and requires the parsed copy and the table to have the
 * same length. It then compares their position-weighted checksums and then each 20-entry row.
 * Last, it checks the end code at its entry, CodeWaitLong at entry 0 and zeros after the end
 * entry.
 */
#include "play/script/script.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The three scripts as written down row by row, twenty entries to a row, kept
// apart from the tables the game reads.
const char* const script1Rows = "0-19: 0 2 0 0 0 28 0 28 0 28 0 28 0 28 0 28 0 28 0 28\n"
                                "20-39: 30 0 0 15 0 0 0 0 15 0 0 0 0 0 0 0 11 0 11 0\n"
                                "40-59: 11 0 11 0 11 0 11 0 11 0 11 30 0 12 7 0 0 9 0 9\n"
                                "60-79: 0 9 0 9 0 9 0 9 0 9 0 9 30 0 0 29 0 29 0 29\n"
                                "80-99: 0 29 0 29 0 29 0 29 0 29 30 0 13 0 0 0 0 19 0 0\n"
                                "100-119: 0 0 19 0 0 0 0 0 10 0 10 0 10 0 10 0 10 0 10 0\n"
                                "120-139: 10 0 10 0 10 30 0 28 0 28 0 28 0 28 0 28 0 28 0 28\n"
                                "140-159: 0 28 30 0 14 0 7 0 0 20 0 0 0 0 20 0 0 0 0 0\n"
                                "160-179: 26 27 0 26 27 0 26 27 0 26 27 0 26 27 0 26 27 0 26 27\n"
                                "180-199: 0 26 27 0 26 27 30 0 12 30 0 0 0 0 21 0 0 0 7 0\n"
                                "200-219: 0 16 0 0 0 0 16 30 1 1 0 0 0 17 30 18 30 17 30 18\n"
                                "220-239: 30 0 13 7 0 0 9 11 0 9 11 0 9 11 0 9 11 0 9 11\n"
                                "240-259: 0 9 11 0 9 11 0 9 11 0 9 11 30 0 0 0 8 0 0 0\n"
                                "260-279: 0 0 0 0 34 0 0 31 30 0 0 39 0 38 0 0 0 0 0 32\n"
                                "280-299: 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n";

// Entries 340-359 end with the end code at 359, which is why this script is 380 long while the
// other two are 300.
const char* const script2Rows = "0-19: 0 3 0 0 0 22 0 22 0 22 0 22 0 22 0 22 0 22 0 22\n"
                                "20-39: 23 0 23 0 23 0 23 0 23 0 23 0 23 0 23 0 23 0 23 0\n"
                                "40-59: 24 0 24 0 24 0 24 0 24 0 24 0 24 0 24 0 24 1 1 66\n"
                                "60-79: 0 0 0 0 0 67 0 0 0 0 0 50 0 0 0 0 67 0 0 0\n"
                                "80-99: 0 0 0 0 0 13 0 0 0 64 0 0 0 0 0 65 0 0 0 0\n"
                                "100-119: 0 51 63 0 0 0 0 0 0 0 54 0 0 0 0 55 0 0 0 53\n"
                                "120-139: 24 0 24 0 24 0 24 0 24 0 24 0 24 0 24 0 24 25 0 62\n"
                                "140-159: 0 0 0 0 0 0 53 0 14 0 0 0 0 60 0 0 0 62 0 0\n"
                                "160-179: 54 0 0 0 0 56 0 0 0 0 0 61 0 0 7 62 0 0 0 55\n"
                                "180-199: 0 52 0 0 0 0 0 0 0 0 25 0 0 0 0 0 50 0 0 0\n"
                                "200-219: 0 0 0 0 0 0 0 0 54 0 51 0 0 0 0 0 0 0 53 0\n"
                                "220-239: 50 0 0 0 0 0 0 0 0 25 0 0 0 0 0 50 0 7 0 0\n"
                                "240-259: 0 0 52 0 0 0 0 0 51 0 0 0 0 0 12 0 0 0 25 0\n"
                                "260-279: 0 0 0 0 0 0 56 0 0 0 57 0 0 0 59 0 0 0 58 0\n"
                                "280-299: 0 57 0 0 0 0 0 58 0 0 1 59 0 0 0 0 0 0 0 0\n"
                                "300-319: 0 0 0 0 0 0 0 0 0 0 0 0 0 0 68 0 0 0 0 0\n"
                                "320-339: 0 0 0 0 13 0 0 0 0 0 0 0 8 0 0 0 0 0 0 0\n"
                                "340-359: 34 0 1 1 1 1 1 69 30 1 1 39 0 38 0 0 0 0 0 33\n"
                                "360-379: 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n";

const char* const script3Rows = "0-19: 0 4 0 0 0 85 0 0 0 0 85 0 0 0 0 0 71 0 0 72\n"
                                "20-39: 0 0 71 0 0 72 0 0 0 0 0 81 0 81 0 81 0 81 0 81\n"
                                "40-59: 0 81 0 81 0 81 0 81 0 81 0 81 0 81 0 81 0 81 0 81\n"
                                "60-79: 30 0 0 50 0 0 0 0 51 30 0 0 13 30 0 0 71 0 0 72\n"
                                "80-99: 0 0 71 0 0 72 0 0 0 73 0 0 0 73 0 0 0 73 0 0\n"
                                "100-119: 0 73 0 0 7 0 0 86 0 0 0 0 86 0 0 0 0 0 0 0\n"
                                "120-139: 0 12 30 0 0 0 77 0 0 0 0 0 78 7 0 0 0 0 79 0\n"
                                "140-159: 0 0 0 0 0 1 80 0 0 0 0 78 0 7 0 0 74 0 0 0\n"
                                "160-179: 74 0 0 0 74 0 0 0 74 30 0 13 30 0 0 7 1 1 83 30\n"
                                "180-199: 84 30 83 30 84 30 82 30 82 0 0 0 1 1 1 1 88 0 0 0\n"
                                "200-219: 89 0 0 0 87 0 0 0 88 0 0 89 0 87 0 0 0 0 0 0\n"
                                "220-239: 13 0 0 0 0 0 0 0 8 0 0 0 0 0 0 0 35 0 1 1\n"
                                "240-259: 1 1 1 75 30 0 36 1 37 0 0 0 0 0 0 0 0 0 0 0\n"
                                "260-279: 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 76\n"
                                "280-299: 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n";

// Joins the rows into one flat list in the order they are written; the "first-last:" label on each
// row is skipped rather than checked.
std::vector<int> ParseRows(const char* text)
{
    std::vector<int> codes;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        // Keeps only the text after the colon; a line without one gives npos, and npos + 1 wraps
        // to 0, so the whole line is read.
        std::istringstream words(line.substr(line.find(':') + 1));
        int code;
        // Reading stops at the first word that is not an integer, so stray text cuts a row short
        // and the length assert catches it.
        while (words >> code)
            codes.push_back(code);
    }
    return codes;
}

// Each entry weighted by its position, so a swap or a shift shows too.
int64_t Checksum(std::span<const int> codes)
{
    int64_t sum = 0;
    // Weights start at 1 so entry 0 also counts: codes {2, 5} give 1*2 + 2*5 = 12, swapped they
    // give 1*5 + 2*2 = 9.
    for (size_t i = 0; i < codes.size(); i++)
        sum += static_cast<int64_t>(i + 1) * codes[i];
    return sum;
}

TEST(StageScripts, LengthsEndsAndChecksums)
{
    struct Case {
        std::span<const int16_t> table;
        const char* rows;
        // endEntry is the index holding endCode; every entry after it must be 0.
        int length, endEntry, endCode;
    };
    // Both lengths are multiples of 20, which the row loop below relies on to take whole 20-entry
    // slices.
    const Case cases[] = {
        {StageScript1, script1Rows, 300, 279, CodeNextStageFrom1},
        {StageScript2, script2Rows, 380, 359, CodeNextStageFrom2},
        {StageScript3, script3Rows, 300, 279, CodeEnding},
    };
    for (const Case& c : cases) {
        // Scripts 1 and 3 are both 300 long, so a failure message alone does not tell those two
        // apart.
        SCOPED_TRACE(c.length);
        const std::vector<int> written = ParseRows(c.rows);
        // These asserts end the case before any slicing, so row + 20 never runs past either
        // vector.
        ASSERT_EQ(written.size(), static_cast<size_t>(c.length));
        ASSERT_EQ(c.table.size(), static_cast<size_t>(c.length));
        // The table holds int16_t; widening it to int lets Checksum and the vector comparison take
        // the same type as the parsed rows.
        const std::vector<int> table(c.table.begin(), c.table.end());
        // A shifted entry changes the checksum even when the sum of codes stays equal; the row
        // comparisons then show where it went wrong.
        EXPECT_EQ(Checksum(table), Checksum(written));
        for (size_t row = 0; row < table.size(); row += 20) {
            const std::vector<int> got(table.begin() + row, table.begin() + row + 20);
            const std::vector<int> want(written.begin() + row, written.begin() + row + 20);
            // The message gives the first index of the mismatching row, matching the row labels in
            // the text, such as 40 for "40-59".
            EXPECT_EQ(got, want) << "entries from " << row;
        }
        EXPECT_EQ(c.table[c.endEntry], c.endCode);
        EXPECT_EQ(c.table[0], CodeWaitLong);
        // For script 1 this walks entries 280 to 299.
        for (int i = c.endEntry + 1; i < c.length; i++)
            EXPECT_EQ(c.table[i], 0) << i;
    }
}

} // namespace

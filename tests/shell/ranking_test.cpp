/*
 * Tests DrawRanking, which on its first call after rankingInserted is cleared enters
 * gameState.score into the shared scoreTable, then on each call advances the rankFlash counter and
 * draws the rows. Entering shifts the lower ranking rows down whole, extra words included, and
 * drops the last ranking row, while the saved records past RankingRows stay as they were.
 * newRankRow gets the row taken, or 10 when none. The drawing tests use one solid picture per font
 * as every glyph and read colours back from the headless back buffer, so both position and font
 * choice show per pixel.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "common/asset_handles.h"
#include "common/records.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "scratch_folder.h"
#include "shell/ranking.h"

namespace {

// Records past the ranking rows get 100 + row instead, so any shift reaching into them would show.
constexpr int32_t DefaultScores[RankingRows] = {15000, 12000, 9000, 6000, 3000};

// Each record's extra words carry its row number, so moves can be traced.
class RankingTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ZeroAllRecords();
        for (int row = 0; row < SavedScoreRecords; row++) {
            // Extra word w of row r holds 1000 * (r + 1) + w. For example, row 2 holds 3000..3009.
            scoreTable[row].score = row < RankingRows ? DefaultScores[row] : 100 + row;
            for (int w = 0; w < ScoreExtraWords; w++)
                scoreTable[row].extra[w] = 1000 * (row + 1) + w;
        }
        // Because of this, a case that enters nothing must itself write 10.
        newRankRow = 3; // left from an earlier opening
    }

    // This recovers the original row from extra[0]. For example, 3000 / 1000 - 1 = 2.
    static int32_t ExtraOf(int row) { return scoreTable[row].extra[0] / 1000 - 1; }
};

// A score level with a row goes below it: 12000 lands in row 2, and 3000 does not enter. Tracing
// 9001: it beats row 2 (9000), rows 2 and 3 move down, and 3000 drops off. The new row keeps the
// old row 2's extra words, which is why extrasFrom reads 0, 1, 2, 2, 3.
TEST_F(RankingTest, InsertsOnlyScoresStrictlyGreaterThanARow)
{
    struct Case {
        int32_t score;
        int expectedRow; // 10: not entered
        int32_t scores[RankingRows];
        int extrasFrom[RankingRows]; // original row whose extra words each row holds
    } const cases[] = {
        {0, 10, {15000, 12000, 9000, 6000, 3000}, {0, 1, 2, 3, 4}},
        {3000, 10, {15000, 12000, 9000, 6000, 3000}, {0, 1, 2, 3, 4}},
        {3001, 4, {15000, 12000, 9000, 6000, 3001}, {0, 1, 2, 3, 4}},
        {9001, 2, {15000, 12000, 9001, 9000, 6000}, {0, 1, 2, 2, 3}},
        {12000, 2, {15000, 12000, 12000, 9000, 6000}, {0, 1, 2, 2, 3}},
        {15000, 1, {15000, 15000, 12000, 9000, 6000}, {0, 1, 1, 2, 3}},
        {123456, 0, {123456, 15000, 12000, 9000, 6000}, {0, 0, 1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        // SetUp runs again per case, to restore the table the last case changed.
        SetUp();
        gameState.score = c.score;
        rankFlash = 2;
        DrawRanking();
        // The flag is set even when the score takes no row.
        EXPECT_EQ(rankingInserted, 1);
        EXPECT_EQ(newRankRow, c.expectedRow);
        for (int row = 0; row < RankingRows; row++) {
            EXPECT_EQ(scoreTable[row].score, c.scores[row]) << "row " << row;
            EXPECT_EQ(ExtraOf(row), c.extrasFrom[row]) << "row " << row;
            // Checking the last extra word shows that the whole record moved, not only its first
            // words.
            EXPECT_EQ(scoreTable[row].extra[9], 1000 * (c.extrasFrom[row] + 1) + 9);
        }
        for (int row = RankingRows; row < SavedScoreRecords; row++) {
            EXPECT_EQ(scoreTable[row].score, 100 + row);
            EXPECT_EQ(ExtraOf(row), row);
        }
        // Entering copies the score and leaves gameState.score in place.
        EXPECT_EQ(gameState.score, c.score);
    }
}

TEST_F(RankingTest, InsertsOncePerOpening)
{
    gameState.score = 20000;
    DrawRanking();
    // The second call in the same opening enters nothing, or 15000 would have moved to row 2.
    DrawRanking();
    EXPECT_EQ(scoreTable[0].score, 20000);
    EXPECT_EQ(scoreTable[1].score, 15000);

    rankingInserted = 0; // the ranking was left and opened again
    gameState.score = 20000;
    DrawRanking();
    // 20000 now ties row 0, so it goes below it.
    EXPECT_EQ(newRankRow, 1);
    EXPECT_EQ(scoreTable[1].score, 20000);
    EXPECT_EQ(scoreTable[2].score, 15000);
}

TEST_F(RankingTest, NewRowFlashesOnlyAfterAnInsertion)
{
    gameState.score = 7000;
    rankFlash = 3;
    // The call that enters 7000 (row 3) restarts the counter, so it reads 1 rather than wrapping
    // from 3 to 0. After that it cycles through 0 to 3.
    int const sequence[] = {1, 2, 3, 0, 1, 2, 3, 0};
    for (int expected : sequence) {
        DrawRanking();
        EXPECT_EQ(rankFlash, expected);
    }
    EXPECT_EQ(newRankRow, 3);

    // Reopened with nothing to enter: no row flashes and the counter stands.
    rankingInserted = 0;
    gameState.score = 0;
    for (int i = 0; i < 3; i++)
        DrawRanking();
    EXPECT_EQ(newRankRow, 10);
    // The counter was already 0 after the sequence, so this shows it is not advanced when no row
    // is new.
    EXPECT_EQ(rankFlash, 0);
}

// The table drawn on the headless screen with one solid 10 x 10 picture per
// font: plain digits red, lit digits green, plain labels blue, lit labels
// yellow.
class RankingDrawTest : public RankingTest {
  protected:
    // The bitmaps and the log are written inside this folder, which is left on TearDown.
    shelltest::ScratchFolder folder;

    // The order matters: the records come first, the folder must be entered before the bitmaps are
    // written, and the library must be running before LoadGraphFile.
    void SetUp() override
    {
        RankingTest::SetUp();
        folder.Enter();
        SelectHeadlessBackend(true);
        ASSERT_EQ(InitLibrary(), 0);
        shelltest::WriteSolidBmp("red.bmp", 10, 10, 255, 0, 0);
        shelltest::WriteSolidBmp("green.bmp", 10, 10, 0, 255, 0);
        shelltest::WriteSolidBmp("blue.bmp", 10, 10, 0, 0, 255);
        shelltest::WriteSolidBmp("yellow.bmp", 10, 10, 255, 255, 0);
        int red = LoadGraphFile("red.bmp");
        int green = LoadGraphFile("green.bmp");
        int blue = LoadGraphFile("blue.bmp");
        int yellow = LoadGraphFile("yellow.bmp");
        ASSERT_GE(red, 0);
        // Indices 0 to 9 are the plain digits and 10 to 19 the lit ones. Labels hold the plain
        // ones first, then the lit ones.
        for (int i = 0; i < 10; i++) {
            rankDigits[i] = red;
            rankDigits[10 + i] = green;
        }
        for (int i = 0; i < RankingRows; i++) {
            rankLabels[i] = blue;
            rankLabels[RankingRows + i] = yellow;
        }
        ran = -1;
    }

    void TearDown() override
    {
        // Handles from the ended library are not left in the shared arrays for later tests.
        for (int& handle : rankDigits)
            handle = -1;
        for (int& handle : rankLabels)
            handle = -1;
        EndLibrary();
        folder.Leave();
    }

    // The back buffer is row-major, ScreenWidth pixels wide, one 16-bit colour per pixel.
    static uint16_t Pixel(int x, int y) { return BackBufferPixels()[y * ScreenWidth + x]; }

    // Leftmost and rightmost pixel of this colour on the row's top line, from x 300 on.
    static std::pair<int, int> DigitSpan(int row, uint16_t color)
    {
        // Rows are 60 pixels apart from y 125. Starting the scan at x 300 keeps the labels out of
        // the digit span.
        int y = 125 + 60 * row;
        int left = -1, right = -1;
        for (int x = 300; x < ScreenWidth; x++) {
            if (Pixel(x, y) == color) {
                if (left < 0)
                    left = x;
                right = x;
            }
        }
        return {left, right};
    }

    void DrawOnce()
    {
        // Clearing first keeps pixels of the previous frame from matching.
        ClearScreen();
        DrawRanking();
    }
};

// Five-digit scores start at x 380, four-digit ones at 396, all others at 364.
TEST_F(RankingDrawTest, DigitsStartByTheirNumberOfCharacters)
{
    int32_t const scores[RankingRows] = {123456, 15000, 9000, 300, 7};
    int const startX[RankingRows] = {364, 380, 396, 364, 364};
    for (int row = 0; row < RankingRows; row++)
        scoreTable[row].score = scores[row];
    // With rankingInserted set, nothing is entered. newRankRow 10 leaves every row plain, so all
    // digits are red.
    rankingInserted = 1;
    newRankRow = 10;
    DrawOnce();
    uint16_t red = static_cast<uint16_t>(MakeColor(255, 0, 0));
    for (int row = 0; row < RankingRows; row++) {
        SCOPED_TRACE(scores[row]);
        int length = static_cast<int>(std::to_string(scores[row]).size());
        auto [left, right] = DigitSpan(row, red);
        EXPECT_EQ(left, startX[row]);
        // Glyphs are 10 wide and 30 apart. For example, 15000 ends at 380 + 30 * 4 + 9 = 509.
        EXPECT_EQ(right, startX[row] + 30 * (length - 1) + 9);
    }
    // Each label starts at its own x; the black pixel just left of it pins that edge.
    int const labelX[RankingRows] = {109, 110, 105, 109, 105};
    uint16_t blue = static_cast<uint16_t>(MakeColor(0, 0, 255));
    for (int row = 0; row < RankingRows; row++) {
        EXPECT_EQ(Pixel(labelX[row], 125 + 60 * row), blue) << row;
        EXPECT_EQ(Pixel(labelX[row] - 1, 125 + 60 * row), 0) << row;
    }
}

// The new row alternates every two frames between plain digits with a lit
// label and lit digits with a plain label; the other rows stay plain.
TEST_F(RankingDrawTest, NewRowFlashes)
{
    // 10000 beats 9000, so it takes row 2 at y 125 + 60 * 2 = 245, while row 1 at y 185 stays
    // plain.
    gameState.score = 10000; // enters row 2 as five digits
    uint16_t red = static_cast<uint16_t>(MakeColor(255, 0, 0));
    uint16_t green = static_cast<uint16_t>(MakeColor(0, 255, 0));
    uint16_t blue = static_cast<uint16_t>(MakeColor(0, 0, 255));
    uint16_t yellow = static_cast<uint16_t>(MakeColor(255, 255, 0));
    struct {
        uint16_t digits, label;
    } const frames[] = {{red, yellow}, {green, blue}, {green, blue}, {red, yellow}, {red, yellow}};
    for (const auto& expected : frames) {
        DrawOnce();
        EXPECT_EQ(Pixel(380, 245), expected.digits);
        EXPECT_EQ(Pixel(105, 245), expected.label);
        EXPECT_EQ(Pixel(380, 185), red);
        EXPECT_EQ(Pixel(110, 185), blue);
    }
}

} // namespace

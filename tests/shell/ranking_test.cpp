#include <gtest/gtest.h>

#include "common/records.h"
#include "shell/ranking.h"

namespace {

constexpr int32_t DefaultScores[RankingRows] = {15000, 12000, 9000, 6000, 3000};

// Each record's extra words carry its row number, so moves can be traced.
class RankingTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ZeroAllRecords();
        for (int row = 0; row < SavedScoreRecords; row++) {
            scoreTable[row].score = row < RankingRows ? DefaultScores[row] : 100 + row;
            for (int w = 0; w < ScoreExtraWords; w++)
                scoreTable[row].extra[w] = 1000 * (row + 1) + w;
        }
        newRankRow = 3; // left from an earlier opening
    }

    static int32_t ExtraOf(int row) { return scoreTable[row].extra[0] / 1000 - 1; }
};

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
        SetUp();
        gameState.score = c.score;
        rankFlash = 2;
        DrawRanking();
        EXPECT_EQ(rankingInserted, 1);
        EXPECT_EQ(newRankRow, c.expectedRow);
        for (int row = 0; row < RankingRows; row++) {
            EXPECT_EQ(scoreTable[row].score, c.scores[row]) << "row " << row;
            EXPECT_EQ(ExtraOf(row), c.extrasFrom[row]) << "row " << row;
            EXPECT_EQ(scoreTable[row].extra[9], 1000 * (c.extrasFrom[row] + 1) + 9);
        }
        for (int row = RankingRows; row < SavedScoreRecords; row++) {
            EXPECT_EQ(scoreTable[row].score, 100 + row);
            EXPECT_EQ(ExtraOf(row), row);
        }
        EXPECT_EQ(gameState.score, c.score);
    }
}

TEST_F(RankingTest, InsertsOncePerOpening)
{
    gameState.score = 20000;
    DrawRanking();
    DrawRanking();
    EXPECT_EQ(scoreTable[0].score, 20000);
    EXPECT_EQ(scoreTable[1].score, 15000);

    rankingInserted = 0; // the ranking was left and opened again
    gameState.score = 20000;
    DrawRanking();
    EXPECT_EQ(newRankRow, 1);
    EXPECT_EQ(scoreTable[1].score, 20000);
    EXPECT_EQ(scoreTable[2].score, 15000);
}

TEST_F(RankingTest, NewRowFlashesOnlyAfterAnInsertion)
{
    gameState.score = 7000;
    rankFlash = 3;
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
    EXPECT_EQ(rankFlash, 0);
}

} // namespace

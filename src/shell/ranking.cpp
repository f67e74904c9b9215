// The five best scores: entering the current score once per opening, and
// drawing the table with the new row flashing.
#include "shell/ranking.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "common/asset_handles.h"
#include "common/records.h"
#include "platform/platform.h"
#include "shell/digits.h"
#include "shell/save_files.h"

namespace {

constexpr int RowTop = 125;
constexpr int RowPitch = 60;
constexpr int LabelX[RankingRows] = {109, 110, 105, 109, 105}; // R1st .. R5th
constexpr int PlainFont = 1;
constexpr int LitFont = 2;

// The digits start further right for shorter scores; six and more characters
// start where one to three do.
int RowDigitsX(int length)
{
    if (length == 5)
        return 380;
    if (length == 4)
        return 396;
    return 364;
}

void DrawRowDigits(int row, int font)
{
    std::snprintf(digitText, sizeof digitText, "%d", static_cast<int>(scoreTable[row].score));
    int length = static_cast<int>(std::strlen(digitText));
    DrawDigits(RowDigitsX(length), RowTop + RowPitch * row, digitText, length, font);
}

void DrawRowLabel(int row, bool lit)
{
    DrawGraph(LabelX[row], RowTop + RowPitch * row, rankLabels[row + (lit ? RankingRows : 0)], 1);
}

} // namespace

int InsertScore(ScoreRecord (&table)[ScoreTableRecords], int32_t score)
{
    for (int i = 0; i < RankingRows; i++) {
        if (score > table[i].score) {
            // Whole records move down with their extra words; the old last row
            // is lost and the carried records 5 and 6 stay where they are.
            for (int row = RankingRows - 1; row > i; row--)
                table[row] = table[row - 1];
            // The new score takes the extra words of the record it displaced.
            table[i].score = score;
            return i;
        }
    }
    return NoNewRow;
}

bool RankingWithScore(ScoreRecord (&ranked)[ScoreTableRecords])
{
    std::copy(std::begin(scoreTable), std::end(scoreTable), ranked);
    return InsertScore(ranked, gameState.score) != NoNewRow;
}

bool EnterScore()
{
    rankingInserted = 1;
    newRankRow = InsertScore(scoreTable, gameState.score);
    if (newRankRow == NoNewRow)
        return false;
    rankFlash = 0;
    return true;
}

void RankQuitGame()
{
    // A demo's game is not the player's.
    if (rankingInserted != 0 || inputMode == InputPlayback)
        return;
    // From the last life's explosion or the fly-out after the last boss the
    // game is decided, though what is still in flight may add to its score:
    // it goes in as it stands. From game over to the ranking's first frame it
    // waits for the ranking.
    const int32_t scene = gameState.scene;
    const bool ended =
        scene == SceneGameOver || scene == SceneOpenRanking || scene == SceneRanking ||
        (scene == ScenePlay && (gameState.lives < 0 || player.flight == FlightLeavingSlow));
    if (ended)
        EnterScore();
}

void DrawRanking()
{
    if (rankingInserted == 0 && EnterScore())
        SaveRanking();

    DrawExtendGraph(171, 50, 467, 97, ran, 1);
    for (int row = 0; row < RankingRows; row++) {
        DrawRowDigits(row, PlainFont);
        DrawRowLabel(row, false);
    }

    if (newRankRow < NoNewRow) {
        rankFlash += 1;
        if (rankFlash > 3)
            rankFlash = 0;
        if (newRankRow >= 0 && newRankRow < RankingRows) {
            DrawRowDigits(newRankRow, rankFlash > 1 ? LitFont : PlainFont);
            DrawRowLabel(newRankRow, rankFlash <= 1);
        }
    }
}

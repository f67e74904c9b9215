#include "common/asset_handles.h"
#include "shell/digits.h"
#include "shell/frame_loop.h"
#include "shell/headless_fixture.h"

#include <string>

// Each digit picture of font 0 is 20 x 20 in its own colour, so the screen
// tells which digit stands where.
class HudTest : public HeadlessTest {
  protected:
    void SetUp() override
    {
        HeadlessTest::SetUp();
        for (int d = 0; d < 10; d++) {
            const std::string name = "F_" + std::to_string(d) + ".bmp";
            digitFont[d] = Picture(name.c_str(), 20, 20, DigitRed(d), 255, 0);
            ASSERT_GE(digitFont[d], 0);
        }
        shi = Picture("shi.bmp", 30, 20, 0, 0, 255);
        sco_0 = Picture("sco_0.bmp", 40, 5, 255, 0, 255);
        sco_1 = Picture("sco_1.bmp", 40, 5, 0, 255, 255);
    }
    static uint8_t DigitRed(int d) { return static_cast<uint8_t>(8 + 24 * d); }
    static uint16_t DigitColor(int d) { return MakeColor(DigitRed(d), 255, 0); }

    // The digits drawn from x in 27-pixel steps (row 0: the pictures start at y -7).
    std::string DigitsAt(int x) const
    {
        std::string text;
        for (int i = 0; i < 12; i++) {
            const uint16_t p = Pixel(x + 27 * i, 0);
            int found = -1;
            for (int d = 0; d < 10; d++) {
                if (p == DigitColor(d)) {
                    found = d;
                }
            }
            if (found < 0) {
                break;
            }
            text += static_cast<char>('0' + found);
        }
        return text;
    }
    int IconsShown() const
    {
        int n = 0;
        for (int i = 0; i < 7; i++) {
            const int x = 103 * i;
            n += x < ScreenWidth && Pixel(x, 454) == MakeColor(0, 0, 255) ? 1 : 0;
        }
        return n;
    }
};

// The high score shows the score only when it is strictly above the best
// ranking score.
TEST_F(HudTest, ScoreAndHighScoreDigits)
{
    struct Case {
        int score;
        int best;
        const char* scoreText;
        const char* highText;
    };
    const Case cases[] = {
        {0, 50000, "0", "50000"},           {1234, 1233, "1234", "1234"},
        {1234, 1234, "1234", "1234"},       {1233, 1234, "1233", "1234"},
        {9876543, 0, "9876543", "9876543"},
    };
    for (const Case& c : cases) {
        gameState.score = c.score;
        scoreTable[0].score = c.best;
        ClearScreen();
        DrawHud();
        EXPECT_EQ(DigitsAt(87), c.scoreText) << c.score << " vs " << c.best;
        EXPECT_EQ(DigitsAt(444), c.highText) << c.score << " vs " << c.best;
    }
    // The panels' top-left corners sit at x 1 and x 300.
    EXPECT_EQ(Pixel(0, 0), 0);
    EXPECT_EQ(Pixel(1, 0), MakeColor(255, 0, 255));
    EXPECT_NE(Pixel(299, 0), MakeColor(0, 255, 255));
    EXPECT_EQ(Pixel(300, 0), MakeColor(0, 255, 255));
}

TEST_F(HudTest, LifeIconsForOneToSixLives)
{
    struct Case {
        int lives;
        int icons;
    };
    const Case cases[] = {{-1, 0}, {0, 0}, {1, 1}, {2, 2}, {5, 5}, {6, 6}, {7, 0}};
    for (const Case& c : cases) {
        gameState.lives = c.lives;
        ClearScreen();
        DrawHud();
        EXPECT_EQ(IconsShown(), c.icons) << "lives " << c.lives;
        // The icons stand at x 0, 103, ...: nothing just left of the next place.
        EXPECT_EQ(Pixel(102, 454), 0);
    }
}

TEST_F(HudTest, DigitFontsAndTheirAdvance)
{
    for (int i = 0; i < 20; i++) {
        const std::string name = "R" + std::to_string(i) + ".bmp";
        rankDigits[i] = Picture(name.c_str(), 4, 4, 0, i < 10 ? 100 : 200, 10 * (i % 10) + 5);
    }
    struct Case {
        int font;
        int advance;
        uint8_t green;
    };
    for (const Case& c : {Case{1, 30, 100}, Case{2, 30, 200}}) {
        ClearScreen();
        DrawDigits(10, 100, "907", 3, c.font);
        EXPECT_EQ(Pixel(10, 100), MakeColor(0, c.green, 95));
        EXPECT_EQ(Pixel(10 + c.advance, 100), MakeColor(0, c.green, 5));
        EXPECT_EQ(Pixel(10 + 2 * c.advance, 100), MakeColor(0, c.green, 75));
    }
    // Only length characters are drawn; an unknown font draws nothing; a minus
    // sign keeps its place empty.
    ClearScreen();
    DrawDigits(10, 100, "907", 2, 1);
    EXPECT_EQ(Pixel(70, 100), 0);
    DrawDigits(10, 200, "907", 3, 3);
    DrawDigits(10, 200, "907", 3, -1);
    EXPECT_EQ(Pixel(10, 200), 0);
    ClearScreen();
    DrawDigits(10, 300, "-5", 2, 1);
    EXPECT_EQ(Pixel(10, 300), 0);
    EXPECT_EQ(Pixel(40, 300), MakeColor(0, 100, 55));
}

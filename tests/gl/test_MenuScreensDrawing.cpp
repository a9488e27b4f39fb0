// The help, credits, best achievements and winner screens drawn in their
// sprite passes and read back, each line of text compared with the same line
// drawn alone where the screen should put it: the help pages with their
// bracketed words highlighted and their "|" lines empty, the version line and
// the credits, the achievements table with its rows and pictures, the winner's
// full-screen picture under the congratulation and the button.
#include "engine/cache/ZEResourceCache.h"
#include "game/app/FoosballGame.h"
#include "game/screens/BestAchievementsScreen.h"
#include "game/screens/CreatorsScreen.h"
#include "game/screens/HelpScreen.h"
#include "game/screens/WinnerScreen.h"
#include "game/widgets/VLSkin.h"
#include "support/MenuScreenCanvas.h"
#include "support/ScreenDrawingTest.h"
#include "table/ai/Opponent.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

namespace
{
constexpr D3DCOLOR white = 0xFFFFFFFF;

// A colour of its own for each opponent's picture.
D3DCOLOR opponentColor(int level)
{
    return D3DCOLOR_ARGB(0xff, 0x20 + 0x1c * level, 0xd0 - 0x18 * level, 0x40 + 0x10 * level);
}

class MenuScreensDrawingTest : public ScreenDrawingTest
{
protected:
    void SetUp() override
    {
        ScreenDrawingTest::SetUp();
        for (int level = 0; level < 8; ++level)
            rig.provide(L"opponent" + std::to_wstring(level) + L".png", 128, 128, opponentColor(level));
    }
};

TEST_F(MenuScreensDrawingTest, HelpPagesOpenWithAHighlightedHeadingOverAnEmptyLine)
{
    HelpScreen* help = make<HelpScreen>();
    const D3DCOLOR band = MenuScreenCanvas::bandColor;
    struct Case
    {
        int page;
        const char* heading; // drawn without its brackets in the highlight colour
    };
    const Case cases[] = {{0, "INTRODUCTION"}, {1, "ROD SELECTION"}, {2, "RULES"}, {3, "SETTINGS"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.heading);
        help->page = c.page;
        rig.draw(help);
        EXPECT_TRUE(showsLine(30, 95, c.heading, skin->highlightColor, band, 20, 90, 1024, 115));
        EXPECT_EQ(rig.count(0, 115, 1024, 135, band), 1024 * 20) << "the \"|\" line draws nothing";
        EXPECT_GT(rig.count(30, 135, 1000, 155, skin->textColor), 50) << "the text goes on in the normal colour";
    }
}

TEST_F(MenuScreensDrawingTest, LongestHelpPageEndsJustAboveTheButtons)
{
    HelpScreen* help = make<HelpScreen>();
    help->page = 1;
    rig.draw(help);
    // Twenty-six lines 20 pixels apart once wrapped: the last one at y 595.
    const D3DCOLOR band = MenuScreenCanvas::bandColor;
    EXPECT_TRUE(showsLine(30, 595, "-[ESC]: Exit match.", skin->textColor, band, 20, 590, 1024, 612));
    // No line after it: above, between and below the buttons' captions only
    // the background picture.
    EXPECT_EQ(rig.count(0, 612, 1024, 628, band), 1024 * 16);
    EXPECT_EQ(rig.count(0, 656, 1024, 714, band), 1024 * 58);
    EXPECT_EQ(rig.count(190, 628, 430, 714, band), 240 * 86);
}

TEST_F(MenuScreensDrawingTest, OutsideThePagesNoTextIsDrawn)
{
    HelpScreen* help = make<HelpScreen>();
    help->page = 4;
    rig.draw(help);
    EXPECT_EQ(rig.count(0, 90, 1024, 620, MenuScreenCanvas::bandColor), 1024 * 530);
}

// While a pad is plugged in the help has a fifth page on the pad, laid out
// as the others: its heading highlighted over an empty line, and its last
// line above the buttons. Unplugged, the page is gone and nothing is drawn
// there.
TEST_F(MenuScreensDrawingTest, ThePadsHelpPageIsDrawnWhileAPadIsPluggedIn)
{
    HelpScreen* help = make<HelpScreen>();
    const D3DCOLOR band = MenuScreenCanvas::bandColor;
    game->input->pad.connected = true;
    help->update(0.0f);
    ASSERT_EQ(help->pageCount, HelpScreen::helpPages + 1);
    help->page = HelpScreen::helpPages;
    help->updatePageButtons();
    rig.draw(help);
    // Twenty-five lines once wrapped: the last one at y 575.
    const int lastLineY = 575;
    const char* lastLine = "Pulling the gamepad out pauses the match. The gamepad rumbles on goals and hard shots "
                           "while the sound is on.";
    EXPECT_TRUE(showsLine(30, 95, "GAMEPAD", skin->highlightColor, band, 20, 90, 1024, 115));
    EXPECT_EQ(rig.count(0, 115, 1024, 135, band), 1024 * 20) << "the \"|\" line draws nothing";
    EXPECT_GT(rig.count(30, 135, 1000, 155, skin->textColor), 50) << "the text goes on in the normal colour";
    EXPECT_TRUE(showsLine(30, lastLineY, lastLine, skin->textColor, band, 20, lastLineY - 5, 1024,
                          lastLineY + 17));
    EXPECT_EQ(rig.count(0, lastLineY + 17, 1024, 628, band), 1024 * (628 - lastLineY - 17))
        << "no line after the last one";

    game->input->pad.connected = false;
    help->update(0.0f);
    EXPECT_EQ(help->page, HelpScreen::helpPages - 1);
    help->page = HelpScreen::helpPages;
    rig.draw(help);
    EXPECT_EQ(rig.count(0, 90, 1024, 620, band), 1024 * 530);
}

TEST_F(MenuScreensDrawingTest, CreditsShowTheVersionLineAndSixCreditLines)
{
    CreatorsScreen* creators = make<CreatorsScreen>();
    rig.draw(creators);
    const D3DCOLOR band = MenuScreenCanvas::bandColor;
    EXPECT_TRUE(showsLine(20, 120, "VERSION 1.0", skin->textColor, band, 0, 110, 1024, 150));
    const int ys[] = {160, 200, 240, 270, 300, 330};
    for (int i = 0; i < 6; ++i)
    {
        SCOPED_TRACE(CreatorsScreen::credits[i]);
        EXPECT_TRUE(showsLine(20, ys[i], CreatorsScreen::credits[i], skin->textColor, band, 0, ys[i] - 4, 1024,
                              ys[i] + 16));
        EXPECT_GT(rig.count(20, ys[i], 1024, ys[i] + 16, skin->highlightColor), 20) << "a highlighted word";
    }
    EXPECT_EQ(rig.count(0, 346, 1024, 376, band), 1024 * 30) << "nothing between the credits and BACK";
    EXPECT_GT(rig.count(20, 380, 140, 412, skin->textColor), 20) << "BACK's caption";
}

TEST_F(MenuScreensDrawingTest, EmptyAchievementsTableShowsItsHeadingsAndLinesOnly)
{
    BestAchievementsScreen* best = make<BestAchievementsScreen>();
    best->onEnter();
    rig.draw(best);
    struct Pixel
    {
        int x, y;
        D3DCOLOR color;
    };
    const Pixel pixels[] = {
        {260, 161, skin->panelColor},      {760, 179, skin->panelColor},      // heading bar
        {260, 180, skin->accentColor},     {760, 184, skin->accentColor},     // the strip
        {260, 200, skin->altRowColor},     {760, 520, skin->altRowColor},     // body
        {280, 300, skin->highlightColor},  {481, 170, skin->highlightColor},  // column lines
        {551, 400, skin->highlightColor},  {737, 524, skin->highlightColor},
        {279, 300, skin->altRowColor},     {282, 300, skin->altRowColor},
        {260, 217, skin->highlightColor},  {760, 218, skin->highlightColor},  // first row line
        {260, 219, skin->altRowColor},     {260, 216, skin->altRowColor},
        {400, 523, skin->highlightColor},  {400, 524, skin->highlightColor},  // last row line
        {400, 526, MenuScreenCanvas::bandColor},                               // below the table
    };
    for (const Pixel& p : pixels)
        EXPECT_TRUE(nearColor(rig.canvas.pixel(p.x, p.y), p.color)) << p.x << ", " << p.y;
    for (int k = 0; k < 10; ++k)
        EXPECT_TRUE(nearColor(rig.canvas.pixel(300, 217 + 34 * k), skin->highlightColor)) << "row line " << k;
    EXPECT_TRUE(showsLine(287, 165, "NAME", white, skin->panelColor, 282, 162, 479, 179));
    EXPECT_TRUE(showsLine(487, 165, "RESULT", white, skin->panelColor, 482, 162, 549, 179));
    EXPECT_TRUE(showsLine(557, 165, "AGAINST", white, skin->panelColor, 552, 162, 735, 179));
    // No rows: every cell holds only the body's colour.
    EXPECT_EQ(rig.count(252, 219, 279, 523, white), 0);
    EXPECT_EQ(rig.count(738, 185, 770, 523, skin->altRowColor) + rig.count(738, 185, 770, 523, skin->highlightColor),
              32 * 338);
}

TEST_F(MenuScreensDrawingTest, TenAchievementsFillTheRowsWithRankNameResultOpponentAndPicture)
{
    BestAchievementsScreen* best = make<BestAchievementsScreen>();
    const int levels[] = {7, 6, 2, 2, 5, 4, 3, 1, 0, 0};
    for (int i = 0; i < 10; ++i)
        game->gameState.achievements.push_back(
            new Achievement(i == 2 ? "ANNA" : "P" + std::to_string(i), levels[i], i % 5));
    best->onEnter();
    rig.draw(best);
    const D3DCOLOR body = skin->altRowColor;
    for (int i = 0; i < 10; ++i)
    {
        SCOPED_TRACE("row " + std::to_string(i));
        const int t = 195 + 34 * i;
        EXPECT_TRUE(showsLine(257, t, std::to_string(i + 1), white, body, 252, t - 3, 279, t + 17));
        // The picture covers t - 10 to t + 21, just above the row line at t + 22.
        EXPECT_EQ(rig.count(738, t - 10, 770, t + 22, opponentColor(levels[i])), 32 * 32);
        // Above it the strip under the heading, or the line over the row.
        EXPECT_TRUE(nearColor(rig.canvas.pixel(753, t - 11), i == 0 ? skin->accentColor : skin->highlightColor));
        EXPECT_TRUE(nearColor(rig.canvas.pixel(753, t + 22), skin->highlightColor));
    }
    // The last row: text at 501, picture from 491 to 522, the row line at 523.
    EXPECT_TRUE(nearColor(rig.canvas.pixel(753, 491), opponentColor(0)));
    EXPECT_TRUE(nearColor(rig.canvas.pixel(753, 522), opponentColor(0)));
    EXPECT_TRUE(nearColor(rig.canvas.pixel(753, 523), skin->highlightColor));

    // The third entry: rank 3, the profile, 5-2 and roster entry 2 by name.
    const int t = 195 + 68;
    EXPECT_TRUE(showsLine(287, t, "ANNA", white, body, 283, t - 3, 479, t + 17));
    EXPECT_TRUE(showsLine(487, t, "5-2", white, body, 483, t - 3, 549, t + 17));
    EXPECT_TRUE(showsLine(557, t, game->opponents[2]->name, white, body, 553, t - 3, 735, t + 17));
}

TEST_F(MenuScreensDrawingTest, AchievementsBeyondTenOrOutsideTheRosterDrawNothingOutOfPlace)
{
    BestAchievementsScreen* best = make<BestAchievementsScreen>();
    // A file may hold more than ten entries, and levels that no roster has.
    for (int i = 0; i < 12; ++i)
        game->gameState.achievements.push_back(new Achievement("P", i == 0 ? 9 : i == 1 ? -1 : 3, 1));
    best->onEnter();
    rig.draw(best);
    const D3DCOLOR body = skin->altRowColor;
    for (int row : {0, 1})
    {
        const int t = 195 + 34 * row;
        EXPECT_TRUE(showsLine(487, t, "5-1", white, body, 483, t - 3, 549, t + 17)) << row;
        EXPECT_EQ(rig.count(553, t - 3, 735, t + 17, body), 182 * 20) << "no opponent name in row " << row;
        EXPECT_EQ(rig.count(738, t - 10, 770, t + 22, body), 32 * 32) << "no picture in row " << row;
    }
    EXPECT_EQ(rig.count(0, 536, 1024, 548, MenuScreenCanvas::bandColor), 1024 * 12)
        << "no eleventh row under the table";
}

TEST_F(MenuScreensDrawingTest, WinnerPictureCoversTheScreenUnderTheCongratulationAndTheButton)
{
    const D3DCOLOR sky = 0xFF3060A0;
    // One colour, with a marked pixel at each corner and in the middle.
    std::vector<D3DCOLOR> texels(1024 * 768, sky);
    texels[0] = 0xFFFF0000;
    texels[1023] = 0xFF00FF00;
    texels[767 * 1024] = 0xFF0000FF;
    texels[767 * 1024 + 1023] = 0xFFFFFF00;
    texels[384 * 1024 + 512] = 0xFFFF00FF;
    rig.provide(L"winner.png", 1024, 768, texels);
    WinnerScreen* winner = make<WinnerScreen>();

    rig.draw(winner, {2, 3});
    struct Pixel
    {
        int x, y;
        D3DCOLOR color;
    };
    const Pixel pixels[] = {
        {0, 0, 0xFFFF0000}, {1023, 0, 0xFF00FF00}, {0, 767, 0xFF0000FF}, {1023, 767, 0xFFFFFF00},
        {512, 384, 0xFFFF00FF}, {513, 384, sky}, {100, 600, sky},
    };
    for (const Pixel& p : pixels)
        EXPECT_TRUE(nearColor(rig.canvas.pixel(p.x, p.y), p.color)) << p.x << ", " << p.y;
    EXPECT_TRUE(showsLine(320, 30, WinnerScreen::congratulation, skin->textColor, sky, 300, 20, 1024, 50));
    EXPECT_GT(rig.count(450, 720, 574, 752, skin->textColor), 20) << "CONTINUE over the picture";

    // Fading in, the overlay darkens the whole screen, bars and all.
    winner->transitionState = VLScreen::fadingIn;
    winner->transitionTime = 0.0f;
    rig.draw(winner, {2, 3});
    for (int y : {10, 384, 760})
        EXPECT_TRUE(nearColor(rig.canvas.pixel(100, y), blendOver(0xFE000000, sky))) << y;
}

TEST_F(MenuScreensDrawingTest, WinnerWithoutItsPictureStillShowsTheTextAndTheButton)
{
    rig.provide(L"winner.png", 0, 0, std::vector<D3DCOLOR>()); // a picture that failed to load
    WinnerScreen* winner = make<WinnerScreen>();
    rig.draw(winner);
    EXPECT_TRUE(showsLine(320, 30, WinnerScreen::congratulation, skin->textColor, MenuScreenCanvas::background, 300,
                          20, 1024, 50));
    EXPECT_GT(rig.count(450, 720, 574, 752, skin->textColor), 20);
}
} // namespace

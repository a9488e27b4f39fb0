// The match screen's HUD drawn in its sprite pass and read back, with the
// game's fonts and skin colours over a GUI sheet whose badge and goal-picture
// regions carry colours of their own (its frame pieces are transparent, so
// frames draw nothing): the panels, score, names, badges, portrait, rod,
// assist, frame rate and control line at their places in a match and in free
// practice, the spin label and meter, announcements with and without their
// picture, and the pause and quit boxes.
#include "engine/audio/ZESoundSystem.h"
#include "engine/cache/ZEResourceCache.h"
#include "engine/render/ZERenderer.h"
#include "game/app/FoosballGame.h"
#include "game/match/MatchScreen.h"
#include "game/state/Profile.h"
#include "game/widgets/VLFontBig.h"
#include "game/widgets/VLFontSmall.h"
#include "game/widgets/VLSignedMeter.h"
#include "game/widgets/VLSkin.h"
#include "support/MenuScreenCanvas.h"
#include "table/ai/Opponent.h"
#include "table/control/AssistedControl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
constexpr int sheetSize = 1024;
constexpr D3DCOLOR humanBadge = 0xFFD02020;    // the sheet's piece at (1, 41)
constexpr D3DCOLOR opponentBadge = 0xFF2020D0; // the sheet's piece at (1, 18)
constexpr D3DCOLOR goalColor = 0xFF20C040;     // the goal picture at (0, 80)
constexpr D3DCOLOR portrait = 0xFFC0C020;      // the opponent's picture
constexpr D3DCOLOR black = MenuScreenCanvas::background;

void paint(std::vector<D3DCOLOR>& sheet, int left, int top, int width, int height, D3DCOLOR color)
{
    for (int y = top; y < top + height; ++y)
        for (int x = left; x < left + width; ++x)
            sheet[(size_t)y * sheetSize + x] = color;
}

class MatchHudTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(canvas.create()) << canvas.canvas.gl.failure;
        game = canvas.game;
        std::vector<D3DCOLOR> sheet((size_t)sheetSize * sheetSize, 0x00000000);
        paint(sheet, 1, 1, 2, 2, 0xFFFFFFFF);
        paint(sheet, 1, 18, 33, 22, opponentBadge);
        paint(sheet, 1, 41, 33, 22, humanBadge);
        paint(sheet, 0, 80, 315, 105, goalColor);
        canvas.menu.skin->guiTexture = canvas.provide(L"gui.png", sheetSize, sheetSize, sheet);
        canvas.provide(L"opponent0.png", 128, 128, portrait);
        // The match sounds load on OpenAL's null device.
        ASSERT_TRUE(game->soundSystem->init());
        canvas.cache->soundSystem = game->soundSystem;

        profile = new Profile("ANNA");
        game->gameState.profiles.push_back(profile);
        game->gameState.currentProfile = profile;
        screen = new MatchScreen(game->renderer, game);
        ASSERT_TRUE(screen->init());
        screen->finishLoading();
        skin = game->skin;
    }
    void TearDown() override
    {
        delete screen;
        canvas.destroy();
    }

    void enter(int level)
    {
        game->gameState.currentLevel = level;
        screen->onEnter();
    }
    // The HUD's pass, kept for the checks below.
    void draw()
    {
        canvas.draw(screen, {2});
        hud = canvas.frame();
    }
    D3DCOLOR at(int x, int y) const
    {
        const uint8_t* p = hud.data() + ((size_t)y * 1024 + x) * 4;
        return D3DCOLOR_ARGB(0xff, p[0], p[1], p[2]);
    }
    // Pixels of the text's rectangle where the HUD differs from the line
    // drawn alone at (x, y) in the small font over `under`.
    int lineDiffers(int x, int y, const std::string& text, D3DCOLOR color, D3DCOLOR under)
    {
        int width = game->smallFont->markedTextWidth(text);
        canvas.drawReference(x, y, text, color, under);
        return canvas.differences(hud, x, y, x + width, y + 16);
    }
    // Pixels of the text's rectangle (`height` pixels high) where the HUD
    // differs from the text drawn alone at (x, y) in the font over `under`:
    // 0 only when the HUD drew that text there, to the pixel.
    int textDiffers(ZEFont& font, int height, int x, int y, const std::string& text, D3DCOLOR color,
                    D3DCOLOR under)
    {
        canvas.canvas.begin(under);
        canvas.canvas.renderer->drawText(font, x, y, text, color);
        canvas.canvas.end();
        return canvas.differences(hud, x, y, x + font.textWidth(text), y + height);
    }
    // Pixels in the rectangle of the HUD near the colour.
    int count(int left, int top, int right, int bottom, D3DCOLOR color) const
    {
        int found = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                if (nearColor(at(x, y), color))
                    ++found;
        return found;
    }

    MenuScreenCanvas canvas;
    FoosballGame* game = nullptr;
    VLSkin* skin = nullptr;
    Profile* profile = nullptr;
    MatchScreen* screen = nullptr;
    std::vector<uint8_t> hud;
};

TEST_F(MatchHudTest, MatchShowsScoreBothSidesPortraitAndControls)
{
    enter(0);
    screen->simulation.goals[0] = 3;
    screen->simulation.goals[1] = 2;
    draw();

    // Score panel with the dash between the two counts.
    EXPECT_TRUE(nearColor(at(470, 56), skin->panelColor));
    EXPECT_TRUE(nearColor(at(513, 33), skin->highlightColor));
    EXPECT_GT(count(476, 17, 505, 50, skin->highlightColor), 20);
    EXPECT_GT(count(528, 17, 557, 50, skin->highlightColor), 20);
    // Both sides: panel, badge, name.
    EXPECT_TRUE(nearColor(at(170, 15), humanBadge));
    EXPECT_TRUE(nearColor(at(405, 26), skin->panelColor));
    EXPECT_TRUE(nearColor(at(624, 15), opponentBadge));
    EXPECT_TRUE(nearColor(at(860, 26), skin->panelColor));
    EXPECT_EQ(lineDiffers(200, 13, "ANNA", skin->textColor, skin->panelColor), 0);
    EXPECT_EQ(lineDiffers(654, 13, game->opponents[0]->name, skin->textColor, skin->panelColor), 0);
    // The portrait.
    EXPECT_TRUE(nearColor(at(891, 7), portrait));
    EXPECT_TRUE(nearColor(at(1018, 134), portrait));
    EXPECT_TRUE(nearColor(at(1019, 135), black));
    // Rod, assist, frame rate, control line.
    EXPECT_EQ(lineDiffers(10, 13, "ROD:", skin->textColor, skin->panelColor), 0);
    EXPECT_EQ(lineDiffers(80, 13, "AUTO", skin->highlightColor, skin->panelColor), 0);
    EXPECT_EQ(lineDiffers(80, 48, "ON", skin->highlightColor, skin->panelColor), 0);
    EXPECT_EQ(lineDiffers(10, 747, "FPS:", skin->textColor, skin->panelColor), 0);
    EXPECT_EQ(lineDiffers(145, 747,
                          "CONTROL:[MOUSE],[C],[V],[SPACE],[1],[2],[3],[4],[X],[D] PAUSE:[P] QUIT:[ESC]",
                          skin->textColor, skin->panelColor),
              0);
    // Panels end where they should.
    EXPECT_TRUE(nearColor(at(132, 28), skin->panelColor));
    EXPECT_TRUE(nearColor(at(133, 28), black));
    EXPECT_TRUE(nearColor(at(614, 762), skin->panelColor));
    EXPECT_TRUE(nearColor(at(615, 762), black));
}

// With a pad plugged in the control line names the pad's buttons in place
// of the keys, inside the same panel; unplugged, the keys' line comes back.
TEST_F(MatchHudTest, ThePadsControlLineTakesTheKeysPlaceWhileAPadIsPluggedIn)
{
    enter(0);
    const std::string padLine = "PAD:[STICKS],[RT],[LT],[LB],[RB],[A],[B],[X],[Y] PAUSE:[START] QUIT:[BACK]";
    const std::string keysLine = "CONTROL:[MOUSE],[C],[V],[SPACE],[1],[2],[3],[4],[X],[D] PAUSE:[P] QUIT:[ESC]";
    game->input->pad.connected = true;
    draw();
    EXPECT_EQ(lineDiffers(145, 747, padLine, skin->textColor, skin->panelColor), 0);
    // The line ends inside the panel: nothing of it on the panel's last
    // five columns, and the panel ends where it does with the keys' line.
    int end = 145 + game->smallFont->markedTextWidth(padLine);
    EXPECT_LE(end, 610);
    EXPECT_EQ(count(610, 741, 615, 763, skin->panelColor), 5 * 22);
    EXPECT_TRUE(nearColor(at(615, 762), black));

    game->input->pad.connected = false;
    draw();
    EXPECT_EQ(lineDiffers(145, 747, keysLine, skin->textColor, skin->panelColor), 0);
}

// The frame rate's value and both goal counts read back where they start,
// each compared with the same text drawn there alone: a place one pixel off
// shows.
TEST_F(MatchHudTest, FrameRateAndScoreStandAtTheirPixels)
{
    enter(0);
    screen->simulation.goals[0] = 3;
    screen->simulation.goals[1] = 4;
    game->renderer->fps = 87;
    draw();
    ASSERT_EQ(game->renderer->fps, 87);
    struct Case
    {
        const char* what;
        ZEFont* font;
        int height; // of the font's glyphs, pixels
        int x, y;
        const char* text;
    };
    const Case cases[] = {
        {"frame rate", game->smallFont, 16, 52, 747, "87"},
        {"human's goals", game->bigFont, 32, 476, 17, "3"},
        {"opponent's goals", game->bigFont, 32, 528, 17, "4"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(textDiffers(*c.font, c.height, c.x, c.y, c.text, skin->highlightColor, skin->panelColor), 0);
    }
}

TEST_F(MatchHudTest, FreePracticeHasNoScoreBadgeOrPortrait)
{
    enter(-1);
    draw();
    EXPECT_TRUE(nearColor(at(470, 56), black));
    EXPECT_TRUE(nearColor(at(513, 33), black));
    EXPECT_TRUE(nearColor(at(645, 8), skin->panelColor));
    EXPECT_TRUE(nearColor(at(950, 70), black));
    EXPECT_TRUE(nearColor(at(170, 15), humanBadge));
    EXPECT_EQ(lineDiffers(619, 13, "FREE PRACTICE", skin->textColor, skin->panelColor), 0);
}

TEST_F(MatchHudTest, RodSelectionIsNamed)
{
    const struct
    {
        int selection;
        const char* shown;
    } cases[] = {{0, "1"}, {3, "4"}, {-1, "AUTO"}, {-2, "ALL"}, {-3, "BACK"}};
    enter(0);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.shown);
        screen->userControl->rodSelection = c.selection;
        draw();
        EXPECT_EQ(lineDiffers(80, 13, c.shown, skin->highlightColor, skin->panelColor), 0);
    }
}

TEST_F(MatchHudTest, SpinLabelAndMeter)
{
    enter(0);
    screen->spinMeter->value = 0.5f;
    draw();
    EXPECT_TRUE(nearColor(at(141, 707), skin->panelColor));
    EXPECT_TRUE(nearColor(at(237, 727), skin->panelColor));
    EXPECT_GT(count(145, 712, 237, 726, skin->textColor), 20); // "BALL SPIN:" in white
    EXPECT_TRUE(nearColor(at(299, 715), 0xFFFFFFFF));                 // the centre line
    EXPECT_TRUE(nearColor(at(310, 715), skin->highlightColor));       // the bar, right of it
    EXPECT_TRUE(nearColor(at(290, 715), skin->panelColor));
}

TEST_F(MatchHudTest, GoalAnnouncementStandsOnItsPicture)
{
    enter(0);
    screen->announcements.push("ANNA SCORES", screen->goalPicture);
    screen->announcements.update(0.016f);
    screen->announcements.alpha = 1.0f;
    draw();
    // The 315 x 105 picture at (355, 285).
    EXPECT_TRUE(nearColor(at(355, 285), goalColor));
    EXPECT_TRUE(nearColor(at(669, 389), goalColor));
    EXPECT_FALSE(nearColor(at(354, 300), goalColor));
    EXPECT_FALSE(nearColor(at(670, 300), goalColor));
    EXPECT_FALSE(nearColor(at(500, 390), goalColor));
    // The text below it, white with its black shadow.
    EXPECT_GT(count(300, 400, 724, 440, 0xFFFFFFFF), 50);
}

// Without a picture only the text is drawn: white at (512 - half its width,
// 400) over its black shadow 2 pixels right and down.
TEST_F(MatchHudTest, DeadBallIsCentredTextWithAShadow)
{
    enter(0);
    screen->onDeadBall();
    screen->announcements.update(0.016f);
    screen->announcements.alpha = 1.0f;
    draw();

    const std::string text = "DEAD BALL";
    int half = game->bigFont->textWidth(text) / 2;
    canvas.canvas.begin(black);
    game->renderer->drawText(*game->bigFont, 514 - half, 402, text, skin->outlineColor);
    game->renderer->drawText(*game->bigFont, 512 - half, 400, text, skin->textColor);
    canvas.canvas.end();
    EXPECT_EQ(canvas.differences(hud, 512 - half - 4, 396, 512 + half + 8, 450), 0);
    EXPECT_GT(count(512 - half, 400, 512 + half, 450, 0xFFFFFFFF), 50);
}

TEST_F(MatchHudTest, HalfFadedAnnouncement)
{
    enter(0);
    screen->onDeadBall();
    screen->announcements.update(0.016f);
    screen->announcements.alpha = 0.5f;
    draw();
    // White at alpha 127 over black: mid grey, no pure white.
    EXPECT_EQ(count(300, 396, 724, 450, 0xFFFFFFFF), 0);
    EXPECT_GT(count(300, 396, 724, 450, blendOver(0x7FFFFFFF, black)), 20);
}

// The quit question asked from the pad names its A and B in the keys' Y and
// N's places; the rest of the line stays to the pixel.
TEST_F(MatchHudTest, TheQuitQuestionAskedFromThePadNamesAAndB)
{
    enter(0);
    screen->paused = true;
    screen->quitDialog = true;
    const struct
    {
        bool askedByPad;
        const char* question;
    } cases[] = {
        {true, "ARE YOU SURE YOU WANT TO QUIT? ([A]/[B])"},
        {false, "ARE YOU SURE YOU WANT TO QUIT? ([Y]/[N])"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.question);
        screen->quitAskedByPad = c.askedByPad;
        draw();
        int left = 512 - game->smallFont->textWidth(c.question) / 2;
        EXPECT_EQ(lineDiffers(left, 376, c.question, skin->textColor, skin->panelColor), 0);
    }
}

TEST_F(MatchHudTest, PausedAndQuitBoxes)
{
    enter(0);
    screen->paused = true;
    draw();
    int pausedHalf = (game->smallFont->textWidth("PAUSED") + 60) / 2;
    EXPECT_TRUE(nearColor(at(512 - pausedHalf + 1, 372), skin->panelColor));
    EXPECT_TRUE(nearColor(at(512 - pausedHalf - 2, 372), black));

    screen->quitDialog = true;
    draw();
    const std::string question = "ARE YOU SURE YOU WANT TO QUIT? ([Y]/[N])";
    int questionHalf = (game->smallFont->textWidth(question) + 60) / 2;
    EXPECT_TRUE(nearColor(at(512 - questionHalf + 1, 372), skin->panelColor));
    EXPECT_TRUE(nearColor(at(512 - pausedHalf - 2, 372), skin->panelColor));
}
} // namespace

// The player menu and the settings screen drawn and read back over a sheet
// whose icons, badges and arrows carry colours of their own: the badges of
// open and closed opponents, the selected opponent's picture, name and
// biography with its line widths, the icon on "PLAY!", the selectors' arrows
// by their values, the shadows selector that cannot move without shader
// model 3.0, and every line of text of the two screens where it stands, in its
// colour.
#include "engine/input/ZEInput.h"
#include "engine/render/ZERenderer.h"
#include "game/app/FoosballGame.h"
#include "game/screens/PlayerScreen.h"
#include "game/screens/SettingsScreen.h"
#include "game/widgets/VLFontSmall.h"
#include "game/widgets/VLList.h"
#include "game/widgets/VLSelector.h"
#include "game/widgets/VLSkin.h"
#include "support/MenuScreenCanvas.h"
#include "support/ScreenDrawingTest.h"
#include "table/ai/Opponent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
constexpr D3DCOLOR pictureBand = 0xFF203040;   // the menus' background picture, one colour
constexpr D3DCOLOR rowIconColor = 0xFF3366CC;
constexpr D3DCOLOR lockedColor = 0xFFCC2222;
constexpr D3DCOLOR availableColor = 0xFF22CC44;
constexpr D3DCOLOR portraitColor = 0xFF8844AA;
constexpr int sheetSize = 1024;

void paint(std::vector<D3DCOLOR>& texels, int left, int top, int width, int height, D3DCOLOR color)
{
    for (int y = top; y < top + height; ++y)
        for (int x = left; x < left + width; ++x)
            texels[y * sheetSize + x] = color;
}

class MenuDrawingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(screens.create()) << screens.canvas.gl.failure;
        game = screens.game;
        std::vector<D3DCOLOR> texels(sheetSize * sheetSize, 0x00000000);
        paint(texels, 1, 1, 2, 2, 0xFFFFFFFF);           // the white texel of the fills
        paint(texels, 5, 1, 8, 16, 0xFFFFFFFF);          // left arrow, tinted when drawn
        paint(texels, 15, 1, 8, 16, 0xFFFFFFFF);         // right arrow
        paint(texels, 4, 18, 27, 19, rowIconColor);
        paint(texels, 38, 1, 14, 18, lockedColor);
        paint(texels, 38, 21, 19, 18, availableColor);
        paint(texels, 0, 350, 1024, 660, pictureBand);
        game->skin->guiTexture = screens.provide(L"gui.png", sheetSize, sheetSize, texels);
        screens.provide(L"opponent1.png", 128, 128, portraitColor);
        screens.provide(L"opponent2.png", 128, 128, portraitColor);

        profile = new Profile("AB");
        game->gameState.profiles.push_back(profile);
        game->gameState.setCurrentProfile(profile);
    }
    void TearDown() override
    {
        for (VLScreen* screen : made)
            delete screen;
        screens.destroy();
    }

    template <class Screen> Screen* make()
    {
        Screen* screen = new Screen(canvas.renderer, game);
        made.push_back(screen);
        canvas.renderer->currentScreen = screen;
        screen->onEnter();
        return screen;
    }
    // Pass 2 as the renderer draws it, the screen shown.
    void draw(VLScreen* screen) { screens.draw(screen); }
    // One press and release at (x, y) through the screen's own update.
    void click(VLScreen* screen, int x, int y)
    {
        for (bool down : {false, true, false})
        {
            unsigned char keys[256] = {};
            DIMOUSESTATE mouse = {};
            mouse.rgbButtons[0] = down ? 0x80 : 0;
            canvas.renderer->cursorX = (float)x;
            canvas.renderer->cursorY = (float)y;
            game->input->updateScripted(keys, mouse);
            screen->update(0.016f);
        }
    }
    bool near(int x, int y, D3DCOLOR color) const { return nearColor(canvas.pixel(x, y), color); }

    MenuScreenCanvas screens;
    SpriteCanvas& canvas = screens.canvas;
    FoosballGame* game = nullptr;
    Profile* profile = nullptr;
    std::vector<VLScreen*> made;
};

TEST_F(MenuDrawingTest, OpponentRowsCarryTheirIconAndTheBadgeOfTheirProgress)
{
    struct Case
    {
        int bestLevel;
        int open;  // rows with the available badge
    };
    const Case cases[] = {{-1, 1}, {0, 2}, {5, 7}, {7, 8}};
    PlayerScreen* screen = make<PlayerScreen>();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.bestLevel);
        profile->bestLevel = c.bestLevel;
        screen->onEnter();
        draw(screen);
        for (int row = 0; row < 8; ++row)
        {
            int top = 200 + 29 + 22 * row; // the badge's top; the list stands at (110, 200), 220 wide
            EXPECT_TRUE(near(308 + 6, top + 9, row < c.open ? availableColor : lockedColor)) << row;
            EXPECT_TRUE(near(114 + 13, 200 + 28 + 22 * row + 9, rowIconColor)) << row;
        }
        // The available badge is wider than the locked one: column 322 tells them apart.
        EXPECT_EQ(near(322, 229 + 9, availableColor), true);
        EXPECT_FALSE(near(322, 229 + 22 * 7 + 9, lockedColor));
    }
}

TEST_F(MenuDrawingTest, SelectedOpponentShowsPictureNameBiographyAndPlayIcon)
{
    profile->bestLevel = 0;
    PlayerScreen* screen = make<PlayerScreen>();
    draw(screen);
    EXPECT_TRUE(near(850, 264, pictureBand)) << "no picture before a row is pressed";
    EXPECT_FALSE(canvas.anyInk(550, 200, 700, 216, pictureBand)) << "no name";
    EXPECT_FALSE(canvas.anyInk(370, 240, 760, 300, pictureBand)) << "no biography";
    EXPECT_FALSE(canvas.anyInk(372, 446, 372 + 20, 446 + 20, pictureBand)) << "no icon on PLAY!";

    struct Case
    {
        int row;
        D3DCOLOR icon; // on the play button
    };
    for (const Case& c : {Case{1, availableColor}, Case{2, lockedColor}})
    {
        SCOPED_TRACE(c.row);
        click(screen, 200, 200 + 27 + 22 * c.row + 11);
        draw(screen);
        // The portrait fills 128 x 128 at (786, 200), nothing beside it.
        for (int x : {786, 850, 913})
            for (int y : {200, 264, 327})
                EXPECT_TRUE(near(x, y, portraitColor)) << x << ", " << y;
        EXPECT_FALSE(near(785, 264, portraitColor));
        EXPECT_FALSE(near(850, 328 + 12, portraitColor));
        EXPECT_TRUE(canvas.anyInk(550, 200, 700, 216, pictureBand)) << "the name";
        EXPECT_TRUE(canvas.anyInk(370, 240, 760, 300, pictureBand)) << "the biography";
        // The button's icon 6 pixels in from its left edge, 8 down.
        EXPECT_TRUE(near(370 + 6 + 4, 440 + 8 + 8, c.icon));
    }

    // A press below the last row hides them again.
    click(screen, 200, 200 + 27 + 22 * 9 + 11);
    draw(screen);
    EXPECT_TRUE(near(850, 264, pictureBand));
    EXPECT_FALSE(canvas.anyInk(550, 200, 700, 216, pictureBand));
}

TEST_F(MenuDrawingTest, BiographyWrapsBesideThePictureThenUnderItThenNoMore)
{
    // The roster's records are the game's own: this one is ours to change.
    std::string bio;
    for (int i = 0; i < 400; ++i)
        bio += "WORD ";
    game->opponents[1]->bio = bio;
    PlayerScreen* screen = make<PlayerScreen>();
    profile->bestLevel = 0;
    click(screen, 200, 200 + 27 + 22 * 1 + 11);
    draw(screen);
    int lineHeight = game->smallFont->lineHeight;
    auto line = [&](int i, int left, int right) {
        int top = 240 + i * lineHeight;
        return canvas.anyInk(left, top, right, top + lineHeight, pictureBand);
    };
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_TRUE(line(i, 370, 760)) << i;
        EXPECT_FALSE(line(i, 760, 786)) << "line " << i << " stops before 390 pixels";
    }
    for (int i = 6; i < 9; ++i)
    {
        EXPECT_TRUE(line(i, 760, 900)) << "line " << i << " runs under the picture";
        EXPECT_FALSE(line(i, 910, 1024)) << "line " << i << " stops before 540 pixels";
    }
    EXPECT_TRUE(line(9, 910, 1024)) << "the tenth line has no limit";
}

TEST_F(MenuDrawingTest, SelectorArrowsShowWhereTheyCanMove)
{
    profile->soundVolume = 15;
    profile->horizontalMouseSens = 1;
    profile->rodSelection = 2;
    profile->shadows = true;
    canvas.renderer->shaderModel3 = true;
    SettingsScreen* screen = make<SettingsScreen>();
    draw(screen);
    VLSkin* skin = game->skin;
    struct Case
    {
        VLSelector* selector;
        D3DCOLOR left, right;
    };
    const Case cases[] = {
        {screen->soundVolumeSelector, skin->textColor, skin->panelColor},          // at 15
        {screen->horizontalMouseSensSelector, skin->panelColor, skin->textColor},  // at 1
        {screen->rodSelectionSelector, skin->textColor, skin->textColor},          // ALL of four
        {screen->shadowsSelector, skin->textColor, skin->panelColor},              // ON
        {screen->rotBoundariesSelector, skin->panelColor, skin->textColor},        // OFF
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.selector->name);
        VLSelector* s = c.selector;
        EXPECT_TRUE(near(s->x + 5 + 4, s->y + 7 + 8, c.left));
        EXPECT_TRUE(near(s->x + s->width - 13 + 4, s->y + 7 + 8, c.right));
    }
    // Each label ends 20 pixels left of its selector, 10 pixels below its top.
    for (VLSelector* s : {screen->shadowsSelector, screen->clickRotVelSelector})
    {
        int top = s->y + 10;
        EXPECT_TRUE(canvas.anyInk(s->x - 30, top, s->x - 20, top + 14, pictureBand)) << s->name;
        EXPECT_FALSE(canvas.anyInk(s->x - 20, top, s->x - 2, top + 14, pictureBand)) << s->name;
    }
}

TEST_F(MenuDrawingTest, WithoutShaderModel3TheShadowsSelectorCannotMove)
{
    profile->shadows = true;
    canvas.renderer->shaderModel3 = false;
    SettingsScreen* screen = make<SettingsScreen>();
    draw(screen);
    VLSelector* s = screen->shadowsSelector;
    D3DCOLOR panel = game->skin->panelColor;
    EXPECT_TRUE(near(s->x + 5 + 4, s->y + 7 + 8, panel));
    EXPECT_TRUE(near(s->x + s->width - 13 + 4, s->y + 7 + 8, panel));
    // "OFF" in the middle, as for a profile without shadows.
    EXPECT_TRUE(canvas.anyInk(s->x + 20, s->y + 9, s->x + s->width - 20, s->y + 23, pictureBand));
    EXPECT_EQ(s->caption, "OFF");
}
// Each line compared with the same line drawn alone over the menus' band:
// labels right-aligned to end at their column, values beside them.
class MenuLinesTest : public ScreenDrawingTest
{
};

TEST_F(MenuLinesTest, SummaryAndLabelsStandAtTheirColumnsInTheirColours)
{
    Profile* profile = new Profile("ANNA");
    profile->bestLevel = 2;
    profile->bestResult = 3;
    game->gameState.profiles.push_back(profile);
    game->gameState.setCurrentProfile(profile);
    game->renderer->shaderModel3 = true;
    PlayerScreen* player = make<PlayerScreen>();
    player->onEnter();
    SettingsScreen* settings = make<SettingsScreen>();
    settings->onEnter();

    const D3DCOLOR label = skin->darkGreenColor;
    const D3DCOLOR value = skin->textColor;
    struct Line
    {
        VLScreen* screen;
        std::string text;
        int x;              // left end; or, when rightEnd, where the text ends
        bool rightEnd;
        int y;
        D3DCOLOR color;
        int left, right;    // the columns that hold nothing else on the line
    };
    const Line lines[] = {
        {player, "PROFILE:", 330, true, 80, label, 0, 369},
        {player, "LEVEL:", 330, true, 110, label, 0, 369},
        {player, "BEST ACHIEVEMENT:", 330, true, 140, label, 0, 369},
        {player, "ANNA", 370, false, 80, value, 350, 1024},
        {player, std::string("4\0", 2), 370, false, 110, value, 350, 1024},
        {player, "5-3 against " + game->opponents[2]->name, 370, false, 140, value, 350, 1024},
        {settings, "PROFILE NAME:", 300, true, 130, label, 0, 319},
        {settings, "ANNA", 320, false, 130, value, 320, 1024},
        {settings, "SOUND:", 300, true, 190, label, 0, 319},
        {settings, "SOUND VOLUME:", 300, true, 235, label, 0, 319},
        {settings, "MUSIC:", 300, true, 280, label, 0, 319},
        {settings, "MUSIC VOLUME:", 300, true, 325, label, 0, 319},
        {settings, "SHADOWS:", 300, true, 415, label, 0, 319},
        {settings, "RIM:", 300, true, 505, label, 0, 319},
        {settings, "ROTATION BOUNDARIES:", 800, true, 190, label, 430, 819},
        {settings, "ROD SELECTION:", 800, true, 235, label, 430, 819},
        {settings, "ASSISTED MODE:", 800, true, 280, label, 430, 819},
        {settings, "HORIZONTAL MOUSE SENSITIVITY:", 800, true, 325, label, 430, 819},
        {settings, "VERTICAL MOUSE SENSITIVITY:", 800, true, 370, label, 430, 819},
        {settings, "CLICK ROTATION SPEED:", 800, true, 415, label, 430, 819},
        {settings, "ROD ROTATION DIRECTION:", 800, true, 460, label, 430, 819},
    };
    for (const Line& line : lines)
    {
        SCOPED_TRACE(line.text);
        rig.draw(line.screen);
        int x = line.rightEnd ? line.x - game->smallFont->textWidth(line.text) : line.x;
        EXPECT_TRUE(showsLine(x, line.y, line.text, line.color, MenuScreenCanvas::bandColor, line.left, line.y - 3,
                              line.right, line.y + 27));
    }
}
} // namespace

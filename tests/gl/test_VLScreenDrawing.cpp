// A game screen drawn in its two sprite passes and read back, over a sheet
// whose regions carry colours of their own: the menu frame's bars, strips and
// background picture, the title sliding out with the fade, the dark overlay
// over the middle band or the whole screen with the decorations above or
// under it, and the centred message box.
#include "game/app/FoosballGame.h"
#include "game/screens/VLScreen.h"
#include "game/widgets/VLFontBig.h"
#include "game/widgets/VLFontSmall.h"
#include "game/widgets/VLSkin.h"
#include "support/MenuCanvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace
{
constexpr D3DCOLOR background = 0xFF203040;
constexpr D3DCOLOR decorationColor = 0xFF11EE77; // the sheet's top-right decoration
constexpr D3DCOLOR puppetColor = 0xFFEE3311;     // the small puppet picture
constexpr int sheetSize = 1024;

// The background picture's texel at column x, row r of its region: red and
// green tell where it was cut from.
D3DCOLOR backgroundTexel(int x, int r)
{
    return 0xFF000040u | ((D3DCOLOR)(x & 0xFF) << 16) | ((D3DCOLOR)(r & 0xFF) << 8);
}

class ScreenDrawingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(menu.create()) << canvas.gl.failure;
        std::vector<D3DCOLOR> texels(sheetSize * sheetSize, 0x00000000);
        for (int y = 1; y < 3; ++y)
            for (int x = 1; x < 3; ++x)
                texels[y * sheetSize + x] = 0xFFFFFFFF;
        for (int y = 0; y < 95; ++y)
            for (int x = 490; x < 823; ++x)
                texels[y * sheetSize + x] = decorationColor;
        for (int y = 350; y < 1010; ++y)
            for (int x = 0; x < 1024; ++x)
                texels[y * sheetSize + x] = backgroundTexel(x, y - 350);
        ZETextureHandle* sheet = menu.useSheet(sheetSize, sheetSize, texels);
        ZETextureHandle* puppet = canvas.makeTexture(16, 24, std::vector<D3DCOLOR>(16 * 24, puppetColor));

        game = menu.game;
        screen = new VLScreen(canvas.renderer, game);
        screen->guiTexture = sheet;
        screen->puppetTexture = puppet;
        screen->setTitle("PLAYERS");
        canvas.renderer->currentScreen = screen;
        other = new VLScreen(canvas.renderer, game);
    }
    void TearDown() override
    {
        delete screen;
        delete other;
        menu.destroy();
    }

    void draw(int pass)
    {
        canvas.begin(background);
        screen->render(pass);
        canvas.end();
    }
    // Rightmost column in rows top..bottom (exclusive) that differs from the colour, or -1.
    int rightmostInk(int top, int bottom, D3DCOLOR around) const
    {
        for (int x = 1023; x >= 0; --x)
            for (int y = top; y < bottom; ++y)
                if (!nearColor(canvas.pixel(x, y), around))
                    return x;
        return -1;
    }

    MenuCanvas menu;
    SpriteCanvas& canvas = menu.canvas;
    FoosballGame* game = nullptr;
    VLScreen* screen = nullptr;
    VLScreen* other = nullptr;
};

TEST_F(ScreenDrawingTest, FramedScreenDrawsBarsStripsAndTheBackgroundPicture)
{
    screen->framed = true;
    screen->title.clear();
    draw(2);
    VLSkin* skin = game->skin;
    struct Case
    {
        int y;
        D3DCOLOR color;
    };
    const Case rows[] = {
        {0, skin->panelColor},   {43, skin->panelColor},  {44, skin->accentColor}, {53, skin->accentColor},
        {714, skin->accentColor}, {723, skin->accentColor}, {724, skin->panelColor}, {767, skin->panelColor},
    };
    for (const Case& r : rows)
        for (int x : {0, 511, 1023})
            EXPECT_TRUE(nearColor(canvas.pixel(x, r.y), r.color)) << x << ", " << r.y;
    // The picture's row r lands on screen row 54 + r, column for column.
    for (int y : {54, 55, 300, 713})
        for (int x : {0, 1, 255, 700, 1023})
            EXPECT_TRUE(nearColor(canvas.pixel(x, y), backgroundTexel(x, y - 54))) << x << ", " << y;
}

TEST_F(ScreenDrawingTest, UnframedScreenDrawsNoFrame)
{
    draw(2);
    EXPECT_FALSE(canvas.anyInk(0, 0, 1024, 768, background));
    draw(3);
    EXPECT_FALSE(canvas.anyInk(0, 0, 1024, 768, background)) << "shown: no overlay";
}

TEST_F(ScreenDrawingTest, TitleSlidesLeftByItsWidthTimesTheDarkness)
{
    screen->framed = true;
    EXPECT_EQ(screen->titleWidth, game->bigFont->textWidth("PLAYERS") + 6);
    D3DCOLOR panel = game->skin->panelColor;
    draw(2);
    int shownRight = rightmostInk(0, 44, panel);
    ASSERT_GT(shownRight, 6);
    EXPECT_LT(shownRight, 6 + screen->titleWidth);

    struct Case
    {
        int state;
        float time;
        float alpha;
    };
    const Case cases[] = {
        {VLScreen::fadingOut, 0.2f, 0.25f},
        {VLScreen::fadingIn, 0.6f, 0.25f},
        {VLScreen::fadingOut, 0.08f, 0.1f},
    };
    for (const Case& c : cases)
    {
        screen->transitionState = c.state;
        screen->transitionTime = c.time;
        draw(2);
        int shift = (int)((float)screen->titleWidth * screen->fadeAlpha());
        EXPECT_EQ(rightmostInk(0, 44, panel), shownRight - shift) << "alpha " << c.alpha;
    }
    // At full darkness the title has left the screen.
    screen->transitionState = VLScreen::fadingOut;
    screen->transitionTime = 0.8f;
    draw(2);
    EXPECT_EQ(rightmostInk(0, 44, panel), -1);
}

TEST_F(ScreenDrawingTest, OverlayDarkensTheBandOrTheWholeScreenWithDecorationsAboveOrUnder)
{
    const D3DCOLOR darkest = 0xFE000000;
    const D3DCOLOR half = 0x7F000000; // trunc(0.5 x 254)
    struct Case
    {
        const char* name;
        bool framed;
        VLScreen* next;  // target of the screen's last change; other is unframed
        bool nextFramed;
        int state;
        float time;
        D3DCOLOR overlay;  // 0: no overlay
        bool whole;        // the overlay covers the bars too
        bool decorations;  // decorations drawn at all
        bool decorationsDark; // drawn under the overlay
    };
    const Case cases[] = {
        {"menu after the loading screen", true, nullptr, false, VLScreen::fadingIn, 0.0f, darkest, false, true, false},
        {"menu half faded to a menu", true, (VLScreen*)1, true, VLScreen::fadingOut, 0.4f, half, false, true, false},
        {"menu back from a match", true, (VLScreen*)1, false, VLScreen::fadingIn, 0.0f, darkest, true, true, true},
        {"match screen", false, nullptr, false, VLScreen::fadingOut, 0.8f, darkest, true, false, false},
        {"menu nearly shown", true, nullptr, false, VLScreen::fadingIn, 0.7993f, 0, false, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        screen->framed = c.framed;
        other->framed = c.nextFramed;
        screen->nextScreen = c.next ? other : nullptr;
        screen->transitionState = c.state;
        screen->transitionTime = c.time;
        draw(3);
        D3DCOLOR plain = c.overlay ? blendOver(c.overlay, background) : background;
        D3DCOLOR bars = c.whole ? plain : background;
        EXPECT_TRUE(nearColor(canvas.pixel(512, 20), bars));
        EXPECT_TRUE(nearColor(canvas.pixel(512, 760), bars));
        EXPECT_TRUE(nearColor(canvas.pixel(512, 54), plain));
        EXPECT_TRUE(nearColor(canvas.pixel(512, 713), plain));
        EXPECT_TRUE(nearColor(canvas.pixel(300, 400), plain));
        // The decorations: the sheet's piece at (694, 2), the puppet at (0, 640).
        D3DCOLOR decoration = c.decorationsDark ? blendOver(c.overlay, decorationColor) : decorationColor;
        D3DCOLOR puppet = c.decorationsDark ? blendOver(c.overlay, puppetColor) : puppetColor;
        if (c.decorations)
        {
            EXPECT_TRUE(nearColor(canvas.pixel(694, 2), decoration));
            EXPECT_TRUE(nearColor(canvas.pixel(1019, 96), decoration));
            EXPECT_TRUE(nearColor(canvas.pixel(0, 640), puppet));
            EXPECT_TRUE(nearColor(canvas.pixel(15, 663), puppet));
            EXPECT_TRUE(nearColor(canvas.pixel(693, 2), bars));
            EXPECT_TRUE(nearColor(canvas.pixel(16, 650), plain));
        }
        else
        {
            EXPECT_TRUE(nearColor(canvas.pixel(694, 2), bars));
            EXPECT_TRUE(nearColor(canvas.pixel(0, 640), plain));
        }
    }
}

TEST_F(ScreenDrawingTest, MessageBoxIsCentredOnTheTextMeasuredWithItsBrackets)
{
    const std::string question = "ARE YOU SURE YOU WANT TO QUIT? ([Y]/[N])";
    VLFontSmall& font = *game->smallFont;
    int w = font.textWidth(question);
    EXPECT_EQ(w - font.markedTextWidth(question), 36) << "four brackets at 8 + 1 pixels";

    canvas.begin(background);
    screen->drawMessageBox(question);
    canvas.end();
    int boxWidth = w + 60;
    int boxLeft = 512 - boxWidth / 2;
    D3DCOLOR panel = game->skin->panelColor;
    for (int y : {370, 380, 391})
    {
        EXPECT_TRUE(nearColor(canvas.pixel(boxLeft, y), panel)) << y;
        EXPECT_TRUE(nearColor(canvas.pixel(boxLeft + boxWidth - 1, y), panel)) << y;
        EXPECT_TRUE(nearColor(canvas.pixel(boxLeft - 1, y), background)) << y;
        EXPECT_TRUE(nearColor(canvas.pixel(boxLeft + boxWidth, y), background)) << y;
    }
    EXPECT_TRUE(nearColor(canvas.pixel(512, 369), background));
    EXPECT_TRUE(nearColor(canvas.pixel(512, 392), background));

    // The text starts at 512 - w / 2 and ends 36 pixels short of the box's
    // middle-aligned end: it stands 18 pixels left of the centre.
    int textLeft = 1024, textRight = -1;
    bool highlighted = false;
    for (int y = 370; y < 392; ++y)
        for (int x = boxLeft; x < boxLeft + boxWidth; ++x)
        {
            D3DCOLOR p = canvas.pixel(x, y);
            if (nearColor(p, panel))
                continue;
            textLeft = std::min(textLeft, x);
            textRight = std::max(textRight, x);
            highlighted = highlighted || nearColor(p, game->skin->highlightColor, 40);
        }
    EXPECT_GE(textLeft, 512 - w / 2);
    EXPECT_LE(textLeft, 512 - w / 2 + 2);
    EXPECT_LE(textRight, 512 - w / 2 + w - 36);
    EXPECT_GE(textRight, 512 - w / 2 + w - 36 - 4);
    EXPECT_TRUE(highlighted) << "Y and N in the highlight colour";
}
} // namespace

// The game's widgets drawn through the renderer and read back over a sheet
// whose pieces carry colours of their own: the plates, bars and frames where
// each widget puts them, and each state's colours sampled inside them.
#include "game/app/FoosballGame.h"
#include "engine/render/ZEImage.h"
#include "game/widgets/VLButton.h"
#include "game/widgets/VLEditor.h"
#include "game/widgets/VLFontSmall.h"
#include "game/widgets/VLList.h"
#include "game/widgets/VLSelector.h"
#include "game/widgets/VLSignedMeter.h"
#include "game/widgets/VLSkin.h"
#include "game/widgets/VLSteelLabel.h"
#include "support/ActionScreen.h"
#include "support/MenuCanvas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
constexpr D3DCOLOR background = 0xFF203040;
constexpr D3DCOLOR white = 0xFFFFFFFF;
constexpr D3DCOLOR barColor = 0xFF3050E0;   // every piece of a bar
constexpr D3DCOLOR frameColor = 0xFF20E0C0; // every piece of a frame
constexpr int sheetWidth = 512;
constexpr int sheetHeight = 48;

struct Region
{
    int left, top, width, height;
    D3DCOLOR color;
};

// The pieces of the sheet the widgets are drawn from; the rest is transparent.
const Region sheetPieces[] = {
    {1, 1, 2, 2, white},           // the fills' texel
    {5, 1, 8, 16, white},          // left arrow, tinted by its colour
    {15, 1, 8, 16, white},         // right arrow
    {62, 0, 10, 40, barColor},     // bar: left cap, middle, right cap
    {72, 0, 2, 40, barColor},
    {427, 0, 12, 40, barColor},
    {445, 3, 10, 30, frameColor},  // frame: corners and edges
    {455, 3, 2, 30, frameColor},
    {460, 3, 12, 30, frameColor},
};

class WidgetDrawingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(menu.create()) << canvas.gl.failure;
        std::vector<D3DCOLOR> texels(sheetWidth * sheetHeight, 0x00000000);
        for (const Region& r : sheetPieces)
            for (int y = r.top; y < r.top + r.height; ++y)
                for (int x = r.left; x < r.left + r.width; ++x)
                    texels[y * sheetWidth + x] = r.color;
        ZETextureHandle* sheet = menu.useSheet(sheetWidth, sheetHeight, texels);
        game = menu.game;
        skin = menu.skin;
        ASSERT_NE(game->smallFont->texture->texture, nullptr) << "resources/textures/vlfontsmall.png";
        screen = new ActionScreen(game);
        screen->guiTexture = sheet;
    }
    void TearDown() override
    {
        delete screen;
        menu.destroy();
    }

    // Draws the screen's widgets as its pass 2 does.
    void draw()
    {
        canvas.begin(background);
        screen->ZEScreen::render(2);
        canvas.end();
    }
    // Whether some pixel of the rectangle (right and bottom exclusive) is near the colour.
    bool anyNear(int left, int top, int right, int bottom, D3DCOLOR color, int tolerance = 40) const
    {
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                if (nearColor(canvas.pixel(x, y), color, tolerance))
                    return true;
        return false;
    }
    // The first and last column of the row with the colour, -1 when none.
    std::pair<int, int> span(int y, int left, int right, D3DCOLOR color) const
    {
        int first = -1, last = -1;
        for (int x = left; x < right; ++x)
            if (nearColor(canvas.pixel(x, y), color))
            {
                if (first < 0)
                    first = x;
                last = x;
            }
        return {first, last};
    }

    // The first and last row of the rectangle with a pixel near the colour, -1 when none.
    std::pair<int, int> rowsWith(int left, int top, int right, int bottom, D3DCOLOR color, int tolerance = 10) const
    {
        int first = -1, last = -1;
        for (int y = top; y < bottom; ++y)
            if (anyNear(left, y, right, y + 1, color, tolerance))
            {
                if (first < 0)
                    first = y;
                last = y;
            }
        return {first, last};
    }

    MenuCanvas menu;
    SpriteCanvas& canvas = menu.canvas;
    FoosballGame* game = nullptr;
    VLSkin* skin = nullptr;
    ActionScreen* screen = nullptr;
};

TEST_F(WidgetDrawingTest, SteelLabelIsAFramedPlateWithItsCaptionInWhite)
{
    auto* label = new VLSteelLabel(screen, game->skin, game->smallFont, "BALL SPIN:");
    screen->components.push_back(label);
    int captionWidth = game->smallFont->textWidth("BALL SPIN:");
    EXPECT_EQ(label->width, captionWidth + 10);
    EXPECT_EQ(label->height, 22);
    label->x = 140;
    label->y = 706;
    label->width = 98;
    draw();

    // The plate shows between the frame's bands: x 145..233, y 711..724.
    for (int y : {711, 724})
        for (int x : {145, 233})
            EXPECT_TRUE(nearColor(canvas.pixel(x, y), skin->panelColor)) << x << ", " << y;
    EXPECT_TRUE(nearColor(canvas.pixel(137, 703), frameColor)) << "frame corner outside the plate";
    EXPECT_TRUE(nearColor(canvas.pixel(244, 735), frameColor));
    EXPECT_TRUE(nearColor(canvas.pixel(134, 700), background));
    // The caption from (145, 712), in white, and nothing of it past its width.
    EXPECT_EQ(rowsWith(145, 706, 145 + captionWidth, 728, white), std::make_pair(712, 722));
    EXPECT_FALSE(anyNear(145 + captionWidth + 1, 711, 234, 725, white, 60));
    EXPECT_FALSE(anyNear(141, 711, 145, 725, white, 60));
}

TEST_F(WidgetDrawingTest, SignedMeterBarGrowsFromTheCentreLineByTheTruncatedHalfWidth)
{
    auto* meter = new VLSignedMeter(screen, game->skin);
    screen->components.push_back(meter);
    EXPECT_EQ(meter->value, 0.0f);
    meter->x = 250;
    meter->y = 706;
    meter->width = 100;
    meter->height = 22;

    struct Case
    {
        float value;
        int first, last; // highlighted columns of the bar, -1 for none
    };
    const Case cases[] = {
        {1.0f, 301, 343},   // 43 pixels right of the line at 299..300
        {-0.5f, 278, 298},  // 21.5 truncates to 21, left of the line
        {-1.0f, 256, 298},  // 43 to the left
        {0.01f, -1, -1},    // 0.43 truncates to no bar
        {-0.02f, -1, -1},
        {0.0f, -1, -1},
        {0.05f, 301, 302},  // 2.15: two pixels
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.value);
        meter->value = c.value;
        draw();
        for (int y : {710, 718, 725})
        {
            EXPECT_EQ(span(y, 250, 350, skin->highlightColor), std::make_pair(c.first, c.last)) << y;
            EXPECT_EQ(span(y, 250, 350, white), std::make_pair(299, 300)) << "centre line, row " << y;
        }
        // The bar is 16 rows high, over the frame's bands: the frame shows
        // just above and below it.
        EXPECT_TRUE(nearColor(canvas.pixel(320, 709), frameColor));
        EXPECT_TRUE(nearColor(canvas.pixel(280, 726), frameColor));
        // The plate on both sides of the longest bars.
        EXPECT_TRUE(nearColor(canvas.pixel(255, 718), skin->panelColor));
        EXPECT_TRUE(nearColor(canvas.pixel(345, 718), skin->panelColor));
    }
}

TEST_F(WidgetDrawingTest, ListDrawsHeaderRowsSelectionPicturesAndTextColours)
{
    constexpr D3DCOLOR iconColor = 0xFFE02020;
    constexpr D3DCOLOR badgeColor = 0xFF20C020;
    ZEImage icon = {canvas.makeTexture(27, 19, std::vector<D3DCOLOR>(27 * 19, iconColor)), 0, 0, 27, 19};
    ZEImage badge = {canvas.makeTexture(14, 18, std::vector<D3DCOLOR>(14 * 18, badgeColor)), 0, 0, 14, 18};
    constexpr int lx = 110, ly = 200;

    struct Case
    {
        const char* state;
        bool showBadges;
        int selected, hovered;
    };
    const Case cases[] = {
        {"row 0 hovered, row 1 selected", true, 1, 0},
        {"selected row hovered", true, 1, 1},
        {"nothing selected, no badges", false, -1, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.state);
        for (GUIComponent* component : screen->components)
            delete component; // the screen owns its components
        screen->components.clear();
        auto* list = new VLList(screen, game->skin, game->guiSounds, "opponentslist", "OPPONENTS", game->smallFont, c.showBadges);
        list->x = lx;
        list->y = ly;
        list->items = {{"ALPHA", &icon, &badge}, {"BRAVO", &icon, &badge}, {"CHARLIE", nullptr, nullptr}};
        list->selected = c.selected;
        list->hoveredRow = c.hovered;
        screen->components.push_back(list);
        draw();

        EXPECT_TRUE(nearColor(canvas.pixel(lx + 150, ly + 10), skin->panelColor)) << "header";
        int captionRight = lx + 4 + game->smallFont->textWidth("OPPONENTS");
        EXPECT_EQ(rowsWith(lx + 4, ly, captionRight, ly + 22, white), std::make_pair(ly + 6, ly + 16)) << "caption";
        EXPECT_TRUE(nearColor(canvas.pixel(lx + 150, ly + 22), skin->accentColor));
        EXPECT_TRUE(nearColor(canvas.pixel(lx + 150, ly + 26), skin->accentColor));
        EXPECT_TRUE(nearColor(canvas.pixel(ly - 3 + lx - ly, ly - 3), frameColor)) << "frame corner";
        for (int row = 0; row < 11; ++row)
        {
            int top = ly + 27 + 22 * row;
            D3DCOLOR plain = row % 2 == 0 ? skin->rowColor : skin->altRowColor;
            D3DCOLOR fill = row == c.selected ? skin->highlightColor : plain;
            for (int y : {top, top + 11, top + 18}) // the frame's bottom band covers the last row's last lines
                EXPECT_TRUE(nearColor(canvas.pixel(lx + 150, y), fill)) << "row " << row << " at " << y;
            bool item = row < 3;
            bool hasPictures = row < 2;
            // The icon from (x + 4, row top + 1), 27 x 19 (its first column
            // under the frame's left band); none for an item without one.
            EXPECT_EQ(nearColor(canvas.pixel(lx + 5, top + 1), iconColor), hasPictures) << row;
            EXPECT_EQ(nearColor(canvas.pixel(lx + 30, top + 19), iconColor), hasPictures) << row;
            EXPECT_TRUE(nearColor(canvas.pixel(lx + 31, top + 11), fill)) << row;
            EXPECT_TRUE(nearColor(canvas.pixel(lx + 4, top + 11), frameColor)) << row;
            // The badge from (x + width - 22, row top + 2) only where badges are shown.
            EXPECT_EQ(nearColor(canvas.pixel(lx + 198, top + 2), badgeColor), hasPictures && c.showBadges) << row;
            EXPECT_EQ(nearColor(canvas.pixel(lx + 211, top + 19), badgeColor), hasPictures && c.showBadges) << row;
            // The text from (x + 38, row top + 7): highlighted only when hovered and not selected.
            bool lit = row == c.hovered && row != c.selected;
            int left = lx + 38, right = lx + 38 + game->smallFont->textWidth(list->items[item ? row : 0].text);
            if (!item)
            {
                EXPECT_FALSE(anyNear(lx + 34, top + 1, lx + 190, top + 21, white, 60)) << "empty row " << row;
                continue;
            }
            EXPECT_EQ(anyNear(left, top + 7, right, top + 19, white, 10), !lit) << "white text, row " << row;
            if (!lit)
            {
                EXPECT_EQ(rowsWith(left, top, right, top + 22, white), std::make_pair(top + 7, top + 17)) << row;
            }
            if (row != c.selected)
            {
                EXPECT_EQ(anyNear(left, top + 7, right, top + 19, skin->highlightColor, 10), lit) << row;
            }
        }
    }
}

TEST_F(WidgetDrawingTest, SelectorArrowsTakeThePanelColourAtTheirEnds)
{
    constexpr int sx = 320, sy = 405, sw = 100;
    auto* selector = new VLSelector(screen, game->skin, game->guiSounds, game->smallFont, sw, "rim");
    selector->x = sx;
    selector->y = sy;
    selector->options = {"OFF", "ON", "AUTO"};
    screen->components.push_back(selector);

    struct Case
    {
        const char* state;
        int value;
        bool leftHovered, rightHovered;
        D3DCOLOR left, right; // colour of each arrow
    };
    const D3DCOLOR panel = skin->panelColor, text = skin->textColor, lit = skin->highlightColor;
    const Case cases[] = {
        {"first option", 0, false, false, panel, text},
        {"first option, right arrow hovered", 0, false, true, panel, lit},
        {"middle option, left arrow hovered", 1, true, false, lit, text},
        {"last option", 2, false, false, text, panel},
        {"last option, stale hover on the right", 2, false, true, text, panel},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.state);
        selector->setValue(c.value);
        selector->leftHovered = c.leftHovered;
        selector->rightHovered = c.rightHovered;
        draw();
        // The arrows' 8 x 16 pictures at (x + 5, y + 7) and (x + width - 13, y + 7).
        for (int dy : {0, 8, 15})
            for (int dx : {0, 4, 7})
            {
                EXPECT_TRUE(nearColor(canvas.pixel(sx + 5 + dx, sy + 7 + dy), c.left)) << dx << ", " << dy;
                EXPECT_TRUE(nearColor(canvas.pixel(sx + sw - 13 + dx, sy + 7 + dy), c.right)) << dx << ", " << dy;
            }
        // The plates: bars of width 20 at each end, x - 2 .. x + 23 and
        // x + width - 22 .. x + width + 3, y - 2 .. y + 37.
        for (int dy : {-2, 3, 37})
        {
            for (int px : {sx - 2, sx + 4, sx + 13, sx + 23, sx + sw - 22, sx + sw - 14, sx + sw + 3})
                EXPECT_TRUE(nearColor(canvas.pixel(px, sy + dy), barColor)) << px << ", " << dy;
            EXPECT_TRUE(nearColor(canvas.pixel(sx - 3, sy + dy), background));
            EXPECT_TRUE(nearColor(canvas.pixel(sx + sw + 4, sy + dy), background));
        }
        // Between the plates: no background of its own, the caption centred in white.
        EXPECT_TRUE(nearColor(canvas.pixel(sx + 26, sy + 2), background));
        EXPECT_TRUE(nearColor(canvas.pixel(sx + sw - 25, sy + 30), background));
        int captionLeft = sx + selector->captionX;
        int captionRight = captionLeft + game->smallFont->textWidth(selector->caption);
        EXPECT_EQ(rowsWith(captionLeft, sy, captionRight, sy + 32, white), std::make_pair(sy + 9, sy + 19))
            << "capitals 11 rows high from y + 9";
        EXPECT_FALSE(anyNear(sx + 24, sy, captionLeft - 1, sy + 32, white, 60)) << "nothing left of the caption";
        EXPECT_FALSE(anyNear(captionRight + 1, sy, sx + sw - 22, sy + 32, white, 60));
    }
}

TEST_F(WidgetDrawingTest, EditorIsAnOutlinedFieldWithACaretOnlyWhenFocused)
{
    constexpr int ex = 485, ey = 300;
    auto* editor = new VLEditor(screen, game->skin, "", game->smallFont);
    editor->x = ex;
    editor->y = ey;
    screen->components.push_back(editor);

    struct Case
    {
        const char* text;
        bool focused;
    };
    const Case cases[] = {{"", false}, {"", true}, {"PLAYER 1", false}, {"PLAYER 1", true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.text) + (c.focused ? ", focused" : ""));
        editor->text = c.text;
        editor->focused = c.focused;
        draw();
        // The field, its outline just outside: black top and left, white bottom and right.
        EXPECT_TRUE(nearColor(canvas.pixel(ex + 170, ey + 1), skin->altRowColor));
        EXPECT_TRUE(nearColor(canvas.pixel(ex + 179, ey + 19), skin->altRowColor));
        for (int px : {ex - 1, ex + 90, ex + 179})
        {
            EXPECT_TRUE(nearColor(canvas.pixel(px, ey - 1), skin->outlineColor)) << px;
            EXPECT_TRUE(nearColor(canvas.pixel(px, ey + 20), skin->textColor)) << px;
        }
        EXPECT_TRUE(nearColor(canvas.pixel(ex + 180, ey - 1), skin->textColor));
        for (int py : {ey, ey + 10, ey + 19})
        {
            EXPECT_TRUE(nearColor(canvas.pixel(ex - 1, py), skin->outlineColor)) << py;
            EXPECT_TRUE(nearColor(canvas.pixel(ex + 180, py), skin->textColor)) << py;
        }
        EXPECT_TRUE(nearColor(canvas.pixel(ex - 2, ey - 2), background));
        EXPECT_TRUE(nearColor(canvas.pixel(ex + 181, ey + 21), background));
        // The text from (x + 2, y + 4); the caret 10 x 15 three pixels after it.
        int w = game->smallFont->textWidth(c.text);
        if (*c.text)
        {
            EXPECT_EQ(rowsWith(ex + 2, ey, ex + 2 + w, ey + 20, white), std::make_pair(ey + 4, ey + 14));
        }
        int caretLeft = ex + w + 3;
        EXPECT_EQ(span(ey + 9, ex, ex + 180, skin->highlightColor),
                  c.focused ? std::make_pair(caretLeft, caretLeft + 9) : std::make_pair(-1, -1));
        if (c.focused)
        {
            EXPECT_EQ(rowsWith(caretLeft, ey, caretLeft + 10, ey + 20, skin->highlightColor, 1),
                      std::make_pair(ey + 2, ey + 16));
        }
    }
}

TEST_F(WidgetDrawingTest, ButtonCaptionTakesItsStatesColourOnTheBar)
{
    constexpr int bx = 400, by = 500, bw = 150;
    constexpr D3DCOLOR iconColor = 0xFFE02020;
    ZEImage icon = {canvas.makeTexture(14, 18, std::vector<D3DCOLOR>(14 * 18, iconColor)), 0, 0, 14, 18};
    VLButton* button = screen->addButton("play", "PLAY", bx, by, bw);

    struct Case
    {
        const char* state;
        bool enabled, hovered, withIcon;
        D3DCOLOR caption;
    };
    const Case cases[] = {
        {"enabled", true, false, false, skin->textColor},
        {"hovered", true, true, false, skin->highlightColor},
        {"disabled", false, false, true, skin->panelColor},
        {"disabled under the cursor", false, true, false, skin->panelColor},
        {"hovered with an icon", true, true, true, skin->highlightColor},
    };
    int left = bx + button->captionX, right = left + game->smallFont->textWidth("PLAY");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.state);
        button->enabled = c.enabled;
        button->hovered = c.hovered;
        button->icon = c.withIcon ? &icon : nullptr;
        draw();
        // The bar from (x - 2, y - 2) to (x + width + 3, y + 37).
        for (int px : {bx - 2, bx + 8, bx + 100, bx + bw + 3})
            for (int py : {by - 2, by + 37})
                EXPECT_TRUE(nearColor(canvas.pixel(px, py), barColor)) << px << ", " << py;
        EXPECT_TRUE(nearColor(canvas.pixel(bx - 3, by + 10), background));
        EXPECT_TRUE(nearColor(canvas.pixel(bx + bw + 4, by + 10), background));
        // The caption from (x + captionX, y + 11) in the state's colour only.
        EXPECT_EQ(rowsWith(left, by, right, by + 32, c.caption), std::make_pair(by + 11, by + 21));
        for (D3DCOLOR other : {skin->textColor, skin->highlightColor, skin->panelColor})
            if (other != c.caption)
            {
                EXPECT_FALSE(anyNear(left, by, right, by + 32, other, 10)) << std::hex << other;
            }
        // The icon at (x + 6, y + 8).
        EXPECT_EQ(nearColor(canvas.pixel(bx + 6, by + 8), iconColor), c.withIcon);
        EXPECT_EQ(nearColor(canvas.pixel(bx + 19, by + 25), iconColor), c.withIcon);
        EXPECT_TRUE(nearColor(canvas.pixel(bx + 20, by + 25), barColor));
    }
}
} // namespace

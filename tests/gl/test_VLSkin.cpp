// The skin's shapes drawn through the renderer and read back: every piece of
// the bar and the frame cut from its region of the sheet and placed where the
// skin's geometry says, outlines with their corner colours, fills in the
// skin's colours with their alpha, all over a sheet whose regions each carry
// a colour of their own.
#include "game/widgets/VLSkin.h"
#include "support/SpriteCanvas.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

namespace
{
constexpr D3DCOLOR background = 0xFF102030;
constexpr int sheetWidth = 512;
constexpr int sheetHeight = 48;

struct Piece
{
    const char* name;
    int left, top, width, height; // region of the sheet
    D3DCOLOR color;               // what the test paints it with
};

// Regions of the sheet that the bar and the frame are cut from.
const Piece pieces[] = {
    {"white texel", 1, 1, 2, 2, 0xFFFFFFFF},
    {"bar left cap", 62, 0, 10, 40, 0xFFFF0000},
    {"bar middle", 72, 0, 2, 40, 0xFF00FF00},
    {"bar right cap", 427, 0, 12, 40, 0xFF0000FF},
    {"frame top-left", 445, 3, 10, 10, 0xFFFFFF00},
    {"frame top", 455, 3, 2, 10, 0xFF00FFFF},
    {"frame top-right", 460, 3, 12, 10, 0xFFFF00FF},
    {"frame left", 445, 13, 10, 2, 0xFF808000},
    {"frame right", 460, 13, 12, 2, 0xFF008080},
    {"frame bottom-left", 445, 21, 10, 12, 0xFF800080},
    {"frame bottom", 455, 21, 2, 12, 0xFFC06000},
    {"frame bottom-right", 460, 21, 12, 12, 0xFF0060C0},
};

D3DCOLOR pieceColor(const std::string& name)
{
    for (const Piece& p : pieces)
        if (name == p.name)
            return p.color;
    return 0;
}

class SkinTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(canvas.create()) << canvas.gl.failure;
        // Everything outside the regions is transparent, so a piece cut
        // from the wrong place shows as background or as another's colour.
        std::vector<D3DCOLOR> texels(sheetWidth * sheetHeight, 0x00000000);
        for (const Piece& p : pieces)
            for (int y = p.top; y < p.top + p.height; ++y)
                for (int x = p.left; x < p.left + p.width; ++x)
                    texels[y * sheetWidth + x] = p.color;
        skin = new VLSkin(canvas.renderer);
        skin->guiTexture = canvas.makeTexture(sheetWidth, sheetHeight, texels);
        ASSERT_NE(skin->guiTexture->texture, nullptr);
    }
    void TearDown() override
    {
        delete skin;
        canvas.destroy();
    }

    // Every pixel of the rectangle (right and bottom exclusive) has the colour.
    ::testing::AssertionResult filled(int left, int top, int right, int bottom, D3DCOLOR color)
    {
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                if (!nearColor(canvas.pixel(x, y), color))
                    return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << std::hex
                                                         << canvas.pixel(x, y) << ", not " << color;
        return ::testing::AssertionSuccess();
    }

    SpriteCanvas canvas;
    VLSkin* skin = nullptr;
};

TEST_F(SkinTest, HoldsTheNineInterfaceColours)
{
    VLSkin fresh(canvas.renderer);
    EXPECT_EQ(fresh.panelColor, 0xFF6C644Cu);
    EXPECT_EQ(fresh.rowColor, 0xFFAFA08Du);
    EXPECT_EQ(fresh.textColor, 0xFFFFFFFFu);
    EXPECT_EQ(fresh.highlightColor, 0xFFFBAB18u);
    EXPECT_EQ(fresh.accentColor, 0xFFBAD232u);
    EXPECT_EQ(fresh.darkGreenColor, 0xFF084000u);
    EXPECT_EQ(fresh.darkRedColor, 0xFF400800u);
    EXPECT_EQ(fresh.outlineColor, 0xFF000000u);
    EXPECT_EQ(fresh.altRowColor, 0xFF9D8B73u);
    EXPECT_EQ(fresh.renderer, canvas.renderer);
}

TEST_F(SkinTest, BarOfAFortyPixelWidgetHasA24PixelMiddleAndSpans46Pixels)
{
    canvas.begin(background);
    skin->drawBar(100, 200, 40);
    canvas.end();

    struct Case
    {
        const char* piece;
        int left, top, right, bottom;
    };
    const Case cases[] = {
        {"bar left cap", 98, 198, 108, 238},   // (x - 2, y - 2), 10 x 40
        {"bar middle", 108, 198, 132, 238},    // (x + 8, y - 2), width - 16 = 24 wide
        {"bar right cap", 132, 198, 144, 238}, // (x + width - 8, y - 2), 12 x 40
    };
    for (const Case& c : cases)
        EXPECT_TRUE(filled(c.left, c.top, c.right, c.bottom, pieceColor(c.piece))) << c.piece;
    // Nothing outside x 98..143 and y 198..237.
    EXPECT_TRUE(filled(97, 196, 98, 240, background));
    EXPECT_TRUE(filled(144, 196, 145, 240, background));
    EXPECT_TRUE(filled(96, 197, 146, 198, background));
    EXPECT_TRUE(filled(96, 238, 146, 239, background));
}

TEST_F(SkinTest, FrameAroundARectangleCoversFiveToEightPixelsBeyondIt)
{
    canvas.begin(background);
    skin->drawFrame(100, 100, 200, 50);
    canvas.end();

    struct Case
    {
        const char* piece;
        int left, top, right, bottom;
    };
    const Case cases[] = {
        {"frame top-left", 95, 95, 105, 105},
        {"frame top", 105, 95, 296, 105},
        {"frame top-right", 296, 95, 308, 105},
        {"frame left", 95, 105, 105, 147},
        {"frame right", 296, 105, 308, 147},
        {"frame bottom-left", 95, 147, 105, 159},
        {"frame bottom", 105, 147, 296, 159},
        {"frame bottom-right", 296, 147, 308, 159},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(filled(c.left, c.top, c.right, c.bottom, pieceColor(c.piece))) << c.piece;
    // The frame covers x 95 to 307 and y 95 to 158 and nothing more.
    EXPECT_TRUE(filled(94, 94, 95, 160, background));
    EXPECT_TRUE(filled(308, 94, 309, 160, background));
    EXPECT_TRUE(filled(94, 94, 309, 95, background));
    EXPECT_TRUE(filled(94, 159, 309, 160, background));
    // Inside the frame's band the rectangle itself is left alone.
    EXPECT_TRUE(filled(105, 105, 296, 147, background));
}

TEST_F(SkinTest, OutlineLiesJustOutsideWithBottomAndRightDrawnLast)
{
    constexpr D3DCOLOR first = 0xFFFF0000;
    constexpr D3DCOLOR second = 0xFF0000FF;
    canvas.begin(background);
    skin->drawRect(10, 10, 5, 5, first, second);
    canvas.end();

    struct Case
    {
        const char* edge;
        int left, top, right, bottom;
        D3DCOLOR color;
    };
    const Case cases[] = {
        {"top", 9, 9, 15, 10, first},       // x 9..14 at y 9; x 15 belongs to the right edge
        {"left", 9, 10, 10, 15, first},     // y 10..14 at x 9
        {"bottom", 9, 15, 16, 16, second},  // x 9..15 at y 15
        {"right", 15, 9, 16, 15, second},   // y 9..14 at x 15
        {"inside", 10, 10, 15, 15, background},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(filled(c.left, c.top, c.right, c.bottom, c.color)) << c.edge;
    EXPECT_TRUE(filled(8, 8, 17, 9, background));
    EXPECT_TRUE(filled(8, 16, 17, 17, background));
    EXPECT_TRUE(filled(8, 8, 9, 17, background));
    EXPECT_TRUE(filled(16, 8, 17, 17, background));
}

TEST_F(SkinTest, FillIsThePlainColourWithItsAlpha)
{
    struct Case
    {
        D3DCOLOR color;
    };
    const Case cases[] = {{0xFF6C644C}, {0xFFBAD232}, {0x80000000}, {0xFE000000}, {0x40FBAB18}};
    canvas.begin(background);
    for (size_t i = 0; i < std::size(cases); ++i)
        skin->fill(20 + 40 * (int)i, 300, 30, 20, cases[i].color);
    canvas.end();
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        int left = 20 + 40 * (int)i;
        EXPECT_TRUE(filled(left, 300, left + 30, 320, blendOver(cases[i].color, background)))
            << std::hex << cases[i].color;
        EXPECT_TRUE(filled(left + 30, 300, left + 40, 320, background));
    }
}

TEST_F(SkinTest, SheetThatDidNotLoadDrawsNothing)
{
    ZETextureHandle empty;
    skin->guiTexture = &empty;
    canvas.begin(background);
    skin->fill(0, 0, 1024, 768, 0xFFFFFFFF);
    skin->drawBar(100, 100, 200);
    skin->drawFrame(100, 300, 200, 50);
    canvas.end();
    EXPECT_FALSE(canvas.anyInk(0, 0, 1024, 768, background));
}
} // namespace

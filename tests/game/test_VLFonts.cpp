// The game's two fonts: their metrics and glyph tables as the text layouts of
// the screens rely on them (no picture needed: widths come from the tables).
#include "game/widgets/VLFontBig.h"
#include "game/widgets/VLFontSmall.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
TEST(VLFontsTest, TextWidthsComeFromTheGlyphTables)
{
    VLFontSmall small(nullptr);
    VLFontBig big(nullptr);
    struct Case
    {
        ZEFont* font;
        std::string text;
        int width;
    } cases[] = {
        {&small, "AB", 10 + 1 + 9},
        {&small, " ", 8},
        {&small, "I", 3},
        {&small, "VERSION 1.0", 10 + 8 + 9 + 9 + 3 + 9 + 9 + 8 + 8 + 6 + 8 + 10},
        {&big, "10", 25 + 3 + 25},
        {&big, "5 - 3", 26 + 3 + 24 + 3 + 24 + 3 + 24 + 3 + 25}, // "-" has no big glyph
        {&big, "WINS", 41 + 3 + 7 + 3 + 24 + 3 + 26},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.font->textWidth(c.text), c.width) << '"' << c.text << '"';
    EXPECT_EQ(small.lineHeight, 20);
}

TEST(VLFontsTest, GlyphsSitOnTheBaselineByTheirOffsets)
{
    VLFontSmall small(nullptr);
    VLFontBig big(nullptr);
    struct Case
    {
        ZEFont* font;
        char c;
        ZEGlyph glyph;
    } cases[] = {
        {&small, 'a', {109, 36, 7, 8, 3}},  // drawn 3 pixels lower than the line's y
        {&small, '.', {116, 40, 6, 4, 8}},
        {&small, '\'', {8, 50, 4, 5, 0}},   // the comma's picture, set high
        {&small, ',', {8, 50, 4, 5, 8}},
        {&small, 'Q', {5, 0, 9, 13, 0}},
        {&big, 'Q', {13, 0, 27, 38, 0}},
        {&big, 'a', {109, 36, 7, 8, 3}},    // the small font's rectangle, on the big picture
        {&big, 'z', {16, 36, 6, 8, 3}},
        {&big, '?', {0, 0, 0, 0, 0}},       // beyond the big font's 62 glyphs
    };
    for (const Case& c : cases)
    {
        ZEGlyph g = c.font->glyph(c.c);
        EXPECT_EQ(g.left, c.glyph.left) << c.c;
        EXPECT_EQ(g.top, c.glyph.top) << c.c;
        EXPECT_EQ(g.width, c.glyph.width) << c.c;
        EXPECT_EQ(g.height, c.glyph.height) << c.c;
        EXPECT_EQ(g.yOffset, c.glyph.yOffset) << c.c;
    }
    EXPECT_EQ(small.glyphs.size(), 72u);
    EXPECT_EQ(big.glyphs.size(), 62u);
}
} // namespace

// The fonts' character map and their width rules: blanks of the space width
// for characters without a glyph (bytes from 128 up among them), spacing
// between characters but not after the last, brackets that take no room in
// marked text.
#include "engine/gui/BasicFont.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// A font whose every glyph is as wide as its index plus one, on a table that
// stops after "z", as the big font's does.
class CountingFont : public BasicFont
{
public:
    CountingFont()
    {
        spacing = 2;
        spaceWidth = 7;
        for (int i = 0; i < 62; ++i)
            glyphs.push_back({i, 0, i + 1, 10, 0});
    }
};

TEST(BasicFontTest, CharacterMapGivesEachCharacterItsIndex)
{
    struct Case
    {
        char c;
        int index;
    } cases[] = {
        {'0', 0},   {'9', 9},   {'A', 10},  {'Z', 35},  {'a', 36},  {'z', 61},  {'.', 62},
        {':', 63},  {'-', 64},  {',', 65},  {'!', 66},  {'/', 67},  {')', 68},  {'(', 69},
        {'?', 70},  {'\'', 71}, {' ', -1},  {'|', -1},  {'[', -1},  {']', -1},  {'"', -1},
        {'\0', -1}, {'\n', -1}, {(char)0x80, -1}, {(char)0xC9, -1}, {(char)0xFF, -1},
    };
    BasicFont font;
    for (const Case& c : cases)
        EXPECT_EQ(font.glyphIndex(c.c), c.index) << "byte " << (int)(unsigned char)c.c;
}

TEST(BasicFontTest, CharactersWithoutAGlyphAreZeroGlyphs)
{
    CountingFont font;
    ZEGlyph b = font.glyph('B');
    EXPECT_EQ(b.left, 11);
    EXPECT_EQ(b.width, 12);
    for (char c : {' ', '|', '.', '\'', (char)0xE9})
    {
        ZEGlyph g = font.glyph(c);
        EXPECT_EQ(g.left + g.top + g.width + g.height + g.yOffset, 0) << "byte " << (int)(unsigned char)c;
    }
}

TEST(BasicFontTest, WidthsCountSpacingBetweenCharactersAndBracketsOnlyInPlainText)
{
    // Glyph widths: "A" 11, "B" 12; blanks 7; spacing 2.
    struct Case
    {
        std::string text;
        int textWidth;
        int markedTextWidth;
    } cases[] = {
        {"", 0, 0},
        {"A", 11, 11},
        {"AB", 11 + 2 + 12, 11 + 2 + 12},
        {"A B", 11 + 2 + 7 + 2 + 12, 11 + 2 + 7 + 2 + 12},
        {" ", 7, 7},
        {"A.", 11 + 2 + 7, 11 + 2 + 7},  // punctuation lies beyond this table
        {"[AB]", 7 + 2 + 11 + 2 + 12 + 2 + 7, 11 + 2 + 12 + 2}, // a closing "]" keeps the spacing before it
        {"[A]B", 7 + 2 + 11 + 2 + 7 + 2 + 12, 11 + 2 + 12},
        {"A[B", 11 + 2 + 7 + 2 + 12, 11 + 2 + 12},
        {"[]", 7 + 2 + 7, 0},
        {std::string(1, (char)0xC9), 7, 7},
    };
    CountingFont font;
    for (const Case& c : cases)
    {
        EXPECT_EQ(font.textWidth(c.text), c.textWidth) << '"' << c.text << '"';
        EXPECT_EQ(font.markedTextWidth(c.text), c.markedTextWidth) << '"' << c.text << '"';
    }
}
} // namespace

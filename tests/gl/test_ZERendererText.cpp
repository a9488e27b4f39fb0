// Text through the renderer with the game's two fonts over the data tree's
// font pictures, read back: bracketed words in the highlight colour without
// their brackets, wrapped text that breaks where the line widths say and
// keeps "|" lines empty, glyph rectangles that hold their pictures, and a
// picture of both fonts for a person to look at in the build folder.
#include "game/widgets/VLFontBig.h"
#include "game/widgets/VLFontSmall.h"
#include "support/PictureFiles.h"
#include "support/SpriteCanvas.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
constexpr D3DCOLOR background = 0xFF6C644C; // the panels' colour
constexpr D3DCOLOR textColor = 0xFFFFFFFF;
constexpr D3DCOLOR highlightColor = 0xFFFBAB18;

class TextTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(canvas.create()) << canvas.gl.failure;
        small = new VLFontSmall(canvas.resources());
        big = new VLFontBig(canvas.resources());
        ASSERT_NE(small->texture->texture, nullptr) << "resources/textures/vlfontsmall.png";
        ASSERT_NE(big->texture->texture, nullptr) << "resources/textures/vlfontbig.png";
    }
    void TearDown() override
    {
        delete small;
        delete big;
        canvas.destroy();
    }

    // The frame's pixels in the rows from top to bottom (exclusive).
    std::vector<D3DCOLOR> rows(int top, int bottom) const
    {
        std::vector<D3DCOLOR> out;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < 1024; ++x)
                out.push_back(canvas.pixel(x, y));
        return out;
    }

    SpriteCanvas canvas;
    VLFontSmall* small = nullptr;
    VLFontBig* big = nullptr;
};

TEST_F(TextTest, BracketedWordsAreHighlightedAndTheirBracketsNotDrawn)
{
    struct Piece
    {
        std::string text;
        bool highlighted;
    };
    struct Case
    {
        bool bigFont;
        std::string marked;
        std::vector<Piece> pieces; // what the marked text must look like, drawn one after the other
    } cases[] = {
        {false, "[ROD CONTROL]", {{"ROD CONTROL", true}}},
        {false, "In [Vorlan] you can", {{"In ", false}, {"Vorlan", true}, {" you can", false}}},
        {false, "-[SPACE]: 'AUTO' rod", {{"-", false}, {"SPACE", true}, {": 'AUTO' rod", false}}},
        {false, "[[X]]Y", {{"X", true}, {"Y", false}}},      // brackets do not nest
        {false, "A]B[C", {{"AB", false}, {"C", true}}},      // a lone "]" keeps the normal colour
        {true, "BOB [5] - 3", {{"BOB ", false}, {"5", true}, {" - 3", false}}},
    };
    const int x = 40, y = 100;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.marked);
        ZEFont& font = c.bigFont ? (ZEFont&)*big : (ZEFont&)*small;
        canvas.begin(background);
        canvas.renderer->drawMarkedText(font, x, y, c.marked, textColor, highlightColor);
        canvas.end();
        std::vector<D3DCOLOR> marked = rows(y - 5, y + 45);
        bool highlightShown = false;
        for (D3DCOLOR p : marked)
            highlightShown = highlightShown || p == highlightColor;
        EXPECT_TRUE(highlightShown);

        canvas.begin(background);
        int pen = x;
        for (const Piece& piece : c.pieces)
        {
            canvas.renderer->drawText(font, pen, y, piece.text, piece.highlighted ? highlightColor : textColor);
            pen += font.textWidth(piece.text) + font.spacing;
        }
        canvas.end();
        EXPECT_TRUE(marked == rows(y - 5, y + 45)) << "drawn otherwise than its pieces";
    }
}

TEST_F(TextTest, WrappedTextBreaksWhereTheWidthsSay)
{
    // Small font: "AB" is 10 + 1 + 9 = 20 wide; each word adds its width and
    // the spacing 1 to the running width, and a word that stays on its line
    // the space width 8 as well. "AB AB AB" runs 21, 29, 50, 58, 79.
    struct Case
    {
        const char* name;
        std::string text;
        std::vector<int> lineWidths;
        std::vector<std::string> lines; // what each line shows, marked
    } cases[] = {
        {"all on one line", "AB AB AB", {80}, {"AB AB AB"}},
        {"reaching the limit exactly wraps", "AB AB AB", {50}, {"AB", "AB AB"}},
        {"one pixel more keeps the word", "AB AB AB", {51, 51}, {"AB AB", "AB"}},
        {"lines past the list never wrap", "AB AB AB AB AB", {22}, {"AB", "AB AB AB AB"}},
        {"a first word too wide leaves line 0 empty", "WIDE WORD", {10}, {"", "WIDE WORD"}},
        {"a word too wide for any line stays whole", "A WIDEWIDEWIDE B", {30, 30, 30}, {"A", "WIDEWIDEWIDE", "B"}},
        {"the bar line stays empty", "[INTRODUCTION]\n|\nIn [Vorlan] you", {964, 964, 964},
         {"[INTRODUCTION]", "", "In [Vorlan] you"}},
        {"line breaks start lines, once per run", "ONE\n\nTWO\n THREE", {}, {"ONE", "TWO", "THREE"}},
        {"a highlight does not carry to the next line", "[AB AB] AB", {50}, {"[AB", "AB] AB"}},
        {"only whitespace draws nothing", " \n\t ", {964}, {}},
    };
    const int x = 30, y = 95, lineHeight = small->lineHeight;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        canvas.begin(background);
        canvas.renderer->drawWrappedText(c.text, *small, x, y, textColor, highlightColor, c.lineWidths);
        canvas.end();
        std::vector<D3DCOLOR> wrapped = rows(0, 768);
        for (size_t line = 0; line < 4; ++line)
        {
            bool inked = canvas.anyInk(0, y + (int)line * lineHeight, 1024, y + (int)(line + 1) * lineHeight,
                                       background);
            bool wanted = line < c.lines.size() && !c.lines[line].empty();
            EXPECT_EQ(inked, wanted) << "line " << line;
        }

        canvas.begin(background);
        for (size_t line = 0; line < c.lines.size(); ++line)
            canvas.renderer->drawMarkedText(*small, x, y + (int)line * lineHeight, c.lines[line], textColor,
                                            highlightColor);
        canvas.end();
        EXPECT_TRUE(wrapped == rows(0, 768)) << "the lines differ from the expected ones";
    }
}

// Each glyph of the tables must find its picture inside its rectangle of the
// font picture; the big font's small letters are not written by the game and
// are left out. A failure here is the picture's (or the table's), not the
// drawing's.
TEST_F(TextTest, EveryGlyphRectangleHoldsInkOfItsFontPicture)
{
    struct Font
    {
        const char* file;
        ZEFont* font;
        const char* characters;
    } fonts[] = {
        {"vlfontsmall.png", small, "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz.:-,!/)(?'"},
        {"vlfontbig.png", big, "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
    };
    for (const Font& f : fonts)
    {
        SCOPED_TRACE(f.file);
        IDirect3DTexture9* texture = f.font->texture->texture;
        D3DSURFACE_DESC desc;
        texture->GetLevelDesc(0, &desc);
        D3DLOCKED_RECT locked;
        ASSERT_EQ(texture->LockRect(0, &locked, nullptr, D3DLOCK_READONLY), D3D_OK);
        for (const char* c = f.characters; *c; ++c)
        {
            ZEGlyph g = f.font->glyph(*c);
            ASSERT_GT(g.width, 0) << *c;
            EXPECT_LE(g.left + g.width, (int)desc.Width) << *c;
            EXPECT_LE(g.top + g.height, (int)desc.Height) << *c;
            int inked = 0;
            for (int y = g.top; y < g.top + g.height && y < (int)desc.Height; ++y)
                for (int x = g.left; x < g.left + g.width && x < (int)desc.Width; ++x)
                    inked += ((uint8_t*)locked.pBits)[(size_t)y * locked.Pitch + x * 4 + 3] > 0x80;
            EXPECT_GE(inked, 2) << "glyph '" << *c << "' has no picture in its rectangle";
        }
        texture->UnlockRect(0);
    }
}

// The help page's first paragraph in both fonts, written to the build folder
// as "font_picture.png" for a person to judge: on top the small font as the
// help screen draws it, below the big font in capitals (the only letters the
// game writes with it; its table has no punctuation, which shows as blanks).
// Each is one frame of its own, so the picture is two screens high.
TEST_F(TextTest, PictureOfBothFontsGoesToTheBuildFolder)
{
    const std::string paragraph =
        "[INTRODUCTION]\n|\nIn [Vorlan] you can create your profile and then you can play against 8 different "
        "A.I.-controlled opponents. At the beginning you can only choose the first opponent [Bob] to play against, "
        "but after you first beat him, the second opponent [Robert] will also be available to you. This way you can "
        "play against stronger and stronger opponents (while you can anytime go back to play against the weaker "
        "ones). [Free Practice] is always available if you want to practice without an opponent bothering you.:)";
    std::string capitals = paragraph;
    for (char& c : capitals)
        c = (char)std::toupper((unsigned char)c);
    const std::vector<int> helpLineWidths(30, 964);

    std::vector<uint32_t> rgba;
    auto keepFrame = [&]() {
        for (int y = 0; y < 768; ++y)
            for (int x = 0; x < 1024; ++x)
                rgba.push_back((canvas.pixel(x, y) << 8) | 0xFF);
    };
    canvas.begin(background);
    canvas.renderer->drawWrappedText(paragraph, *small, 30, 95, textColor, highlightColor, helpLineWidths);
    canvas.end();
    EXPECT_TRUE(canvas.anyInk(30, 95, 994, 115, background));
    keepFrame();
    canvas.begin(background);
    canvas.renderer->drawWrappedText(capitals, *big, 30, 40, textColor, highlightColor, helpLineWidths);
    canvas.end();
    EXPECT_TRUE(canvas.anyInk(30, 40, 994, 80, background));
    keepFrame();

    const char* buildDir = std::getenv("VORLAN_BUILD_DIR");
    std::string path = std::string(buildDir ? buildDir : ".") + "/font_picture.png";
    EXPECT_TRUE(writePng(path, 1024, 2 * 768, rgba)) << path;
}
} // namespace

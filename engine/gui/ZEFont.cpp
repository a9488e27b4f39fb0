/*
 * Looks characters up through the derived font's glyphIndex and measures text from the glyph
 * widths, using spaceWidth wherever a glyph has width 0.
 */
#include "engine/gui/ZEFont.h"

ZEGlyph ZEFont::glyph(char c) const
{
    int i = glyphIndex(c);
    // A table shorter than the character map gives the zero glyph.
    if (i < 0 || i >= (int)glyphs.size())
        return ZEGlyph();
    return glyphs[i];
}

int ZEFont::textWidth(const std::string& text) const
{
    int width = 0;
    for (size_t i = 0; i < text.size(); ++i)
    {
        ZEGlyph g = glyph(text[i]);
        width += g.width != 0 ? g.width : spaceWidth;
        // Example: glyph widths 5 and 6 with spacing 1 give 5 + 1 + 6 = 12.
        if (i + 1 < text.size())
            width += spacing;
    }
    return width;
}

int ZEFont::markedTextWidth(const std::string& text) const
{
    int width = 0;
    for (size_t i = 0; i < text.size(); ++i)
    {
        char c = text[i];
        if (c == '[' || c == ']')
            continue;
        ZEGlyph g = glyph(c);
        width += g.width != 0 ? g.width : spaceWidth;
        if (i + 1 < text.size())
            width += spacing;
    }
    return width;
}

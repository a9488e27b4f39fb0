// ZEFont: the base of every bitmap font: a texture of glyph pictures, a glyph
// table looked up through the font's character map, and the metrics that
// text layout needs. The renderer draws text with it (ZERenderer::drawText and
// its kin); screens and widgets measure texts with textWidth to centre and
// right-align them. Fonts are made by the application at start-up and live
// for the whole run.
#pragma once

#include "engine/gui/ZEGlyph.h"

#include <string>
#include <vector>

struct ZETextureHandle;

class ZEFont
{
public:
    ZETextureHandle* texture = nullptr; // the font picture, from the resource cache
    int spacing = 0;                    // pixels added after each character
    int spaceWidth = 0;                 // advance of a character whose glyph has width 0, pixels
    int lineHeight = 0;                 // distance between the lines of a wrapped text, pixels
    std::vector<ZEGlyph> glyphs;        // indexed by the character map

    ZEFont() = default;
    ZEFont(const ZEFont&) = delete;
    ZEFont& operator=(const ZEFont&) = delete;
    virtual ~ZEFont() = default;

    // The glyph table index of the character, or -1 when it has none.
    virtual int glyphIndex(char c) const = 0;

    // The character's glyph; the zero glyph (all 0) for a character outside
    // the map or beyond the end of the table.
    ZEGlyph glyph(char c) const;
    // Width of the text on one line: each character's glyph width (the space
    // width for a zero glyph), plus spacing between characters but not after
    // the last. Brackets count as ordinary (blank) characters. 0 when empty.
    int textWidth(const std::string& text) const;
    // As textWidth with "[" and "]" taking no room at all; spacing is still
    // left out only after the character at the text's last position, so a
    // text ending in "]" keeps the spacing after its last visible character.
    int markedTextWidth(const std::string& text) const;
};

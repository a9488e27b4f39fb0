// ZEGlyph: one character's picture in a font texture, a plain record filled by
// the font's constructor and kept in its glyph table for the whole run.
#pragma once

struct ZEGlyph
{
    int left = 0;    // source rectangle in the font texture, pixels
    int top = 0;
    int width = 0;   // 0: the zero glyph, which draws nothing
    int height = 0;
    int yOffset = 0; // added to the line's y, so glyphs of different heights share a baseline
};

// BasicFont: a bitmap font with the game's fixed character map of 72
// characters: "0"-"9" at 0-9, "A"-"Z" at 10-35, "a"-"z" at 36-61, then
// "." ":" "-" "," "!" "/" ")" "(" "?" "'" at 62-71. Every other character
// (the space, "|", the brackets, every byte from 128 up) has no glyph and
// draws as a blank of the space width. The game's two fonts derive from it and
// fill the glyph table in this order.
#pragma once

#include "engine/gui/ZEFont.h"

class BasicFont : public ZEFont
{
public:
    int glyphIndex(char c) const override;
};

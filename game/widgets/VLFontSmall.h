// VLFontSmall: the game's small bitmap font over "vlfontsmall.png", for
// captions, labels, the help pages, biographies and most other texts; the
// only font that wrapped text is drawn in. Made by the application at start-up
// and kept for the whole run.
#pragma once

#include "engine/gui/BasicFont.h"

class ZEResourceCache;

class VLFontSmall : public BasicFont
{
public:
    // Glyph records of the whole character map in index order: digits,
    // capitals, small letters, then the ten punctuation characters.
    static const int glyphCount = 72;
    static const ZEGlyph glyphTable[glyphCount];

    // Asks the cache for the picture (null cache: no picture; widths still
    // work), then sets the metrics and the glyph table.
    explicit VLFontSmall(ZEResourceCache* cache);
};

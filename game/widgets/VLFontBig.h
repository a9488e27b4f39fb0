// VLFontBig: the game's big bitmap font over "vlfontbig.png", for screen
// titles, the match score and the match announcements, which are written in
// capitals and digits. Its table has 62 glyphs (digits, capitals, small
// letters); punctuation lies beyond it and draws as a blank. Made by the
// application at start-up and kept for the whole run.
#pragma once

#include "engine/gui/BasicFont.h"

class ZEResourceCache;

class VLFontBig : public BasicFont
{
public:
    static const int glyphCount = 62;

    // Asks the cache for the picture (null cache: no picture; widths still
    // work), then sets the metrics and the glyph table.
    explicit VLFontBig(ZEResourceCache* cache);
};

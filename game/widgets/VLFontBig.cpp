#include "game/widgets/VLFontBig.h"

#include "engine/cache/ZEResourceCache.h"
#include "game/widgets/VLFontSmall.h"

namespace
{
// Digits and capitals, in pixels of "vlfontbig.png".
const ZEGlyph digitsAndCapitals[36] = {
    // "0" to "9"
    {125, 137, 25, 32, 0}, {100, 137, 25, 32, 0}, {76, 137, 24, 32, 0}, {51, 137, 25, 32, 0},
    {26, 137, 25, 32, 0}, {0, 137, 26, 32, 0}, {225, 105, 25, 32, 0}, {202, 105, 23, 32, 0},
    {177, 105, 25, 32, 0}, {153, 105, 24, 32, 0},
    // "A" to "Z"
    {124, 105, 27, 32, 0}, {98, 105, 26, 32, 0}, {71, 105, 27, 32, 0}, {45, 105, 26, 32, 0},
    {22, 105, 23, 32, 0}, {0, 105, 22, 32, 0}, {223, 73, 26, 32, 0}, {198, 73, 25, 32, 0},
    {241, 0, 7, 32, 0}, {182, 73, 16, 32, 0}, {156, 73, 26, 32, 0}, {136, 73, 20, 32, 0},
    {102, 73, 34, 32, 0}, {78, 73, 24, 32, 0}, {51, 73, 27, 32, 0}, {26, 73, 25, 32, 0},
    {13, 0, 27, 38, 0}, {0, 73, 26, 32, 0}, {221, 41, 26, 32, 0}, {198, 41, 23, 32, 0},
    {173, 41, 25, 32, 0}, {145, 41, 28, 32, 0}, {104, 41, 41, 32, 0}, {75, 41, 29, 32, 0},
    {47, 41, 28, 32, 0}, {22, 41, 25, 32, 0},
};

constexpr int firstSmallLetter = 36; // index of "a"
} // namespace

VLFontBig::VLFontBig(ZEResourceCache* cache)
{
    texture = cache ? cache->getTexture(L"vlfontbig.png") : nullptr;
    spacing = 3;     // pixels
    spaceWidth = 24; // pixels
    // Nothing draws wrapped text in this font; one glyph height and a little
    // air, should anything ever do.
    lineHeight = 40; // pixels
    glyphs.assign(digitsAndCapitals, digitsAndCapitals + firstSmallLetter);
    // The small letters keep the small font's rectangles, read from this
    // font's own picture; the game writes no small letters in this font.
    glyphs.insert(glyphs.end(), VLFontSmall::glyphTable + firstSmallLetter, VLFontSmall::glyphTable + glyphCount);
}

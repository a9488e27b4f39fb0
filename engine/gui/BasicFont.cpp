#include "engine/gui/BasicFont.h"

namespace
{
// Indices 62 and up, in table order.
const char punctuation[] = ".:-,!/)(?'";
constexpr int firstPunctuationIndex = 62;
} // namespace

int BasicFont::glyphIndex(char c) const
{
    // Compared as an unsigned byte, so text bytes from 128 up find no glyph
    // instead of landing on a negative index.
    unsigned char byte = (unsigned char)c;
    if (byte >= '0' && byte <= '9')
        return byte - '0';
    if (byte >= 'A' && byte <= 'Z')
        return 10 + (byte - 'A');
    if (byte >= 'a' && byte <= 'z')
        return 36 + (byte - 'a');
    for (int i = 0; punctuation[i] != '\0'; ++i)
        if ((unsigned char)punctuation[i] == byte)
            return firstPunctuationIndex + i;
    return -1;
}

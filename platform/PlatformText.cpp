/*
 * Encodes each wide character on its own as one to four UTF-8 bytes, chosen by the range its code
 * point falls in. File names keep characters below 256 as single bytes and send the rest through
 * that encoding.
 */
#include "platform/PlatformText.h"

#include <cstdint>

std::string platformUtf8(const wchar_t* text)
{
    std::string out;
    for (; *text != 0; ++text)
    {
        uint32_t c = static_cast<uint32_t>(*text);
        if (c < 0x80)
            out += static_cast<char>(c);
        else if (c < 0x800)
        {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
        else if (c < 0x10000)
        {
            // For example U+20AC: 0xE0|0x2 gives 0xE2, 0x80|0x02 gives 0x82, 0x80|0x2C gives 0xAC.
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
        else if (c < 0x110000)
        {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::string platformFileName(const wchar_t* name)
{
    std::string bytes;
    for (; *name != 0; ++name)
    {
        // A one-character string lets platformUtf8 encode just this character.
        const wchar_t one[2] = {*name, 0};
        if (static_cast<uint32_t>(*name) < 0x100)
            bytes += static_cast<char>(static_cast<unsigned char>(*name));
        else
            bytes += platformUtf8(one);
    }
    return bytes;
}

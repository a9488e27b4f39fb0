// PlatformText: wide strings from the game become 8-bit ones: window titles
// UTF-8 for SDL, file names the bytes the system takes. Platform-internal;
// holds no state.
#pragma once

#include <string>

// The UTF-8 form of a wide string; code points beyond Unicode are dropped.
std::string platformUtf8(const wchar_t* text);

// The bytes of a file name handed over as a wide string. The game's file
// names are bytes, one to each wide character (0 to 255), whatever encoding
// the folders' names are in, so each comes back as the byte it stands for;
// a character above 255 (a name written as real text) becomes its UTF-8
// bytes.
std::string platformFileName(const wchar_t* name);

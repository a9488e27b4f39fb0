// PlatformText: wide strings from the game become UTF-8 for SDL and the C
// library (window titles, file names). Platform-internal; holds no state.
#pragma once

#include <string>

// The UTF-8 form of a wide string; code points beyond Unicode are dropped.
std::string platformUtf8(const wchar_t* text);

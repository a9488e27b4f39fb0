// GLTestDevice: a real Direct3D device of our GL layer for tests, on a hidden
// window of SDL's offscreen driver (no display needed): full screen at
// 1024x768 with a D16 depth buffer and no multisampling, so read-back pixels
// are exact. One per test fixture; create() in SetUp, destroy() in TearDown.
// The layer's test settings are reset by both.
#pragma once

#include "platform/D3D9.h"
#include "platform/D3D9Test.h"
#include "platform/Win32.h"

#include <cstdint>
#include <vector>

class GLTestDevice
{
public:
    // False (with the reason in `failure`) when no device could be made.
    bool create();
    void destroy();

    // The present parameters the game uses, without multisampling.
    static D3DPRESENT_PARAMETERS gameParameters();

    // The current back buffer (or the given render target), rows from the top.
    bool read(IDirect3DSurface9* surface = nullptr);
    // The last presented frame, rows from the top.
    bool readPresented();
    // ARGB of a pixel of the last read, as D3DCOLOR (alpha forced to 0xFF).
    D3DCOLOR pixel(UINT x, UINT y) const;

    HWND window = nullptr;
    IDirect3D9* direct3d = nullptr;
    IDirect3DDevice9* device = nullptr;
    const char* failure = "";

    std::vector<uint8_t> pixels;
    UINT width = 0, height = 0;
};

// SpriteCanvas: a renderer with its sprite on a GLTestDevice (1024x768, no
// multisampling), for tests that draw 2D and read the frame back pixel by
// pixel. begin() clears the back buffer and opens a sprite batch as the
// renderer's first sprite pass does; end() closes it and reads the frame.
// Textures made here are owned by the canvas. One per test fixture: create()
// in SetUp, destroy() in TearDown.
#pragma once

#include "engine/cache/ZETextureHandle.h"
#include "engine/render/ZERenderer.h"
#include "support/GLTestDevice.h"

#include <vector>

class ZEResourceCache;

class SpriteCanvas
{
public:
    // False (with the reason in gl.failure) when no device or sprite could be made.
    bool create();
    void destroy();

    // Clears to the background colour and opens the alpha-blended batch.
    void begin(D3DCOLOR background);
    // Closes the batch and reads the back buffer.
    void end();

    // A managed texture with the given ARGB texels, rows from the top, in a
    // handle of the canvas's own.
    ZETextureHandle* makeTexture(int width, int height, const std::vector<D3DCOLOR>& texels);

    // A resource cache over the data tree ("./resources/") on the canvas's
    // device, made at the first call; owned by the canvas, which releases
    // its textures.
    ZEResourceCache* resources();

    // Colour of a pixel of the last frame read (alpha 0xFF).
    D3DCOLOR pixel(int x, int y) const { return gl.pixel((UINT)x, (UINT)y); }
    // Whether the frame differs from the background anywhere in the rectangle.
    bool anyInk(int left, int top, int right, int bottom, D3DCOLOR background) const;

    GLTestDevice gl;
    ZERenderer* renderer = nullptr;

private:
    std::vector<ZETextureHandle*> handles;
    ZEResourceCache* cache = nullptr;
};

// One channel (shift 16 red, 8 green, 0 blue) of a colour.
inline int channel(D3DCOLOR color, int shift)
{
    return (int)((color >> shift) & 0xff);
}

// The colour with alpha `alpha` laid over an opaque background by source-alpha
// blending, alpha dropped.
D3DCOLOR blendOver(D3DCOLOR source, D3DCOLOR background);

// Whether two colours differ by at most `tolerance` in each of R, G and B.
bool nearColor(D3DCOLOR a, D3DCOLOR b, int tolerance = 1);

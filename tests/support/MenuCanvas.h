// MenuCanvas: a game object that draws on a SpriteCanvas, for tests that read
// back screens and widgets: its renderer is the canvas's, its two fonts are
// read from the data tree and its skin draws from a sheet the test paints.
// The game has no sound, input device or screens of its own. One per test
// fixture: create() in SetUp, destroy() in TearDown.
#pragma once

#include "support/SpriteCanvas.h"

#include <vector>

class FoosballGame;
class VLSkin;

class MenuCanvas
{
public:
    // False (with the reason in canvas.gl.failure) when no device could be made.
    bool create();
    void destroy();

    // A sheet with the given texels, rows from the top, that the skin draws from.
    ZETextureHandle* useSheet(int width, int height, const std::vector<D3DCOLOR>& texels);

    SpriteCanvas canvas;
    FoosballGame* game = nullptr;
    VLSkin* skin = nullptr;

private:
    ZERenderer* ownRenderer = nullptr;
};

// MenuScreenCanvas: the game of a MenuCanvas (fonts from the data tree, the
// skin) with the canvas's resource cache as its own and the renderer's, for
// tests that read back whole game screens: the cache serves pictures made by
// the test under the data tree's names ("gui.png", "winner.png",
// "opponent3.png"...), so that screens made afterwards draw them. The GUI sheet holds only the
// white fill texel and a background picture of one colour (bandColor); every
// other region is transparent, so bars and frames draw nothing and the band
// between a menu screen's strips is plain. One per fixture: create() in
// SetUp, destroy() in TearDown (after the screens are deleted).
#pragma once

#include "support/MenuCanvas.h"

#include <string>
#include <vector>

class FoosballGame;
class ZEResourceCache;
class ZEScreen;

class MenuScreenCanvas
{
public:
    static constexpr D3DCOLOR bandColor = 0xFF284058;  // the menu screens' background picture
    static constexpr D3DCOLOR background = 0xFF000000; // what the frame is cleared to

    // False (with the reason in canvas.gl.failure) when no device could be made.
    bool create();
    void destroy();

    // From now on the cache gives this picture, of one colour, for the name.
    ZETextureHandle* provide(const std::wstring& name, int width, int height, D3DCOLOR color);
    // As provide, with the texels given (rows from the top).
    ZETextureHandle* provide(const std::wstring& name, int width, int height, const std::vector<D3DCOLOR>& texels);

    // Clears the frame, lets the screen draw the given passes in order and reads the frame back.
    void draw(ZEScreen* screen, std::vector<int> passes = {2});
    // Clears the frame to `under`, draws one line of marked text in the small
    // font and reads the frame back: what a screen's line should look like.
    void drawReference(int x, int y, const std::string& text, D3DCOLOR color, D3DCOLOR under);

    // The last frame read, to compare with a later one.
    std::vector<uint8_t> frame() const { return canvas.gl.pixels; }
    // Pixels in the rectangle (right and bottom exclusive) where the last
    // frame differs from an earlier one.
    int differences(const std::vector<uint8_t>& earlier, int left, int top, int right, int bottom) const;
    // Pixels in the rectangle whose colour is near `color`.
    int count(int left, int top, int right, int bottom, D3DCOLOR color) const;

    MenuCanvas menu;
    SpriteCanvas& canvas = menu.canvas;
    ZEResourceCache* cache = nullptr;
    FoosballGame* game = nullptr;

private:
    std::vector<std::wstring> provided;
};

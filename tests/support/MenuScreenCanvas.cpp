/*
 * Gives the MenuCanvas game the canvas's resource cache, fills that cache with pictures made by
 * the test under data-tree names, and reads rendered frames back for pixel checks. create() paints
 * the GUI sheet and registers it along with a blank puppet picture, and provide() adds more.
 * draw() and drawReference() render into the canvas, while differences() and count() inspect the
 * last frame read. destroy() unregisters every provided name before the game is freed.
 */
#include "support/MenuScreenCanvas.h"

#include "engine/cache/ZEResourceCache.h"
#include "engine/gui/ZEScreen.h"
#include "game/app/FoosballGame.h"
#include "game/widgets/VLFontSmall.h"
#include "game/widgets/VLSkin.h"

namespace
{
// Side of the square GUI sheet, in texels.
constexpr int sheetSize = 1024;
} // namespace

bool MenuScreenCanvas::create()
{
    if (!menu.create())
        return false;
    game = menu.game;
    cache = canvas.resources();
    canvas.renderer->resources = cache;
    game->resources = cache;

    std::vector<D3DCOLOR> sheet(sheetSize * sheetSize, 0x00000000);
    // Texels (1,1) to (2,2) form a 2x2 white block. Rows 350 to 1009 across the whole width hold
    // bandColor, 660 rows in all.
    for (int y = 1; y < 3; ++y)
        for (int x = 1; x < 3; ++x)
            sheet[y * sheetSize + x] = 0xFFFFFFFF;
    for (int y = 350; y < 1010; ++y)
        for (int x = 0; x < sheetSize; ++x)
            sheet[y * sheetSize + x] = bandColor;
    menu.skin->guiTexture = provide(L"gui.png", sheetSize, sheetSize, sheet);
    provide(L"orangepuppetsmall.png", 16, 16, 0x00000000);
    return true;
}

void MenuScreenCanvas::destroy()
{
    // The provided pictures belong to the canvas, not to the cache.
    if (cache)
        for (const std::wstring& name : provided)
            cache->textures.erase(name);
    provided.clear();
    // The game and the renderer drop the cache before menu.destroy() frees the game.
    if (game)
        game->resources = nullptr;
    if (canvas.renderer)
        canvas.renderer->resources = nullptr;
    cache = nullptr;
    game = nullptr;
    menu.destroy();
}

ZETextureHandle* MenuScreenCanvas::provide(const std::wstring& name, int width, int height, D3DCOLOR color)
{
    // The size_t cast keeps width*height from being computed in int.
    return provide(name, width, height, std::vector<D3DCOLOR>((size_t)width * height, color));
}

ZETextureHandle* MenuScreenCanvas::provide(const std::wstring& name, int width, int height,
                                           const std::vector<D3DCOLOR>& texels)
{
    ZETextureHandle* handle = canvas.makeTexture(width, height, texels);
    // A name provided twice is overwritten here but listed twice in provided; in destroy() the
    // second erase finds nothing.
    cache->textures[name] = handle;
    provided.push_back(name);
    return handle;
}

void MenuScreenCanvas::draw(ZEScreen* screen, std::vector<int> passes)
{
    canvas.begin(background);
    for (int pass : passes)
        screen->render(pass);
    canvas.end();
}

void MenuScreenCanvas::drawReference(int x, int y, const std::string& text, D3DCOLOR color, D3DCOLOR under)
{
    canvas.begin(under);
    canvas.renderer->drawMarkedText(*game->smallFont, x, y, text, color, game->skin->highlightColor);
    canvas.end();
}

int MenuScreenCanvas::differences(const std::vector<uint8_t>& earlier, int left, int top, int right,
                                  int bottom) const
{
    // Pixels are 4 bytes in tightly packed rows; pixel (10,2) of a 1024-wide frame starts at byte
    // 2*4096+40 = 8232. Only the first three bytes are compared, so alpha never counts, and a
    // pixel counts once however many channels differ. `earlier` must be a frame of the same size.
    const std::vector<uint8_t>& now = canvas.gl.pixels;
    const size_t rowBytes = (size_t)canvas.gl.width * 4;
    int differing = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
        {
            size_t at = (size_t)y * rowBytes + (size_t)x * 4;
            for (int c = 0; c < 3; ++c)
                if (now[at + c] != earlier[at + c])
                {
                    ++differing;
                    break;
                }
        }
    return differing;
}

int MenuScreenCanvas::count(int left, int top, int right, int bottom, D3DCOLOR color) const
{
    int found = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            if (nearColor(canvas.pixel(x, y), color))
                ++found;
    return found;
}

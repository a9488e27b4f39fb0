/*
 * Draws the skin's shapes by cutting regions of one sheet texture through the renderer. fill
 * stretches the sheet's white block. drawBar sets fixed end caps around a stretched middle.
 * drawFrame sets four fixed corners and stretches four edges between them. drawRect builds its
 * outline from four fills.
 */
#include "game/widgets/VLSkin.h"

#include "engine/cache/ZEResourceCache.h"
#include "engine/render/ZERenderer.h"

namespace
{
constexpr D3DCOLOR white = 0xFFFFFFFF;

// Regions of "gui.png" (left, top, width, height), sheet pixels.
struct Region
{
    int left, top, width, height;
};
constexpr Region barLeftCap = {62, 0, 10, 40};
constexpr Region barMiddle = {72, 0, 2, 40};
constexpr Region barRightCap = {427, 0, 12, 40};
constexpr Region frameTopLeft = {445, 3, 10, 10};
constexpr Region frameTop = {455, 3, 2, 10};
constexpr Region frameTopRight = {460, 3, 12, 10};
constexpr Region frameLeft = {445, 13, 10, 2};
constexpr Region frameRight = {460, 13, 12, 2};
constexpr Region frameBottomLeft = {445, 21, 10, 12};
constexpr Region frameBottom = {455, 21, 2, 12};
constexpr Region frameBottomRight = {460, 21, 12, 12};
} // namespace

VLSkin::VLSkin(ZERenderer* renderer) : renderer(renderer)
{
    // Without a resource cache no texture is fetched and guiTexture stays null.
    guiTexture = renderer->resources ? renderer->resources->getTexture(L"gui.png") : nullptr;
    panelColor = 0xFF6C644C;
    rowColor = 0xFFAFA08D;
    textColor = 0xFFFFFFFF;
    highlightColor = 0xFFFBAB18;
    accentColor = 0xFFBAD232;
    darkGreenColor = 0xFF084000;
    darkRedColor = 0xFF400800;
    outlineColor = 0xFF000000;
    altRowColor = 0xFF9D8B73;
}

void VLSkin::fill(int x, int y, int width, int height, D3DCOLOR color)
{
    renderer->drawStretched(guiTexture, whiteLeft, whiteTop, whiteSize, whiteSize, x, y, width, height, color);
}

void VLSkin::drawBar(int x, int y, int width)
{
    // The caps keep their size; only the middle column stretches with the width.
    renderer->drawTextureRect(guiTexture, barLeftCap.left, barLeftCap.top, barLeftCap.width, barLeftCap.height,
                              x - 2, y - 2);
    // The middle runs from x + 8, where the 10-pixel left cap placed at x - 2 ends, to x + width -
    // 8, where the right cap begins. For width 100 the caps cover x - 2 to x + 8 and x + 92 to x +
    // 104.
    renderer->drawStretched(guiTexture, barMiddle.left, barMiddle.top, barMiddle.width, barMiddle.height, x + 8,
                            y - 2, width - 16, 40, white);
    renderer->drawTextureRect(guiTexture, barRightCap.left, barRightCap.top, barRightCap.width,
                              barRightCap.height, x + width - 8, y - 2);
}

void VLSkin::drawFrame(int x, int y, int width, int height)
{
    auto corner = [this](const Region& r, int atX, int atY) {
        renderer->drawTextureRect(guiTexture, r.left, r.top, r.width, r.height, atX, atY);
    };
    auto edge = [this](const Region& r, int atX, int atY, int w, int h) {
        renderer->drawStretched(guiTexture, r.left, r.top, r.width, r.height, atX, atY, w, h, white);
    };
    corner(frameTopLeft, x - 5, y - 5);
    corner(frameTopRight, x + width - 4, y - 5);
    corner(frameBottomLeft, x - 5, y + height - 3);
    corner(frameBottomRight, x + width - 4, y + height - 3);
    // Each edge fills the gap between two corners: the top one runs from x + 5, the end of the
    // top-left corner, to x + width - 4, the start of the top-right one, hence width - 9; the
    // sides run from y + 5 to y + height - 3, hence height - 8.
    edge(frameTop, x + 5, y - 5, width - 9, 10);
    edge(frameRight, x + width - 4, y + 5, 12, height - 8);
    edge(frameBottom, x + 5, y + height - 3, width - 9, 12);
    edge(frameLeft, x - 5, y + 5, 10, height - 8);
}

void VLSkin::drawRect(int x, int y, int width, int height, D3DCOLOR topLeftColor, D3DCOLOR bottomRightColor)
{
    // Lines are width + 2 and height + 2 long so they reach the corner pixels. Bottom and right
    // come last, so the bottom-left and top-right corner pixels end in bottomRightColor.
    fill(x - 1, y - 1, width + 2, 1, topLeftColor);
    fill(x - 1, y - 1, 1, height + 2, topLeftColor);
    fill(x - 1, y + height, width + 2, 1, bottomRightColor);
    fill(x + width, y - 1, 1, height + 2, bottomRightColor);
}

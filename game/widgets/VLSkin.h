// VLSkin: the common look of the game's menus and widgets: the nine interface
// colours, the GUI picture sheet "gui.png" and the three shapes every widget
// is built from (a bar with end caps, a frame of corners and edges, a
// one-pixel two-colour outline). Made once by the application at start-up and
// kept for the whole run; widgets and screens read its fields directly. The
// drawing operations work only inside the renderer's sprite passes.
#pragma once

#include "platform/D3D9.h"

class ZERenderer;
struct ZETextureHandle;

class VLSkin
{
public:
    D3DCOLOR panelColor;     // bars, message box, list headers, plates; a disabled caption
    D3DCOLOR rowColor;       // list rows 0, 2, 4, ...
    D3DCOLOR textColor;      // normal text
    D3DCOLOR highlightColor; // hovered captions, selected row, caret, bracketed text
    D3DCOLOR accentColor;    // the 10-pixel strips of the menu screens, the strip under a list header
    D3DCOLOR darkGreenColor; // labels drawn on the background picture
    D3DCOLOR darkRedColor;   // error message of the new-profile screen
    D3DCOLOR outlineColor;   // top and left outline of the editor; announcement shadow
    D3DCOLOR altRowColor;    // list rows 1, 3, 5, ..., the editor field
    ZETextureHandle* guiTexture; // "gui.png"; belongs to the resource cache (null without a cache)
    ZERenderer* renderer;        // draws; not owned

    // Where the plain fills come from: a white texel block of the sheet, pixels.
    static constexpr int whiteLeft = 1;
    static constexpr int whiteTop = 1;
    static constexpr int whiteSize = 2;

    // Keeps the renderer and asks its resource cache for "gui.png".
    explicit VLSkin(ZERenderer* renderer);
    VLSkin(const VLSkin&) = delete;
    VLSkin& operator=(const VLSkin&) = delete;

    // A plain rectangle (x, y, width, height) in the colour, alpha included:
    // the sheet's white texel stretched and tinted.
    void fill(int x, int y, int width, int height, D3DCOLOR color);
    // A button-like bar 40 pixels high around a 32-pixel-high widget whose
    // top-left corner is (x, y): it covers x - 2 to x + width + 4 and y - 2 to
    // y + 38.
    void drawBar(int x, int y, int width);
    // A frame of corners and edges around the rectangle (x, y, width, height).
    void drawFrame(int x, int y, int width, int height);
    // A one-pixel outline just outside the rectangle: top and left edges in
    // topLeftColor, bottom and right edges in bottomRightColor.
    void drawRect(int x, int y, int width, int height, D3DCOLOR topLeftColor, D3DCOLOR bottomRightColor);
};

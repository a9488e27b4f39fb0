// The renderer's 2D operations: textures, images, stretched fills and bitmap
// text, all drawn through the one sprite inside the frame's sprite passes.
#include "engine/render/ZERenderer.h"

#include "engine/cache/ZETextureHandle.h"
#include "engine/gui/ZEFont.h"
#include "engine/render/ZEImage.h"
#include "engine/util/ZEString.h"
#include "platform/D3DX9Sprite.h"

namespace
{
// The limit of a wrapped line that the caller gave no width for: wide enough
// that such a line never wraps.
constexpr int unlimitedLineWidth = 50000; // pixels

constexpr D3DCOLOR unchanged = 0xFFFFFFFF;

IDirect3DTexture9* textureOf(ZETextureHandle* handle)
{
    return handle ? handle->texture : nullptr;
}

// The source rectangle (left, top, width, height) as the sprite takes it.
RECT sourceRect(int left, int top, int width, int height)
{
    RECT rect = {left, top, left + width, top + height};
    return rect;
}

// Sprite positions are whole pixels on the z = 0 plane.
D3DXVECTOR3 pixelPosition(int x, int y)
{
    return D3DXVECTOR3((float)x, (float)y, 0.0f);
}

int lineLimit(const std::vector<int>& lineWidths, int line)
{
    return line < (int)lineWidths.size() ? lineWidths[line] : unlimitedLineWidth;
}
} // namespace

void ZERenderer::drawTexture(ZETextureHandle* texture, int x, int y)
{
    IDirect3DTexture9* t = textureOf(texture);
    if (!sprite || !t)
        return;
    D3DXVECTOR3 position = pixelPosition(x, y);
    sprite->Draw(t, nullptr, nullptr, &position, unchanged);
}

void ZERenderer::drawTextureRect(ZETextureHandle* texture, int srcLeft, int srcTop, int width, int height, int x,
                                 int y)
{
    IDirect3DTexture9* t = textureOf(texture);
    if (!sprite || !t)
        return;
    RECT source = sourceRect(srcLeft, srcTop, width, height);
    D3DXVECTOR3 position = pixelPosition(x, y);
    sprite->Draw(t, &source, nullptr, &position, unchanged);
}

void ZERenderer::drawImage(const ZEImage& image, int x, int y, D3DCOLOR color)
{
    IDirect3DTexture9* t = textureOf(image.texture);
    if (!sprite || !t)
        return;
    RECT source = sourceRect(image.left, image.top, image.width, image.height);
    D3DXVECTOR3 position = pixelPosition(x, y);
    sprite->Draw(t, &source, nullptr, &position, color);
}

void ZERenderer::drawStretched(ZETextureHandle* texture, int srcLeft, int srcTop, int srcWidth, int srcHeight,
                               int dstX, int dstY, int dstWidth, int dstHeight, D3DCOLOR color)
{
    IDirect3DTexture9* t = textureOf(texture);
    if (!sprite || !t)
        return;
    // The rectangle is drawn at the origin and the transform scales it onto
    // the destination; every other drawing relies on the identity, so it is
    // put back at once.
    D3DXVECTOR2 scaling((float)dstWidth / (float)srcWidth, (float)dstHeight / (float)srcHeight);
    D3DXVECTOR2 translation((float)dstX, (float)dstY);
    D3DXMATRIX transform;
    D3DXMatrixTransformation2D(&transform, nullptr, 0.0f, &scaling, nullptr, 0.0f, &translation);
    sprite->SetTransform(&transform);
    RECT source = sourceRect(srcLeft, srcTop, srcWidth, srcHeight);
    sprite->Draw(t, &source, nullptr, nullptr, color);
    D3DXVECTOR2 identityScaling(1.0f, 1.0f);
    D3DXMatrixTransformation2D(&transform, nullptr, 0.0f, &identityScaling, nullptr, 0.0f, nullptr);
    sprite->SetTransform(&transform);
}

// Draws one character at pen and gives the pen after it: a character without
// a glyph advances by the font's space width.
static int drawGlyph(ID3DXSprite* sprite, IDirect3DTexture9* texture, const ZEFont& font, char c, int pen, int y,
                     D3DCOLOR color)
{
    ZEGlyph g = font.glyph(c);
    if (g.width == 0)
        return pen + font.spaceWidth + font.spacing;
    if (sprite && texture)
    {
        RECT source = sourceRect(g.left, g.top, g.width, g.height);
        D3DXVECTOR3 position = pixelPosition(pen, y + g.yOffset);
        sprite->Draw(texture, &source, nullptr, &position, color);
    }
    return pen + g.width + font.spacing;
}

void ZERenderer::drawText(ZEFont& font, int x, int y, const std::string& text, D3DCOLOR color)
{
    IDirect3DTexture9* t = textureOf(font.texture);
    int pen = x;
    for (char c : text)
        pen = drawGlyph(sprite, t, font, c, pen, y, color);
}

void ZERenderer::drawMarkedText(ZEFont& font, int x, int y, const std::string& text, D3DCOLOR color,
                                D3DCOLOR highlight)
{
    IDirect3DTexture9* t = textureOf(font.texture);
    D3DCOLOR current = color;
    int pen = x;
    for (char c : text)
    {
        if (c == '[')
            current = highlight;
        else if (c == ']')
            current = color;
        else
            pen = drawGlyph(sprite, t, font, c, pen, y, current);
    }
}

void ZERenderer::drawWrappedText(const std::string& text, ZEFont& font, int x, int y, D3DCOLOR color,
                                 D3DCOLOR highlight, const std::vector<int>& lineWidths)
{
    std::vector<std::string> words;
    std::vector<char> separators;
    splitWithSeparators(text, words, separators);

    int line = 0;
    int limit = lineLimit(lineWidths, line);
    int width = 0; // running width of the current line, with a spacing and a space after each word
    std::string current;
    auto drawLine = [&]() { drawMarkedText(font, x, y + line * font.lineHeight, current, color, highlight); };

    for (size_t i = 0; i < words.size(); ++i)
    {
        const std::string& word = words[i];
        width += font.markedTextWidth(word) + font.spacing;
        if (width < limit)
        {
            current += word;
            width += font.spaceWidth;
        }
        else
        {
            // The word goes to a new line, even when the line it leaves is
            // empty (a first word wider than the first line).
            drawLine();
            current = word;
            ++line;
            limit = lineLimit(lineWidths, line);
            width = font.markedTextWidth(word) + font.spacing;
        }
        if (separators[i] == '\n')
        {
            drawLine();
            current.clear();
            ++line;
            limit = lineLimit(lineWidths, line);
            width = 0;
        }
        else
            current += ' ';
    }
    drawLine();
}

// ZEImage: a picture cut from a texture: a cached texture's handle and a
// source rectangle in it. A plain record, kept by the widgets and screens that
// draw it (button icons, opponent portraits, the goal picture) with
// ZERenderer::drawImage; the handle belongs to the resource cache.
#pragma once

struct ZETextureHandle;

struct ZEImage
{
    ZETextureHandle* texture = nullptr; // null or an empty cell draws nothing
    int left = 0;                       // source rectangle, pixels of the texture
    int top = 0;
    int width = 0;
    int height = 0;
};

// ZETextureHandle: the cell through which everyone reaches one cached
// texture. The resource cache creates one cell per texture name on the first
// request and owns it for the whole run; users keep the cell's address (a
// ZETextureHandle*) and read `texture` each time they draw. The cell holds null
// when the file failed to load and, during a device reset, between the release
// and the reload; its address never changes.
#pragma once

struct IDirect3DTexture9;

struct ZETextureHandle
{
    IDirect3DTexture9* texture = nullptr; // current texture, or null
};

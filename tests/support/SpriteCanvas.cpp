/*
 * create builds the GL test device, then a renderer that shares its device and Direct3D objects,
 * plus a sprite. begin and end wrap one scene and read it back. destroy frees the cache and the
 * canvas's textures before the renderer and the device, since both were made on that device.
 */
#include "support/SpriteCanvas.h"

#include "engine/cache/ZEResourceCache.h"
#include "platform/D3DX9Sprite.h"

#include <cstdlib>
#include <cstring>

bool SpriteCanvas::create()
{
    if (!gl.create())
        return false;
    renderer = new ZERenderer();
    // The renderer releases both at its teardown; the test device does too.
    gl.device->AddRef();
    gl.direct3d->AddRef();
    renderer->device = gl.device;
    renderer->direct3d = gl.direct3d;
    // On failure the renderer already exists, and destroy still deletes it.
    if (FAILED(D3DXCreateSprite(gl.device, &renderer->sprite)))
    {
        gl.failure = "no sprite";
        return false;
    }
    return true;
}

void SpriteCanvas::destroy()
{
    if (cache)
    {
        cache->releaseAll();
        delete cache;
        cache = nullptr;
    }
    for (ZETextureHandle* handle : handles)
    {
        if (handle->texture)
            handle->texture->Release();
        delete handle;
    }
    handles.clear();
    delete renderer;
    renderer = nullptr;
    gl.destroy();
}

ZEResourceCache* SpriteCanvas::resources()
{
    if (!cache)
        cache = new ZEResourceCache(L"./resources/", gl.device, nullptr);
    return cache;
}

void SpriteCanvas::begin(D3DCOLOR background)
{
    gl.device->BeginScene();
    // The depth buffer is cleared along with the colour.
    gl.device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, background, 1.0f, 0);
    renderer->sprite->Begin(D3DXSPRITE_ALPHABLEND);
}

void SpriteCanvas::end()
{
    renderer->sprite->End();
    gl.device->EndScene();
    gl.read();
}

ZETextureHandle* SpriteCanvas::makeTexture(int width, int height, const std::vector<D3DCOLOR>& texels)
{
    ZETextureHandle* handle = new ZETextureHandle();
    // The handle is recorded before the texture exists, so a failed creation still returns a
    // handle (with no texture) that destroy deletes.
    handles.push_back(handle);
    IDirect3DTexture9* texture = nullptr;
    if (FAILED(gl.device->CreateTexture(width, height, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture, nullptr)))
        return handle;
    D3DLOCKED_RECT locked;
    if (SUCCEEDED(texture->LockRect(0, &locked, nullptr, 0)))
    {
        // A8R8G8B8 in memory is B, G, R, A: a little-endian D3DCOLOR.
        for (int y = 0; y < height; ++y)
            std::memcpy((uint8_t*)locked.pBits + (size_t)y * locked.Pitch, texels.data() + (size_t)y * width,
                        (size_t)width * 4);
        texture->UnlockRect(0);
    }
    handle->texture = texture;
    return handle;
}

bool SpriteCanvas::anyInk(int left, int top, int right, int bottom, D3DCOLOR background) const
{
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            if (pixel(x, y) != (background | 0xFF000000))
                return true;
    return false;
}

D3DCOLOR blendOver(D3DCOLOR source, D3DCOLOR background)
{
    int alpha = (int)(source >> 24);
    int out[3];
    for (int i = 0; i < 3; ++i)
    {
        int shift = 16 - 8 * i;
        // Adding 127 rounds to the nearest value: red 255 at alpha 128 over black gives (32640 +
        // 127) / 255 = 128.
        out[i] = (channel(source, shift) * alpha + channel(background, shift) * (255 - alpha) + 127) / 255;
    }
    return D3DCOLOR_ARGB(0xff, out[0], out[1], out[2]);
}

bool nearColor(D3DCOLOR a, D3DCOLOR b, int tolerance)
{
    // Alpha is not compared, only red, green and blue.
    for (int shift : {16, 8, 0})
        if (std::abs(channel(a, shift) - channel(b, shift)) > tolerance)
            return false;
    return true;
}

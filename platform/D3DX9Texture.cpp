#include "platform/D3DX9Texture.h"
#include "platform/PlatformText.h"

#include <png.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
// Larger pictures than any card of the time could hold are refused before
// anything is allocated for them.
const png_uint_32 maxTextureSide = 8192;
} // namespace

HRESULT D3DXCreateTextureFromFileW(IDirect3DDevice9* device, LPCWSTR srcFile, IDirect3DTexture9** texture)
{
    if (texture != nullptr)
        *texture = nullptr;
    if (device == nullptr || srcFile == nullptr || texture == nullptr)
        return D3DERR_INVALIDCALL;

    png_image image;
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    std::string path = platformFileName(srcFile);
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return D3DERR_NOTAVAILABLE;
    if (image.width == 0 || image.height == 0 || image.width > maxTextureSide || image.height > maxTextureSide)
    {
        png_image_free(&image);
        return D3DERR_NOTAVAILABLE;
    }
    // BGRA is exactly the byte order of a locked A8R8G8B8 texel.
    image.format = PNG_FORMAT_BGRA;
    const size_t rowBytes = (size_t)image.width * 4;
    std::vector<uint8_t> pixels(rowBytes * image.height);
    if (!png_image_finish_read(&image, nullptr, pixels.data(), (png_int_32)rowBytes, nullptr))
    {
        png_image_free(&image);
        return D3DERR_NOTAVAILABLE;
    }

    IDirect3DTexture9* made = nullptr;
    HRESULT result = device->CreateTexture(image.width, image.height, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &made,
                                           nullptr);
    if (FAILED(result) || made == nullptr)
        return FAILED(result) ? result : D3DERR_INVALIDCALL;
    D3DLOCKED_RECT locked = {};
    result = made->LockRect(0, &locked, nullptr, 0);
    if (FAILED(result) || locked.pBits == nullptr || locked.Pitch < (INT)rowBytes)
    {
        if (SUCCEEDED(result))
            made->UnlockRect(0);
        made->Release();
        return FAILED(result) ? result : D3DERR_INVALIDCALL;
    }
    uint8_t* target = static_cast<uint8_t*>(locked.pBits);
    for (png_uint_32 row = 0; row < image.height; ++row)
        std::memcpy(target + (size_t)row * locked.Pitch, pixels.data() + row * rowBytes, rowBytes);
    made->UnlockRect(0);
    *texture = made;
    return D3D_OK;
}

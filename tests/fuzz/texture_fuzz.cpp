// A PNG file through D3DXCreateTextureFromFileW on a real GL device, as the
// resource cache loads every texture. Beyond no crash: a texture that loads
// has the size the file's header gives, and a refused file hands out none.
#include "FuzzTarget.h"
#include "GLTarget.h"

#include "engine/util/ZEString.h"
#include "platform/D3DX9Texture.h"

#include <string>

namespace
{
uint32_t bigEndian(const uint8_t* b)
{
    return (static_cast<uint32_t>(b[0]) << 24) | (b[1] << 16) | (b[2] << 8) | b[3];
}
} // namespace

// The device opens before the first input, so its start-up is no input's cost.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzGLDevice();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = fuzzInputFile("fuzz.png", data, size);
    IDirect3DTexture9* texture = reinterpret_cast<IDirect3DTexture9*>(1);
    const HRESULT result = D3DXCreateTextureFromFileW(fuzzGLDevice(), widenBytes(path).c_str(), &texture);
    if (result != D3D_OK)
    {
        FUZZ_CHECK(texture == nullptr, "a refused file handed out a texture");
        return 0;
    }
    FUZZ_CHECK(texture != nullptr, "a loaded file without its texture");
    // The signature (8 bytes), the IHDR chunk's length and name (8), then
    // its width and height.
    FUZZ_CHECK(size >= 24, "a texture from a file too short for a PNG header");
    D3DSURFACE_DESC desc = {};
    texture->GetLevelDesc(0, &desc);
    FUZZ_CHECK(desc.Width == bigEndian(data + 16) && desc.Height == bigEndian(data + 20),
               "texture " + std::to_string(desc.Width) + "x" + std::to_string(desc.Height) +
                   " is not the size of the file's header");
    texture->Release();
    return 0;
}

// The D3DX sprite on our GL device: rectangles queued by Draw as pairs of
// triangles in pixel coordinates, drawn at Flush through the device (its
// vertex declaration, stream and DrawPrimitive) with a small GL program of
// the sprite's own, one DrawPrimitive per run of rectangles that share a
// texture, so the call order is kept.
#include "platform/D3DX9Sprite.h"
#include "platform/RefCounted.h"

#include "platform/D3D9Internal.h"

#include <SDL.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace
{
// One corner of a queued rectangle, as the vertex declaration below reads it.
struct SpriteVertex
{
    float x, y;   // pixels of the viewport, y down
    float u, v;   // texture coordinates, v = 0 at the top row
    DWORD color;  // ARGB, read by GL as r, g, b, a
};

const D3DVERTEXELEMENT9 spriteElements[] = {
    {0, 0, D3DDECLTYPE_FLOAT2, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_POSITION, 0},
    {0, 8, D3DDECLTYPE_FLOAT2, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_TEXCOORD, 0},
    {0, 16, D3DDECLTYPE_D3DCOLOR, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_COLOR, 0},
    D3DDECL_END()};

// The room made in the vertex buffer at the least, in vertices; it grows by
// doubling when a batch holds more.
constexpr UINT minimumVertexCapacity = 6 * 512;

// Pixel x grows to the right and y downwards from the viewport's top-left
// corner; clip space has y up. A pixel's centre is where GL samples, so a
// rectangle from x to x + w covers exactly the pixels x .. x + w - 1 and each
// of them samples a texel centre.
const char* const vertexShaderSource = R"(#version 330 core
layout(location = 0) in vec2 inPosition;
layout(location = 2) in vec2 inTexCoord;
layout(location = 4) in vec4 inColor;
uniform vec4 viewport;      // x, y, width, height in pixels
uniform bool flipTexture;   // the texture is a render target, stored bottom row first
out vec2 texCoord;
out vec4 color;
void main()
{
    vec2 p = (inPosition - viewport.xy) / viewport.zw;
    gl_Position = vec4(p.x * 2.0 - 1.0, 1.0 - p.y * 2.0, 0.0, 1.0);
    texCoord = flipTexture ? vec2(inTexCoord.x, 1.0 - inTexCoord.y) : inTexCoord;
    color = inColor;
}
)";

const char* const fragmentShaderSource = R"(#version 330 core
uniform sampler2D spriteTexture;
in vec2 texCoord;
in vec4 color;
out vec4 outColor;
void main()
{
    outColor = texture(spriteTexture, texCoord) * color;
}
)";


class Sprite : public RefCounted<ID3DXSprite>
{
public:
    Sprite(IDirect3DDevice9* device) : device(device)
    {
        device->AddRef();
        D3DXMatrixIdentity(&transform);
    }

    // The GL program and the vertex declaration; false when either fails.
    bool create()
    {
        program = platformBuildProgram(vertexShaderSource, fragmentShaderSource);
        if (program == 0)
            return false;
        viewportLocation = glGetUniformLocation(program, "viewport");
        flipLocation = glGetUniformLocation(program, "flipTexture");
        samplerLocation = glGetUniformLocation(program, "spriteTexture");
        return SUCCEEDED(device->CreateVertexDeclaration(spriteElements, &declaration));
    }

    HRESULT GetDevice(IDirect3DDevice9** out) override
    {
        if (out == nullptr)
            return D3DERR_INVALIDCALL;
        device->AddRef();
        *out = device;
        return D3D_OK;
    }

    HRESULT GetTransform(D3DXMATRIX* out) override
    {
        if (out == nullptr)
            return D3DERR_INVALIDCALL;
        *out = transform;
        return D3D_OK;
    }

    HRESULT SetTransform(const D3DXMATRIX* matrix) override
    {
        if (matrix == nullptr)
            return D3DERR_INVALIDCALL;
        // Each Draw applies the transform of its moment to its corners, so
        // rectangles queued before stay where they were put.
        transform = *matrix;
        return D3D_OK;
    }

    HRESULT Begin(DWORD beginFlags) override
    {
        if (begun)
            return D3DERR_INVALIDCALL;
        begun = true;
        flags = beginFlags;
        if ((flags & D3DXSPRITE_DONOTSAVESTATE) == 0)
        {
            stateSaved = true;
            savedState = platformCaptureState(device);
            device->GetTexture(0, &savedTexture);
            device->GetVertexDeclaration(&savedDeclaration);
        }
        return D3D_OK;
    }

    HRESULT Draw(IDirect3DTexture9* texture, const RECT* sourceRect, const D3DXVECTOR3* center,
                 const D3DXVECTOR3* position, D3DCOLOR color) override
    {
        if (!begun || texture == nullptr)
            return D3DERR_INVALIDCALL;
        D3DSURFACE_DESC desc;
        if (FAILED(texture->GetLevelDesc(0, &desc)) || desc.Width == 0 || desc.Height == 0)
            return D3DERR_INVALIDCALL;
        RECT source = {0, 0, (LONG)desc.Width, (LONG)desc.Height};
        if (sourceRect != nullptr)
            source = *sourceRect;
        float width = (float)(source.right - source.left);
        float height = (float)(source.bottom - source.top);
        if (width <= 0.0f || height <= 0.0f)
            return D3D_OK;

        float left = (position ? position->x : 0.0f) - (center ? center->x : 0.0f);
        float top = (position ? position->y : 0.0f) - (center ? center->y : 0.0f);
        float u0 = (float)source.left / (float)desc.Width, u1 = (float)source.right / (float)desc.Width;
        float v0 = (float)source.top / (float)desc.Height, v1 = (float)source.bottom / (float)desc.Height;
        SpriteVertex corners[4] = {
            {left, top, u0, v0, color},
            {left + width, top, u1, v0, color},
            {left, top + height, u0, v1, color},
            {left + width, top + height, u1, v1, color},
        };
        for (SpriteVertex& corner : corners)
        {
            const D3DXMATRIX& m = transform;
            float x = corner.x * m._11 + corner.y * m._21 + m._41;
            float y = corner.x * m._12 + corner.y * m._22 + m._42;
            float w = corner.x * m._14 + corner.y * m._24 + m._44;
            if (w != 1.0f && w != 0.0f)
            {
                x /= w;
                y /= w;
            }
            // A degenerate transform (a zero-sized source scaled up, say)
            // must not hand GL infinities.
            if (!std::isfinite(x) || !std::isfinite(y))
                return D3D_OK;
            corner.x = x;
            corner.y = y;
        }

        if (runs.empty() || runs.back().texture != texture)
        {
            texture->AddRef();
            runs.push_back({texture, (UINT)vertices.size(), 0});
        }
        const int order[6] = {0, 1, 2, 1, 3, 2};
        for (int i : order)
            vertices.push_back(corners[i]);
        runs.back().count += 6;
        return D3D_OK;
    }

    HRESULT Flush() override
    {
        if (!begun)
            return D3DERR_INVALIDCALL;
        if (runs.empty())
            return D3D_OK;
        HRESULT result = drawQueued();
        for (Run& run : runs)
            run.texture->Release();
        runs.clear();
        vertices.clear();
        return result;
    }

    HRESULT End() override
    {
        if (!begun)
            return D3DERR_INVALIDCALL;
        HRESULT result = Flush();
        begun = false;
        restoreSavedState();
        return result;
    }

    HRESULT OnLostDevice() override
    {
        if (vertexBuffer != nullptr)
            vertexBuffer->Release();
        vertexBuffer = nullptr;
        vertexCapacity = 0;
        return D3D_OK;
    }

    HRESULT OnResetDevice() override
    {
        return makeVertexBuffer(minimumVertexCapacity) ? D3D_OK : D3DERR_OUTOFVIDEOMEMORY;
    }

private:
    struct Run
    {
        IDirect3DTexture9* texture; // one reference held until the run is drawn
        UINT first;                 // first vertex
        UINT count;                 // vertices, six per rectangle
    };

    ~Sprite()
    {
        for (Run& run : runs)
            run.texture->Release();
        restoreSavedState();
        if (vertexBuffer != nullptr)
            vertexBuffer->Release();
        if (declaration != nullptr)
            declaration->Release();
        if (program != 0 && SDL_GL_GetCurrentContext() != nullptr)
            glDeleteProgram(program);
        device->Release();
    }

    bool makeVertexBuffer(UINT capacity)
    {
        if (vertexBuffer != nullptr)
            vertexBuffer->Release();
        vertexBuffer = nullptr;
        vertexCapacity = 0;
        if (FAILED(device->CreateVertexBuffer(capacity * sizeof(SpriteVertex), D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY,
                                              0, D3DPOOL_DEFAULT, &vertexBuffer, nullptr)))
        {
            vertexBuffer = nullptr;
            return false;
        }
        vertexCapacity = capacity;
        return true;
    }

    HRESULT drawQueued()
    {
        UINT needed = (UINT)vertices.size();
        if (vertexBuffer == nullptr || vertexCapacity < needed)
        {
            UINT capacity = vertexCapacity > minimumVertexCapacity ? vertexCapacity : minimumVertexCapacity;
            while (capacity < needed)
                capacity *= 2;
            if (!makeVertexBuffer(capacity))
                return D3DERR_OUTOFVIDEOMEMORY;
        }
        void* data = nullptr;
        UINT bytes = needed * (UINT)sizeof(SpriteVertex);
        if (FAILED(vertexBuffer->Lock(0, bytes, &data, D3DLOCK_DISCARD)))
            return D3DERR_INVALIDCALL;
        std::memcpy(data, vertices.data(), bytes);
        vertexBuffer->Unlock();

        // The states of a 2D batch: no depth, no culling, blending by source
        // alpha when asked for, and textures sampled texel by texel.
        device->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
        device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
        device->SetRenderState(D3DRS_FILLMODE, D3DFILL_SOLID);
        bool blend = (flags & D3DXSPRITE_ALPHABLEND) != 0;
        device->SetRenderState(D3DRS_ALPHABLENDENABLE, blend ? TRUE : FALSE);
        if (blend)
        {
            device->SetRenderState(D3DRS_SEPARATEALPHABLENDENABLE, FALSE);
            device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
            device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
            device->SetRenderState(D3DRS_BLENDOP, D3DBLENDOP_ADD);
        }
        device->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_POINT);
        device->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_POINT);
        device->SetSamplerState(0, D3DSAMP_MIPFILTER, D3DTEXF_NONE);
        device->SetSamplerState(0, D3DSAMP_ADDRESSU, D3DTADDRESS_CLAMP);
        device->SetSamplerState(0, D3DSAMP_ADDRESSV, D3DTADDRESS_CLAMP);

        D3DVIEWPORT9 viewport;
        device->GetViewport(&viewport);
        device->SetVertexDeclaration(declaration);
        device->SetStreamSource(0, vertexBuffer, 0, sizeof(SpriteVertex));
        glUseProgram(program);
        glUniform4f(viewportLocation, (float)viewport.X, (float)viewport.Y, (float)viewport.Width,
                    (float)viewport.Height);
        glUniform1i(samplerLocation, 0);
        HRESULT result = D3D_OK;
        for (const Run& run : runs)
        {
            device->SetTexture(0, run.texture);
            glUniform1i(flipLocation, platformIsRenderTargetTexture(run.texture) ? 1 : 0);
            HRESULT drawn = device->DrawPrimitive(D3DPT_TRIANGLELIST, run.first, run.count / 3);
            if (FAILED(drawn))
                result = drawn;
        }
        glUseProgram(0);
        // The stream must not keep pointing at a buffer that a device loss
        // takes away; whoever draws next sets its own.
        device->SetStreamSource(0, nullptr, 0, 0);
        device->SetTexture(0, nullptr);
        return result;
    }

    void restoreSavedState()
    {
        if (!stateSaved)
            return;
        stateSaved = false;
        platformRestoreState(device, savedState);
        savedState = nullptr;
        device->SetTexture(0, savedTexture);
        device->SetVertexDeclaration(savedDeclaration);
        if (savedTexture != nullptr)
            savedTexture->Release();
        if (savedDeclaration != nullptr)
            savedDeclaration->Release();
        savedTexture = nullptr;
        savedDeclaration = nullptr;
    }

    IDirect3DDevice9* device;
    GLuint program = 0;
    GLint viewportLocation = -1, flipLocation = -1, samplerLocation = -1;
    IDirect3DVertexDeclaration9* declaration = nullptr;
    IDirect3DVertexBuffer9* vertexBuffer = nullptr; // default pool: let go across a device reset
    UINT vertexCapacity = 0;                        // vertices the buffer holds
    D3DXMATRIX transform;
    bool begun = false;
    DWORD flags = 0;
    bool stateSaved = false;                        // Begin saved what End sets back
    PlatformStateBlock* savedState = nullptr;
    IDirect3DBaseTexture9* savedTexture = nullptr;
    IDirect3DVertexDeclaration9* savedDeclaration = nullptr;
    std::vector<SpriteVertex> vertices;
    std::vector<Run> runs;
};
} // namespace

HRESULT D3DXCreateSprite(IDirect3DDevice9* device, ID3DXSprite** sprite)
{
    if (sprite != nullptr)
        *sprite = nullptr;
    if (device == nullptr || sprite == nullptr || SDL_GL_GetCurrentContext() == nullptr)
        return D3DERR_INVALIDCALL;
    Sprite* made = new Sprite(device);
    if (!made->create())
    {
        made->Release();
        return D3DERR_INVALIDCALL;
    }
    *sprite = made;
    return D3D_OK;
}

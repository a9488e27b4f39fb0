// EffectQuad: a screen-filling quad for the effect and cache tests: POSITION
// and UV0, clip-space corners with v = 0 at the top, in default-pool buffers
// of the given device.
#pragma once

#include "platform/D3D9.h"

#include <cstdint>
#include <cstring>

// Call make before draw and release after. make stops at the first failure and leaves the objects
// made so far set, so release frees them either way.
struct EffectQuad
{
    IDirect3DDevice9* device = nullptr;
    IDirect3DVertexBuffer9* vertices = nullptr;
    IDirect3DIndexBuffer9* indices = nullptr;
    IDirect3DVertexDeclaration9* declaration = nullptr;

    bool make(IDirect3DDevice9* onDevice)
    {
        device = onDevice;
        // Five floats per corner (x, y, z, u, v), so 20 bytes each: top-left (-1, 1) at uv (0, 0)
        // through bottom-right (1, -1) at uv (1, 1), all at depth 0.5.
        const float corners[] = {
            -1, 1, 0.5f, 0, 0, 1, 1, 0.5f, 1, 0, -1, -1, 0.5f, 0, 1, 1, -1, 0.5f, 1, 1,
        };
        // Two triangles over the four corners share the diagonal from corner 1 to corner 2; the
        // indices are 32-bit, hence D3DFMT_INDEX32.
        const int32_t triangles[] = {0, 1, 2, 2, 1, 3};
        // UV0 starts at byte 12, after the three position floats.
        const D3DVERTEXELEMENT9 elements[] = {
            {0, 0, D3DDECLTYPE_FLOAT3, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_POSITION, 0},
            {0, 12, D3DDECLTYPE_FLOAT2, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_TEXCOORD, 0},
            D3DDECL_END(),
        };
        void* data = nullptr;
        if (FAILED(device->CreateVertexBuffer(sizeof(corners), 0, 0, D3DPOOL_DEFAULT, &vertices, nullptr)) ||
            FAILED(vertices->Lock(0, 0, &data, 0)))
            return false;
        std::memcpy(data, corners, sizeof(corners));
        vertices->Unlock();
        if (FAILED(device->CreateIndexBuffer(sizeof(triangles), 0, D3DFMT_INDEX32, D3DPOOL_DEFAULT, &indices,
                                             nullptr)) ||
            FAILED(indices->Lock(0, 0, &data, 0)))
            return false;
        std::memcpy(data, triangles, sizeof(triangles));
        indices->Unlock();
        return SUCCEEDED(device->CreateVertexDeclaration(elements, &declaration));
    }
    void release()
    {
        if (vertices != nullptr)
            vertices->Release();
        if (indices != nullptr)
            indices->Release();
        if (declaration != nullptr)
            declaration->Release();
        vertices = nullptr;
        indices = nullptr;
        declaration = nullptr;
    }
    void draw()
    {
        device->SetVertexDeclaration(declaration);
        device->SetStreamSource(0, vertices, 0, 20);
        device->SetIndices(indices);
        // Four vertices and two triangles, read with the 20-byte stride set above.
        device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, 4, 0, 2);
    }
};

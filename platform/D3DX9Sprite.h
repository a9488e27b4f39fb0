// D3DX9Sprite: the D3DX 9 sprite, ID3DXSprite made by D3DXCreateSprite, on
// our GL device. Everything 2D of the game goes through one: textured
// rectangles in the pixel space of the current viewport (origin at the top
// left, y down), collected between Begin and End and drawn in the order of the
// Draw calls. The renderer owns the game's sprite for the whole run; it needs
// the device's GL context current whenever it is called.
//
// What it implements:
// - Draw: the texture's source rectangle (or the whole texture) with its top-
//   left corner at position minus centre, then through the sprite transform;
//   texels land one to one on pixels at integer positions (GL samples at
//   pixel centres, so no half-pixel shift is wanted), with point sampling and
//   clamped addressing. The colour multiplies the texel, alpha included.
// - Begin with D3DXSPRITE_ALPHABLEND blends by source alpha (SRCALPHA,
//   INVSRCALPHA); without it the sprites overwrite. Depth testing and culling
//   are off while a batch draws. Begin saves the device's render and sampler
//   states and the texture of stage 0, End (after drawing) restores them,
//   unless D3DXSPRITE_DONOTSAVESTATE is given.
// - SetTransform / GetTransform: a 2D world transform applied to each corner
//   of the following Draws (x, y, 0, 1 times the matrix).
// - Flush draws what is queued; End flushes and ends the batch.
// - OnLostDevice lets go of the sprite's default-pool vertex buffer, so the
//   device can be reset; OnResetDevice makes it again.
// What it does not: D3DXSPRITE_OBJECTSPACE, billboards, sorting by texture
// or depth, D3DXSPRITE_DONOTMODIFY_RENDERSTATE, the view and projection
// transforms of object-space sprites, z of a position (ignored).
#pragma once

#include "platform/D3D9.h"
#include "platform/D3DX9Math.h"

// Begin flags.
constexpr DWORD D3DXSPRITE_DONOTSAVESTATE = 1 << 0;
constexpr DWORD D3DXSPRITE_ALPHABLEND = 1 << 4;

struct ID3DXSprite : IUnknown
{
    virtual HRESULT GetDevice(IDirect3DDevice9** device) = 0;
    virtual HRESULT GetTransform(D3DXMATRIX* transform) = 0;
    virtual HRESULT SetTransform(const D3DXMATRIX* transform) = 0;
    // D3DERR_INVALIDCALL while a batch is already open.
    virtual HRESULT Begin(DWORD flags) = 0;
    // Queues one rectangle. sourceRect null: the whole texture; center null:
    // (0, 0); position null: (0, 0). D3DERR_INVALIDCALL, and nothing drawn,
    // for a null texture or outside Begin/End. An empty source rectangle is
    // accepted and draws nothing.
    virtual HRESULT Draw(IDirect3DTexture9* texture, const RECT* sourceRect, const D3DXVECTOR3* center,
                         const D3DXVECTOR3* position, D3DCOLOR color) = 0;
    virtual HRESULT Flush() = 0;
    virtual HRESULT End() = 0;
    virtual HRESULT OnLostDevice() = 0;
    virtual HRESULT OnResetDevice() = 0;
};

// D3D_OK with *sprite set (the transform is the identity); D3DERR_INVALIDCALL,
// with *sprite null, for null arguments or when the device's GL context is
// not current or the sprite's GL program cannot be built.
HRESULT D3DXCreateSprite(IDirect3DDevice9* device, ID3DXSprite** sprite);

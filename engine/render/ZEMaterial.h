// ZEMaterial: how one mesh of a scene object is drawn: the technique family,
// texture or colour, ambient floor, specular values and the two shadow flags.
// A plain record that the game writes directly; one per mesh name, made with
// its default values by the ZESceneObject that owns it and deleted with it.
#pragma once

#include "platform/D3DX9Math.h"

struct ZETextureHandle;

struct ZEMaterial
{
    // The technique families (shadingMode).
    enum ShadingMode
    {
        PLAIN = 0,     // lit per vertex
        PER_PIXEL = 1, // lit per pixel
        SPECULAR = 2   // lit per pixel, with a specular highlight
    };

    float ambience = 0.3f;                          // light level of an unlit side, 0..1 ("ambienceFactor")
    int shadingMode = PER_PIXEL;                    // ShadingMode
    ZETextureHandle* texture = nullptr;             // set: textured technique; null: the colour below
    D3DXVECTOR4 color = D3DXVECTOR4(1, 1, 1, 1);    // r, g, b, a, 0..1; used while texture is null
    float specPower = 1.0f;                         // highlight exponent; mode 2 only
    float specIntensity = 0.0f;                     // highlight strength, 0..1; mode 2 only (none until set)
    bool castsShadow = false;                       // drawn into the shadow map
    bool receivesShadow = false;                    // takes the shadowed technique while shadows are on
};

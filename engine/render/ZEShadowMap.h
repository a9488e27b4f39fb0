// ZEShadowMap: the real-time shadows of a shader model 3.0 card. Every frame
// the meshes whose material casts shadows are drawn from the light into a
// 1024 x 1024 single-channel float render target with "ShadowCaster.fx"; the
// main effect's shadowed techniques then read that texture. Created by the
// match screen (only with shader model 3.0), then owned by the renderer
// through ZERenderer::shadowMap until the renderer is destroyed. It owns the
// texture, its surface and the depth surface; the effect belongs to the
// resource cache. Around a device reset the renderer releases the three
// surfaces and has createSurfaces make them again.
#pragma once

#include "platform/D3DX9Effect.h"
#include "platform/D3DX9Math.h"

class ZERenderer;
class ZESceneObject;
struct ZEMesh;

class ZEShadowMap
{
public:
    static constexpr UINT size = 1024; // texels along each side of the map and its depth surface

    ZERenderer* renderer;          // set at creation
    IDirect3DTexture9* texture;    // D3DFMT_R32F render target; null before createSurfaces and after a release
    IDirect3DSurface9* surface;    // level 0 of texture: the shadow pass's render target
    IDirect3DSurface9* depth;      // the shadow pass's D16 depth buffer
    D3DXMATRIX lightView;          // set by the match screen
    D3DXMATRIX lightProjection;    // set by the match screen
    ID3DXEffect* effect;           // "ShadowCaster.fx", the resource cache's
    D3DXHANDLE technique;          // "Shadow"
    D3DXHANDLE wvpParameter;       // "wvp"

    explicit ZEShadowMap(ZERenderer* renderer);
    // Releases surface, depth and texture, those that exist.
    ~ZEShadowMap();
    ZEShadowMap(const ZEShadowMap&) = delete;
    ZEShadowMap& operator=(const ZEShadowMap&) = delete;

    // Loads the caster effect and makes the surfaces; false (the game then
    // runs without shadows) when either fails, an effect without its
    // technique "Shadow" included (logged with the file's path).
    bool init();
    // The texture, its surface and the depth surface; each failure is logged
    // and answered with false, leaving what was made in place.
    bool createSurfaces();
    // Releases surface, depth and texture, in this order, and nulls them.
    void releaseSurfaces();
    // True while the texture, its surface and the depth surface all exist:
    // only then can the map be drawn into and read.
    bool ready() const;

    // Draws every mesh of the object whose material casts shadows.
    void drawObject(ZESceneObject* object);
    // One mesh at world, seen from the light.
    void drawMesh(ZEMesh* mesh, const D3DXMATRIX& world);
};

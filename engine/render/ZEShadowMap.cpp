/*
 * Loads the shadow-caster effect, makes the square float render target and its depth surface, and
 * draws each shadow-casting mesh into that target as seen from the light. init must succeed before
 * drawObject is called, because drawMesh uses effect, technique and wvpParameter without testing
 * them. ready() tells whether all three surfaces exist.
 */
#include "engine/render/ZEShadowMap.h"

#include "engine/cache/ZEResourceCache.h"
#include "engine/mesh/ZEMesh.h"
#include "engine/render/ZEMaterial.h"
#include "engine/render/ZERenderer.h"
#include "engine/render/ZESceneObject.h"
#include "engine/util/ZEError.h"
#include "engine/util/ZEString.h"

ZEShadowMap::ZEShadowMap(ZERenderer* renderer)
    : renderer(renderer), texture(nullptr), surface(nullptr), depth(nullptr), effect(nullptr), technique(nullptr),
      wvpParameter(nullptr)
{
    D3DXMatrixIdentity(&lightView);
    D3DXMatrixIdentity(&lightProjection);
}

ZEShadowMap::~ZEShadowMap()
{
    releaseSurfaces();
}

bool ZEShadowMap::init()
{
    // Without a resource cache there is no effect, so the game runs without shadows.
    effect = renderer->resources != nullptr ? renderer->resources->getEffect(L"ShadowCaster.fx") : nullptr;
    if (effect == nullptr)
        return false;
    technique = effect->GetTechniqueByName("Shadow");
    wvpParameter = effect->GetParameterByName(nullptr, "wvp");
    if (technique == nullptr)
    {
        // A file cut short: the match goes on without shadows.
        logError("Could not load " + narrow(renderer->resources->effectPath(L"ShadowCaster.fx")) +
                 ": no technique Shadow");
        // Clearing effect leaves the map in the same state as when the effect failed to load.
        effect = nullptr;
        return false;
    }
    return createSurfaces();
}

bool ZEShadowMap::createSurfaces()
{
    IDirect3DDevice9* device = renderer->device;
    // Each texel holds one 32-bit float. D3DPOOL_DEFAULT resources must be released before a
    // device reset, which is why releaseSurfaces exists.
    if (FAILED(device->CreateTexture(size, size, 1, D3DUSAGE_RENDERTARGET, D3DFMT_R32F, D3DPOOL_DEFAULT, &texture,
                                     nullptr)))
    {
        texture = nullptr;
        logError("Could not allocate the texture for the shadow map.");
        return false;
    }
    texture->GetSurfaceLevel(0, &surface);
    // If this fails, texture and surface stay in place, and ready() stays false until a later call
    // succeeds.
    if (FAILED(device->CreateDepthStencilSurface(size, size, D3DFMT_D16, D3DMULTISAMPLE_NONE, 0, TRUE, &depth,
                                                 nullptr)))
    {
        depth = nullptr;
        logError("Unable to create shadow depth surface");
        return false;
    }
    return true;
}

void ZEShadowMap::releaseSurfaces()
{
    // The surface is released before the texture it was taken from.
    releaseAndClear(surface);
    releaseAndClear(depth);
    releaseAndClear(texture);
}

bool ZEShadowMap::ready() const
{
    return texture != nullptr && surface != nullptr && depth != nullptr;
}

void ZEShadowMap::drawObject(ZESceneObject* object)
{
    if (object->model == nullptr)
        return;
    for (const auto& mesh : *object->model)
    {
        ZEMaterial* material = object->material(mesh.first);
        // A mesh with no material, or whose material casts no shadow, is skipped.
        if (material != nullptr && material->castsShadow)
            drawMesh(mesh.second, object->world);
    }
}

void ZEShadowMap::drawMesh(ZEMesh* mesh, const D3DXMATRIX& world)
{
    IDirect3DDevice9* device = renderer->device;
    effect->SetTechnique(technique);
    UINT passes = 0;
    effect->Begin(&passes, 0);
    D3DXMATRIX worldView, wvp;
    // With D3DX row vectors, world × lightView × lightProjection carries model space into the
    // light's clip space.
    D3DXMatrixMultiply(&worldView, &world, &lightView);
    D3DXMatrixMultiply(&wvp, &worldView, &lightProjection);
    effect->SetMatrix(wvpParameter, &wvp);
    for (UINT pass = 0; pass < passes; ++pass)
    {
        effect->BeginPass(pass);
        drawMeshTriangles(device, *mesh);
        effect->EndPass();
    }
    effect->End();
}

/*
 * Drives the shading effect: load fetches the effect file for the renderer's shader model from the
 * resource cache and looks up technique and parameter handles by name. Each frame,
 * setFrameParameters hands the view and projection members, the light and camera positions and,
 * with shadows on, the shadow map to the effect. drawObject then sets the object's matrices and
 * draws every mesh that has a material, with a technique picked from that material, running all
 * passes. load must succeed before any call that uses the effect.
 */
#include "engine/render/ZEEffect.h"

#include "engine/cache/ZEResourceCache.h"
#include "engine/cache/ZETextureHandle.h"
#include "engine/mesh/ZEMesh.h"
#include "engine/render/ZEMaterial.h"
#include "engine/render/ZERenderer.h"
#include "engine/render/ZESceneObject.h"
#include "engine/render/ZEShadowMap.h"
#include "engine/util/ZEError.h"
#include "engine/util/ZEString.h"

// Indexed by Technique, so each name must sit at its enum value's place; load looks up
// techniques[t] by techniqueNames[t].
const char* const ZEEffect::techniqueNames[TECHNIQUE_COUNT] = {
    "ModTexture",         "LightingOnly",         "PPLightingOnly",       "PPModTexture",
    "PPHSLightingOnly",   "PPHSModTexture",       "PPSpecLightingOnly",   "PPSpecModTexture",
    "PPSpecHSLightingOnly", "PPSpecHSModTexture",
};

// Indexed by the parameter enum in the same way; load looks each one up by the name at its index.
const char* const ZEEffect::parameterNames[PARAMETER_COUNT] = {
    "world",     "view",       "projection",     "wvp",           "lightSourcePosition",
    "ambienceFactor", "meshTexture", "meshColor", "cameraPosition", "specPower",
    "specIntensity", "lightViewProj", "shadowMap",
};

const char* const ZEEffect::seenThroughTechniqueName = "SeenThrough";

namespace
{
// Looked up in this order, the shadowed ones only with shader model 3.0.
const ZEEffect::Technique unshadowedTechniques[] = {
    ZEEffect::MOD_TEXTURE,      ZEEffect::LIGHTING_ONLY,        ZEEffect::PP_LIGHTING_ONLY,
    ZEEffect::PP_MOD_TEXTURE,   ZEEffect::PPSPEC_LIGHTING_ONLY, ZEEffect::PPSPEC_MOD_TEXTURE,
};
const ZEEffect::Technique shadowedTechniques[] = {
    ZEEffect::PPHS_LIGHTING_ONLY,
    ZEEffect::PPHS_MOD_TEXTURE,
    ZEEffect::PPSPECHS_LIGHTING_ONLY,
    ZEEffect::PPSPECHS_MOD_TEXTURE,
};
}

// The positions have w set to 1 so the effect reads them as points; handles stay null until load.
ZEEffect::ZEEffect(ZERenderer* renderer)
    : cameraPosition(0, 0, 0, 1), lightPosition(0, 0, 0, 1), renderer(renderer), effect(nullptr),
      seenThroughTechnique(nullptr)
{
    D3DXMatrixIdentity(&view);
    D3DXMatrixIdentity(&projection);
    for (D3DXHANDLE& handle : techniques)
        handle = nullptr;
    for (D3DXHANDLE& handle : parameters)
        handle = nullptr;
}

const wchar_t* ZEEffect::fileName(bool shaderModel3)
{
    // Shader model 3 gets the file that also holds the shadowed techniques.
    return shaderModel3 ? L"TexturesAndColors.fx" : L"TexturesAndColors2.fx";
}

bool ZEEffect::load()
{
    const wchar_t* file = fileName(renderer->shaderModel3);
    effect = renderer->resources != nullptr ? renderer->resources->getEffect(file) : nullptr;
    // Without a cache or without the effect, load fails and the handles stay null.
    if (effect == nullptr)
        return false;
    const char* missing = nullptr;
    for (Technique t : unshadowedTechniques)
    {
        techniques[t] = effect->GetTechniqueByName(techniqueNames[t]);
        // Only the first missing technique is remembered for the message, but every lookup still
        // runs.
        if (techniques[t] == nullptr && missing == nullptr)
            missing = techniqueNames[t];
    }
    // Without shader model 3 the shadowed handles stay as they were, null after construction.
    if (renderer->shaderModel3)
    {
        for (Technique t : shadowedTechniques)
        {
            techniques[t] = effect->GetTechniqueByName(techniqueNames[t]);
            if (techniques[t] == nullptr && missing == nullptr)
                missing = techniqueNames[t];
        }
    }
    // A file cut short loses its techniques, which come last; every mesh
    // drawn with one of them would vanish without a word.
    if (missing != nullptr)
    {
        logError("Could not load " + narrow(renderer->resources->effectPath(file)) + ": no technique " + missing);
        // Clearing the effect keeps a file without its needed techniques from being drawn with.
        effect = nullptr;
        return false;
    }
    for (int p = 0; p < PARAMETER_COUNT; ++p)
        parameters[p] = effect->GetParameterByName(nullptr, parameterNames[p]);
    // Optional: when the file lacks it, drawSeenThrough draws nothing.
    seenThroughTechnique = effect->GetTechniqueByName(seenThroughTechniqueName);
    return true;
}

void ZEEffect::setFrameParameters()
{
    effect->SetMatrix(parameters[VIEW], &view);
    effect->SetMatrix(parameters[PROJECTION], &projection);
    effect->SetVector(parameters[LIGHT_SOURCE_POSITION], &lightPosition);
    effect->SetVector(parameters[CAMERA_POSITION], &cameraPosition);
    // The shadow map and the light's matrix are given to the effect only when shadows are on.
    if (renderer->shadowsOn())
    {
        ZEShadowMap* map = renderer->shadowMap;
        effect->SetTexture(parameters[SHADOW_MAP], map->texture);
        D3DXMATRIX lightViewProj;
        // D3DX multiplies row vectors, so lightView applies first and lightProjection after it.
        D3DXMatrixMultiply(&lightViewProj, &map->lightView, &map->lightProjection);
        effect->SetMatrix(parameters[LIGHT_VIEW_PROJ], &lightViewProj);
    }
}

void ZEEffect::releaseShadowMap()
{
    if (effect != nullptr)
        effect->SetTexture(parameters[SHADOW_MAP], nullptr);
}

void ZEEffect::setObjectMatrices(ZESceneObject* object)
{
    effect->SetMatrix(parameters[WORLD], &object->world);
    D3DXMATRIX worldView, wvp;
    // Uses the view and projection members, so they must be set before the object is drawn for the
    // product to match the frame.
    D3DXMatrixMultiply(&worldView, &object->world, &view);
    D3DXMatrixMultiply(&wvp, &worldView, &projection);
    effect->SetMatrix(parameters[WVP], &wvp);
}

void ZEEffect::drawSeenThrough(ZESceneObject* object)
{
    if (seenThroughTechnique == nullptr || object->model == nullptr)
        return;
    setObjectMatrices(object);
    effect->SetTechnique(seenThroughTechnique);
    effect->SetVector(parameters[MESH_COLOR], &object->seenThroughColor);
    // One colour for all meshes of the object, and only meshes with a material are drawn, as in
    // drawObject.
    for (const auto& mesh : *object->model)
    {
        if (object->material(mesh.first) == nullptr)
            continue;
        drawPasses(*mesh.second);
    }
}

void ZEEffect::drawPasses(const ZEMesh& mesh)
{
    UINT passes = 0;
    // With D3DXFX_DONOTSAVESTATE the device states the passes change are not saved or restored.
    effect->Begin(&passes, D3DXFX_DONOTSAVESTATE);
    for (UINT pass = 0; pass < passes; ++pass)
    {
        effect->BeginPass(pass);
        drawMeshTriangles(renderer->device, mesh);
        effect->EndPass();
    }
    effect->End();
}

void ZEEffect::drawObject(ZESceneObject* object)
{
    // The matrices are set even when the object has no model, in which case nothing is drawn.
    setObjectMatrices(object);
    if (object->model == nullptr)
        return;
    for (const auto& mesh : *object->model)
    {
        ZEMaterial* material = object->material(mesh.first);
        if (material != nullptr)
            drawMesh(mesh.second, material);
    }
}

ZEEffect::Technique ZEEffect::chooseTechnique(int shadingMode, bool shadowed, bool textured)
{
    switch (shadingMode)
    {
    case ZEMaterial::PLAIN:
        // Plain shading never uses a shadowed technique, whatever shadowed says.
        return textured ? MOD_TEXTURE : LIGHTING_ONLY;
    case ZEMaterial::SPECULAR:
        if (shadowed)
            return textured ? PPSPECHS_MOD_TEXTURE : PPSPECHS_LIGHTING_ONLY;
        return textured ? PPSPEC_MOD_TEXTURE : PPSPEC_LIGHTING_ONLY;
    default:
        // The per-pixel family, which is also what an unknown mode gets.
        if (shadowed)
            return textured ? PPHS_MOD_TEXTURE : PPHS_LIGHTING_ONLY;
        return textured ? PP_MOD_TEXTURE : PP_LIGHTING_ONLY;
    }
}

void ZEEffect::drawMesh(ZEMesh* mesh, ZEMaterial* material)
{
    // A shadowed technique is chosen only when the material receives shadows and the renderer has
    // shadows on.
    bool shadowed = material->receivesShadow && renderer->shadowsOn();
    effect->SetTechnique(techniques[chooseTechnique(material->shadingMode, shadowed, material->texture != nullptr)]);
    effect->SetFloat(parameters[AMBIENCE_FACTOR], material->ambience);
    if (material->shadingMode == ZEMaterial::SPECULAR)
    {
        // Specular power and intensity reach the effect only for specular materials.
        effect->SetFloat(parameters[SPEC_POWER], material->specPower);
        effect->SetFloat(parameters[SPEC_INTENSITY], material->specIntensity);
    }
    if (material->texture != nullptr)
        effect->SetTexture(parameters[MESH_TEXTURE], material->texture->texture);
    else
        effect->SetVector(parameters[MESH_COLOR], &material->color);

    drawPasses(*mesh);
}

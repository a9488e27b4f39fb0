// ZEEffect: the main effect through which every scene object is drawn. It
// loads "TexturesAndColors.fx" (shader model 3.0, with the shadowed
// techniques) or "TexturesAndColors2.fx", keeps the handles of its ten
// techniques and thirteen parameters, sets the frame's values once per frame
// and draws each mesh of an object with the technique its material picks.
// One instance, created and loaded by the renderer at start-up and kept for
// the run; the effect itself belongs to the resource cache, and its handles
// stay valid across a device reset.
#pragma once

#include "platform/D3DX9Effect.h"
#include "platform/D3DX9Math.h"

class ZERenderer;
class ZESceneObject;
struct ZEMaterial;
struct ZEMesh;

class ZEEffect
{
public:
    // The techniques, in the order of their handles.
    enum Technique
    {
        MOD_TEXTURE,
        LIGHTING_ONLY,
        PP_LIGHTING_ONLY,
        PP_MOD_TEXTURE,
        PPHS_LIGHTING_ONLY,
        PPHS_MOD_TEXTURE,
        PPSPEC_LIGHTING_ONLY,
        PPSPEC_MOD_TEXTURE,
        PPSPECHS_LIGHTING_ONLY,
        PPSPECHS_MOD_TEXTURE,
        TECHNIQUE_COUNT
    };

    // The parameters, in the order of their handles.
    enum Parameter
    {
        WORLD,
        VIEW,
        PROJECTION,
        WVP,
        LIGHT_SOURCE_POSITION,
        AMBIENCE_FACTOR,
        MESH_TEXTURE,
        MESH_COLOR,
        CAMERA_POSITION,
        SPEC_POWER,
        SPEC_INTENSITY,
        LIGHT_VIEW_PROJ,
        SHADOW_MAP,
        PARAMETER_COUNT
    };

    static const char* const techniqueNames[TECHNIQUE_COUNT];
    static const char* const parameterNames[PARAMETER_COUNT];
    // The technique that draws an object's outline where it is hidden
    // (drawSeenThrough); an effect file without it simply draws none.
    static const char* const seenThroughTechniqueName;

    D3DXMATRIX view;            // camera view; copied from the camera every frame
    D3DXMATRIX projection;      // set once by the renderer after load
    D3DXVECTOR4 cameraPosition; // table units, w = 1; written every frame
    D3DXVECTOR4 lightPosition;  // table units, w = 1; written by the match screen
    ZERenderer* renderer;       // set at creation
    ID3DXEffect* effect;        // the resource cache's; null until load succeeds
    D3DXHANDLE techniques[TECHNIQUE_COUNT];
    D3DXHANDLE parameters[PARAMETER_COUNT];
    D3DXHANDLE seenThroughTechnique; // null when the file has none

    explicit ZEEffect(ZERenderer* renderer);

    // Loads the effect file the renderer's shader model asks for and looks up
    // every handle (parameter names the file lacks give null handles). False
    // when the file could not be loaded or lacks one of the techniques that
    // shader model uses (logged with the file's path).
    bool load();

    // The effect file that load asks the cache for on a device with or
    // without shader model 3.0.
    static const wchar_t* fileName(bool shaderModel3);

    // Once per frame, before the first object: view, projection, light and
    // camera, and the shadow map's texture and matrix while shadows are on.
    void setFrameParameters();

    // The object's world matrices, then each of its meshes that has a
    // material, in byte-wise name order.
    void drawObject(ZESceneObject* object);

    // The object again, every mesh that has a material, with the seen-through
    // technique in the object's seenThroughColor; the renderer calls it after
    // the scene with the depth test reversed, so that only the parts behind
    // nearer surfaces are drawn. Nothing without the technique.
    void drawSeenThrough(ZESceneObject* object);

    // One mesh with its material's technique and values.
    void drawMesh(ZEMesh* mesh, ZEMaterial* material);

    // Before a device reset: lets go of the shadow map's texture, which the
    // effect holds since the last shadowed frame; the device cannot be reset
    // while it is alive. The next shadowed frame sets it again.
    void releaseShadowMap();

private:
    // "world" and "wvp" for the object.
    void setObjectMatrices(ZESceneObject* object);
    // Every pass of the technique set, the mesh's triangles in each.
    void drawPasses(const ZEMesh& mesh);

public:
    // The technique for a material's shading mode, whether the mesh is drawn
    // shadowed this frame, and whether it has a texture.
    static Technique chooseTechnique(int shadingMode, bool shadowed, bool textured);
};

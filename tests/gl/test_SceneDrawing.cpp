// How the main effect, the shadow map and the renderer's two 3D passes drive
// their effects: the technique each material gets, the values sent per mesh
// and per frame, the order of the meshes, objects without a model, and when
// the shadow pass runs. The effects are recording stand-ins on a real
// device; the last tests load the data tree's effect files themselves.
#include <gtest/gtest.h>

#include "RecordingEffect.h"
#include "engine/cache/ZEResourceCache.h"
#include "engine/cache/ZETextureHandle.h"
#include "engine/mesh/ZEMesh.h"
#include "engine/render/ZECamera.h"
#include "engine/render/ZEEffect.h"
#include "engine/render/ZERenderer.h"
#include "engine/render/ZESceneObject.h"
#include "engine/render/ZEShadowMap.h"
#include "support/GLTestDevice.h"
#include "support/ScratchDirectory.h"
#include "support/SourceFolder.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace
{
std::vector<std::string> allTechniques()
{
    return std::vector<std::string>(ZEEffect::techniqueNames, ZEEffect::techniqueNames + ZEEffect::TECHNIQUE_COUNT);
}
std::vector<std::string> allParameters()
{
    return std::vector<std::string>(ZEEffect::parameterNames, ZEEffect::parameterNames + ZEEffect::PARAMETER_COUNT);
}

D3DXMATRIX translation(float x, float y, float z)
{
    D3DXMATRIX m;
    D3DXMatrixTranslation(&m, x, y, z);
    return m;
}

// Fixture wiring a real test device to recording effects. The cache hands the main and caster
// effects out under the file names the engine asks for, the renderer points at the device, the
// cache and a loaded ZEEffect, and a ready shadow map with shadows on is the default state that
// each test changes.
class SceneDrawing : public ::testing::Test
{
protected:
    // The order matters: the cache must hold the effects before effect.load(), which fetches the
    // main effect from it. TheShaderModelPicksTheEffectFile shows that load() fails when the
    // expected file is not offered.
    void SetUp() override
    {
        ASSERT_TRUE(gl.create()) << gl.failure;
        cache = new ZEResourceCache(widen(scratch.path() + "/resources/"), gl.device, nullptr);
        cache->effects[L"TexturesAndColors.fx"] = &mainEffect;
        cache->effects[L"ShadowCaster.fx"] = &casterEffect;
        renderer.device = gl.device;
        renderer.direct3d = gl.direct3d;
        renderer.resources = cache;
        // With shader model 3, load() asks for TexturesAndColors.fx, the name registered above.
        // Under model 2 it would ask for TexturesAndColors2.fx and fail here.
        renderer.shaderModel3 = true;
        renderer.effect = &effect;
        ASSERT_TRUE(effect.load());
        // The camera view moves the scene 50 units along z, inside the 20 to 220 depth range of
        // the projection below.
        D3DXMatrixTranslation(&effect.view, 0, 0, 50);
        D3DXMatrixPerspectiveFovLH(&effect.projection, 0.8f, 4.0f / 3.0f, 20.0f, 220.0f);

        map = new ZEShadowMap(&renderer);
        // init() must succeed so the map has surfaces. Tests that call releaseSurfaces() rely on
        // this starting state.
        ASSERT_TRUE(map->init());
        // The light sits 51 units above the origin looking down, with z as up because the view
        // direction is along y. Its projection uses a 2-radian field, a square aspect, and depths
        // 1 to 300.
        D3DXVECTOR3 eye(0, 51, 0), at(0, 0, 0), up(0, 0, 1);
        D3DXMatrixLookAtLH(&map->lightView, &eye, &at, &up);
        D3DXMatrixPerspectiveFovLH(&map->lightProjection, 2.0f, 1.0f, 1.0f, 300.0f);
        renderer.shadowMap = map;
        // Non-zero means shadows on. Each case that depends on it sets it again.
        renderer.shadowMode = 1;
    }
    void TearDown() override
    {
        // Objects are often locals of the test body, so the renderer must not keep pointers to
        // them.
        renderer.sceneObjects.clear();
        delete renderer.shadowMap; // before the device goes
        renderer.shadowMap = nullptr;
        // Only the pointers are dropped here; gl.destroy() below releases the device itself.
        renderer.device = nullptr;   // the test device's, released by it
        renderer.direct3d = nullptr;
        renderer.effect = nullptr;
        gl.destroy();
        delete cache;
        // The meshes are owned here and not by the models. The models in the unique_ptr vector are
        // freed later, with the fixture.
        for (ZEMesh* mesh : meshes)
            delete mesh;
    }

    // A model of meshes by name; the meshes have no buffers, so drawing
    // them reaches the device but shows nothing.
    ZEModel* model(std::initializer_list<const char*> names)
    {
        // Each mesh claims one triangle of three vertices, so drawing it makes a draw call and the
        // recording effect logs a pass.
        ZEModel* m = new ZEModel;
        for (const char* name : names)
        {
            ZEMesh* mesh = new ZEMesh;
            mesh->vertexCount = 3;
            mesh->triangleCount = 1;
            meshes.push_back(mesh);
            (*m)[name] = mesh;
        }
        // The model is kept alive until the fixture ends; the caller gets a non-owning pointer.
        models.emplace_back(m);
        return m;
    }

    ScratchDirectory scratch;
    GLTestDevice gl;
    RecordingEffect mainEffect{allTechniques(), allParameters()};
    RecordingEffect casterEffect{{"Shadow"}, {"wvp"}};
    ZEResourceCache* cache = nullptr;
    ZERenderer renderer;
    ZEEffect effect{&renderer};
    ZEShadowMap* map = nullptr;
    std::vector<ZEMesh*> meshes;
    std::vector<std::unique_ptr<ZEModel>> models;
};
} // namespace

// The technique is built from the shading mode (0 plain, 1 PP, 2 PPSpec), then HS, then the
// texture suffix. HS appears only when the material receives shadow, shadowMode is non-zero, the
// map has surfaces and the mode is not 0. Example: mode 0, receiving, shadows on, textured gives
// ModTexture.
TEST_F(SceneDrawing, EachMaterialTakesTheTechniqueOfItsModeShadowAndTexture)
{
    ZETextureHandle cell; // a texture that failed to load still counts as a texture
    struct Case
    {
        int shadingMode;
        bool receivesShadow;
        int shadowMode;
        bool mapReady;
        bool textured;
        const char* technique;
    } cases[] = {
        {0, true, 1, true, true, "ModTexture"},
        {0, true, 1, true, false, "LightingOnly"},
        {0, false, 0, true, false, "LightingOnly"},
        {1, false, 1, true, true, "PPModTexture"},
        {1, false, 1, true, false, "PPLightingOnly"},
        {1, true, 1, true, false, "PPHSLightingOnly"},
        {1, true, 1, true, true, "PPHSModTexture"},
        {1, true, 0, true, true, "PPModTexture"},
        {2, false, 1, true, true, "PPSpecModTexture"},
        {2, false, 1, true, false, "PPSpecLightingOnly"},
        {2, true, 1, true, false, "PPSpecHSLightingOnly"},
        {2, true, 1, true, true, "PPSpecHSModTexture"},
        {2, true, 0, true, false, "PPSpecLightingOnly"},
        // A map whose surfaces could not be made again: no shadows anywhere.
        {1, true, 1, false, true, "PPModTexture"},
        {2, true, 1, false, false, "PPSpecLightingOnly"},
    };
    // One mesh and a fresh material per case. The technique is read from the last call the
    // recording effect saw.
    ZEMesh mesh;
    for (const Case& c : cases)
    {
        // Nothing restores the surfaces inside the loop. The map-not-ready cases therefore stand
        // last: every case after the first release runs without surfaces.
        if (!c.mapReady)
            map->releaseSurfaces();
        renderer.shadowMode = c.shadowMode;
        ZEMaterial material;
        material.shadingMode = c.shadingMode;
        material.receivesShadow = c.receivesShadow;
        // Only the pointer's presence decides the suffix. A default handle with no texture still
        // selects ModTexture.
        material.texture = c.textured ? &cell : nullptr;
        effect.drawMesh(&mesh, &material);
        EXPECT_EQ(mainEffect.technique, c.technique)
            << "mode " << c.shadingMode << (c.receivesShadow ? " receiving" : "") << " shadow mode "
            << c.shadowMode << (c.mapReady ? "" : " without surfaces") << (c.textured ? " textured" : "");
    }
}

TEST_F(SceneDrawing, AMeshSendsItsOwnValuesOnly)
{
    ZEMesh mesh;
    ZETextureHandle cell;
    struct Case
    {
        int shadingMode;
        bool textured;
    } cases[] = {{0, false}, {1, true}, {2, false}, {2, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE("mode " + std::to_string(c.shadingMode) + (c.textured ? " textured" : " coloured"));
        ZEMaterial material;
        material.shadingMode = c.shadingMode;
        material.ambience = 0.25f;
        material.specPower = 12.0f;
        material.specIntensity = 0.5f;
        material.color = D3DXVECTOR4(0.8f, 0.7f, 0.3f, 1.0f);
        material.texture = c.textured ? &cell : nullptr;
        // Each case clears the log so that called() and count() see only this draw.
        mainEffect.clear();
        effect.drawMesh(&mesh, &material);

        EXPECT_EQ(mainEffect.floats["ambienceFactor"], 0.25f);
        // Specular values are sent only in mode 2. Ambience and exactly one of the texture or the
        // colour are sent in every mode.
        bool specular = c.shadingMode == 2;
        EXPECT_EQ(mainEffect.called("float specPower"), specular);
        EXPECT_EQ(mainEffect.called("float specIntensity"), specular);
        if (specular)
        {
            EXPECT_EQ(mainEffect.floats["specPower"], 12.0f);
            EXPECT_EQ(mainEffect.floats["specIntensity"], 0.5f);
        }
        EXPECT_EQ(mainEffect.called("texture meshTexture"), c.textured);
        EXPECT_EQ(mainEffect.called("vector meshColor"), !c.textured);
        if (c.textured)
            EXPECT_EQ(mainEffect.textures["meshTexture"], nullptr) << "the cell's texture, null after a failed load";
        else
            EXPECT_EQ(mainEffect.vectors["meshColor"], material.color);
        // No state saved around the main effect's meshes; one draw per pass.
        EXPECT_TRUE(mainEffect.called("begin " + std::to_string(D3DXFX_DONOTSAVESTATE)));
        EXPECT_EQ(mainEffect.count("pass"), 1);
    }
}

// The view, projection, light position and camera position are sent every frame. The shadow-map
// texture and lightViewProj are added only when shadowMode is non-zero and the map still has
// surfaces.
TEST_F(SceneDrawing, ShadowValuesReachTheFrameOnlyWhileShadowsAreOn)
{
    struct Case
    {
        int shadowMode;
        bool mapReady;
        bool shadowValues;
    } cases[] = {{1, true, true}, {0, true, false}, {1, false, false}};
    for (const Case& c : cases)
    {
        // As before, the released map is the last case, since its surfaces stay gone.
        if (!c.mapReady)
            map->releaseSurfaces();
        renderer.shadowMode = c.shadowMode;
        mainEffect.clear();
        effect.setFrameParameters();
        SCOPED_TRACE("shadow mode " + std::to_string(c.shadowMode) + (c.mapReady ? "" : " without surfaces"));
        EXPECT_EQ(mainEffect.matrices["view"], effect.view);
        EXPECT_EQ(mainEffect.matrices["projection"], effect.projection);
        EXPECT_TRUE(mainEffect.called("vector lightSourcePosition"));
        EXPECT_TRUE(mainEffect.called("vector cameraPosition"));
        EXPECT_EQ(mainEffect.called("texture shadowMap"), c.shadowValues);
        EXPECT_EQ(mainEffect.called("matrix lightViewProj"), c.shadowValues);
        if (c.shadowValues)
        {
            EXPECT_EQ(mainEffect.textures["shadowMap"], map->texture);
            // D3DX multiplies row vectors, so the light's view comes first in the product.
            EXPECT_EQ(mainEffect.matrices["lightViewProj"], map->lightView * map->lightProjection);
        }
    }
}

TEST_F(SceneDrawing, AnObjectsMeshesAreDrawnInByteOrderOfTheirNames)
{
    // Each mesh's colour tells it apart: red = its place in byte order.
    struct ColourSpy : RecordingEffect
    {
        using RecordingEffect::RecordingEffect;
        std::vector<float> reds;
        // Every vector passed to SetVector is logged by its x. The expected list holds just the
        // five colours, so drawObject sends no other vector this way.
        HRESULT SetVector(D3DXHANDLE h, const D3DXVECTOR4* v) override
        {
            reds.push_back(v->x);
            return RecordingEffect::SetVector(h, v);
        }
    } spy{allTechniques(), allParameters()};
    // The ZEEffect draws through the spy until the end of the test, when the main recording effect
    // is put back.
    effect.effect = &spy;

    ZESceneObject object(model({"b", "A", "a", "B", "Z", "nomaterial"}));
    object.world = translation(1, 2, 3);
    // The object apparently keeps one material per mesh name. Deleting and erasing one leaves a
    // mesh that drawObject skips, which is why five passes are expected from six meshes.
    delete object.materials["nomaterial"];
    object.materials.erase("nomaterial");
    const char* names[] = {"A", "B", "Z", "a", "b"};
    for (int i = 0; i < 5; ++i)
        object.material(names[i])->color = D3DXVECTOR4((float)i, 0, 0, 1);

    effect.drawObject(&object);
    EXPECT_EQ(spy.reds, (std::vector<float>{0, 1, 2, 3, 4}));
    EXPECT_EQ(spy.count("pass"), 5) << "the mesh without a material is not drawn";
    EXPECT_EQ(spy.matrices["world"], object.world);
    // Row-vector order again: world, then view, then projection.
    EXPECT_EQ(spy.matrices["wvp"], object.world * effect.view * effect.projection);
    effect.effect = &mainEffect;
}

// A null model yields an object with no materials, and a lookup by name returns null. Neither the
// scene pass nor the shadow pass reaches the device.
TEST_F(SceneDrawing, AnObjectWithoutAModelDrawsNothingInEitherPass)
{
    ZESceneObject object(nullptr);
    EXPECT_TRUE(object.materials.empty());
    EXPECT_EQ(object.material("default"), nullptr);
    effect.drawObject(&object);
    map->drawObject(&object);
    EXPECT_FALSE(mainEffect.called("pass"));
    EXPECT_FALSE(casterEffect.called("pass"));
}

TEST_F(SceneDrawing, OnlyCastingMeshesAreDrawnIntoTheShadowMap)
{
    ZESceneObject object(model({"body", "foot", "glow"}));
    object.world = translation(-7.7f, 6.8f, 11.0f);
    // Of the three meshes, only foot casts a shadow, so one caster pass is expected. Receiving and
    // shading mode on glow must not pull it in.
    object.material("foot")->castsShadow = true;
    // Everything but castsShadow is ignored by the shadow pass.
    object.material("glow")->receivesShadow = true;
    object.material("glow")->shadingMode = 2;
    map->drawObject(&object);
    EXPECT_EQ(casterEffect.count("pass"), 1);
    EXPECT_EQ(casterEffect.technique, "Shadow");
    EXPECT_TRUE(casterEffect.called("begin 0")) << "the caster effect keeps the device's state";
    EXPECT_EQ(casterEffect.matrices["wvp"], object.world * map->lightView * map->lightProjection);
}

// render() runs the shadow pass only with shadows on, a ready map and at least one object. An
// empty scene sends no frame values or passes to the main effect at all, while a map without
// surfaces still draws the scene unshadowed.
TEST_F(SceneDrawing, TheShadowPassRunsOnlyForAShadowedSceneWithAReadyMap)
{
    ZECamera camera;
    D3DXQuaternionIdentity(&camera.orientation);
    // The camera has an identity orientation and stands 100 units back on z.
    camera.position = D3DXVECTOR3(0, 0, -100);
    renderer.camera = &camera;
    ZESceneObject caster(model({"default"}));
    caster.material("default")->castsShadow = true;

    struct Case
    {
        const char* what;
        int shadowMode;
        bool mapReady;
        bool withObject;
        bool shadowPass;
        bool scenePass;
    } cases[] = {
        {"shadows on", 1, true, true, true, true},
        {"shadows off", 0, true, true, false, true},
        {"empty scene", 1, true, false, false, false},
        {"map without surfaces", 1, false, true, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The released map is once more the last case.
        if (!c.mapReady)
            map->releaseSurfaces();
        renderer.shadowMode = c.shadowMode;
        renderer.sceneObjects.clear();
        if (c.withObject)
            renderer.sceneObjects.push_back(&caster);
        mainEffect.clear();
        casterEffect.clear();
        // Whatever branch render() took, it must leave the back buffer as render target 0 and
        // clear its saved surfaces.
        renderer.render();
        EXPECT_EQ(casterEffect.called("pass"), c.shadowPass);
        EXPECT_EQ(mainEffect.called("matrix view"), c.scenePass);
        EXPECT_EQ(mainEffect.called("pass"), c.scenePass);
        EXPECT_EQ(mainEffect.called("texture shadowMap"), c.shadowPass);
        // The back buffer is the render target again after the frame.
        EXPECT_EQ(renderer.savedRenderTarget, nullptr);
        EXPECT_EQ(renderer.savedDepthSurface, nullptr);
        IDirect3DSurface9* target = nullptr;
        IDirect3DSurface9* backBuffer = nullptr;
        gl.device->GetRenderTarget(0, &target);
        gl.device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &backBuffer);
        EXPECT_EQ(target, backBuffer);
        // GetRenderTarget and GetBackBuffer each add a reference, released here so the device can
        // be destroyed in TearDown.
        target->Release();
        backBuffer->Release();
    }
    // The camera is a local, so the renderer's pointer is dropped before the test returns.
    renderer.camera = nullptr;
}

TEST_F(SceneDrawing, PurgeDropsTheFlaggedObjectsInOrderAndClearsTheirFlags)
{
    ZESceneObject a(nullptr), b(nullptr), c(nullptr), d(nullptr);
    renderer.sceneObjects = {&a, &b, &c, &d};
    b.pendingRemoval = d.pendingRemoval = true;
    // Purging removes the flagged objects, keeps the survivors in their old order and resets each
    // removed object's flag. With b and d flagged, {a, b, c, d} becomes {a, c}, and a second purge
    // of both leaves the list empty.
    renderer.purgeObjects();
    EXPECT_EQ(renderer.sceneObjects, (std::vector<ZESceneObject*>{&a, &c}));
    EXPECT_FALSE(b.pendingRemoval);
    EXPECT_FALSE(d.pendingRemoval);
    a.pendingRemoval = c.pendingRemoval = true;
    renderer.purgeObjects();
    EXPECT_TRUE(renderer.sceneObjects.empty());
    EXPECT_FALSE(a.pendingRemoval || c.pendingRemoval);
}

// load() chooses the file by shader model: TexturesAndColors.fx for model 3 and
// TexturesAndColors2.fx otherwise. It fails when only the other file is offered. Under model 2,
// the HS technique handles stay null even though the effect offers them.
TEST_F(SceneDrawing, TheShaderModelPicksTheEffectFile)
{
    struct Case
    {
        bool shaderModel3;
        const wchar_t* offered; // the one file the cache has
        bool loads;
        bool shadowedHandles;
    } cases[] = {
        {true, L"TexturesAndColors.fx", true, true},
        {false, L"TexturesAndColors2.fx", true, false},
        {true, L"TexturesAndColors2.fx", false, false},
        {false, L"TexturesAndColors.fx", false, false},
    };
    for (const Case& c : cases)
    {
        cache->effects.clear();
        // Only the expected name is offered, so a wrong pick in load() shows up as a failed load.
        cache->effects[c.offered] = &mainEffect; // it offers all ten techniques
        renderer.shaderModel3 = c.shaderModel3;
        ZEEffect loaded(&renderer);
        EXPECT_EQ(loaded.load(), c.loads);
        if (!c.loads)
            continue;
        for (int t = 0; t < ZEEffect::TECHNIQUE_COUNT; ++t)
        {
            bool shadowed = std::string(ZEEffect::techniqueNames[t]).find("HS") != std::string::npos;
            EXPECT_EQ(loaded.techniques[t] != nullptr, !shadowed || c.shadowedHandles) << ZEEffect::techniqueNames[t];
        }
        for (int p = 0; p < ZEEffect::PARAMETER_COUNT; ++p)
            EXPECT_NE(loaded.parameters[p], nullptr) << ZEEffect::parameterNames[p];
    }
}

// The data tree's effect files compile on our device and offer every
// technique and parameter the engine asks for.
TEST_F(SceneDrawing, TheEffectFilesOfferEveryNameTheEngineAsks)
{
    // A second cache reads the effect files from the source tree; scratch.errorLog() supplies the
    // compile errors if a file fails.
    ZEResourceCache real(widen(sourceFolder() + "/resources/"), gl.device, nullptr);
    struct Case
    {
        const wchar_t* file;
        int techniques; // the first ones of the shader model 2 order, or all ten
        int parameters;
    } cases[] = {{L"TexturesAndColors.fx", 10, 13}, {L"TexturesAndColors2.fx", 6, 11}};
    for (const Case& c : cases)
    {
        ID3DXEffect* loaded = real.getEffect(c.file);
        ASSERT_NE(loaded, nullptr) << scratch.errorLog();
        int techniques = 0, parameters = 0;
        // A name counts when its technique or parameter lookup returns non-null. This gives 10 and
        // 13 for the model 3 file, and 6 and 11 for the model 2 file.
        for (const char* name : ZEEffect::techniqueNames)
            techniques += loaded->GetTechniqueByName(name) != nullptr;
        for (const char* name : ZEEffect::parameterNames)
            parameters += loaded->GetParameterByName(nullptr, name) != nullptr;
        EXPECT_EQ(techniques, c.techniques);
        EXPECT_EQ(parameters, c.parameters) << "the second file has no shadow map and light matrix";
    }
    ID3DXEffect* caster = real.getEffect(L"ShadowCaster.fx");
    ASSERT_NE(caster, nullptr) << scratch.errorLog();
    EXPECT_NE(caster->GetTechniqueByName("Shadow"), nullptr);
    EXPECT_NE(caster->GetParameterByName(nullptr, "wvp"), nullptr);
    // The real cache's effects are released in the test body, while the test device still exists;
    // TearDown destroys it afterwards.
    real.releaseAll();
}

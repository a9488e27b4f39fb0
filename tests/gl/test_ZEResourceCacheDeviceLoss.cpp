/*
 * Checks that the resource cache comes through a lost Direct3D device intact. After its textures,
 * models and effects are released and the device is reset, the same texture handles, model objects
 * and effect pointers hold data reloaded from the files as they stand at the reset. SetUp gives
 * each test its own scratch data tree, with a 1×1 picture, a full-screen quad and the flat-colour
 * effect, and a cache over it. draw renders the quad and reads back the centre pixel, so one
 * colour proves texture, model and effect together. The error log is compared whole.
 */
#include "engine/cache/ZEResourceCache.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "engine/audio/ZESoundSystem.h"
#include "platform/D3DX9Effect.h"
#include "support/GLTestDevice.h"
#include "support/PictureFiles.h"
#include "support/ScratchDirectory.h"
#include "support/SourceFolder.h"

namespace
{

// A mesh covering the whole screen in clip space (with the effect's identity
// wvp), and the tests' flat-colour effect, in a data tree of the test's own.
const char* const screenMesh = "@mesh quad POSITION UV0\n@vertices\n"
                               "-1 1 0.5 0 0\n1 1 0.5 1 0\n-1 -1 0.5 0 1\n1 -1 0.5 1 1\n"
                               "@indices\n0 1 2\n2 1 3\n";

class CacheDeviceLossTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(test.create()) << test.failure;
        // The cache looks files up under these three folders of the scratch "resources/" tree, so
        // all three must exist before it is made.
        for (const char* folder : {"textures", "effects", "models"})
            scratch.makeDirectory(std::string("resources/") + folder);
        // An empty read means the effect source was not found in the source folder; the test stops
        // here rather than fail later at getEffect.
        std::string effect = readFile(sourceFolder() + "/tests/gl/effects/Flat.fx");
        ASSERT_FALSE(effect.empty());
        scratch.writeText("resources/effects/Flat.fx", effect);
        scratch.writeText("resources/models/quad.zemt", screenMesh);
        ASSERT_TRUE(writePng(scratch.file("resources/textures/one.png"), 1, 1, {0x336699FF}));
        // The cache is made last, once every file it will be asked for on the first load is in
        // place.
        cache = new ZEResourceCache(widen(scratch.file("resources/")), test.device, &sound);
    }
    void TearDown() override
    {
        // SetUp can stop before the cache is made, so TearDown only releases a cache that exists.
        if (cache != nullptr)
        {
            // The cache's device objects are released before the device itself is destroyed.
            cache->releaseAll();
            delete cache;
        }
        test.destroy();
    }
    // The first texel of a texture as 0xRRGGBBAA.
    static uint32_t firstTexel(IDirect3DTexture9* texture)
    {
        D3DLOCKED_RECT locked = {};
        // A null texture, such as a missing file's handle, or a failed lock reads as 0.
        if (texture == nullptr || FAILED(texture->LockRect(0, &locked, nullptr, D3DLOCK_READONLY)))
            return 0;
        const uint8_t* p = static_cast<const uint8_t*>(locked.pBits);
        // Bytes are read as B, G, R, A: a texel 0x336699FF is stored 99 66 33 FF and returns
        // 0x336699FF.
        uint32_t rgba = (uint32_t)p[2] << 24 | (uint32_t)p[1] << 16 | (uint32_t)p[0] << 8 | p[3];
        texture->UnlockRect(0);
        return rgba;
    }
    // Draws every mesh of the model with the effect's textured technique.
    D3DCOLOR draw(ID3DXEffect* effect, ZEModel* model, ZETextureHandle* texture)
    {
        test.device->BeginScene();
        // The clear is opaque black, so a centre pixel of any other colour came from the quad.
        test.device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
        effect->SetTechnique(effect->GetTechniqueByName("Textured"));
        effect->SetTexture(effect->GetParameterByName(nullptr, "meshTexture"), texture->texture);
        UINT passes = 0;
        effect->Begin(&passes, D3DXFX_DONOTSAVESTATE);
        for (UINT p = 0; p < passes; ++p)
        {
            effect->BeginPass(p);
            for (auto& entry : *model)
            {
                ZEMesh* mesh = entry.second;
                test.device->SetVertexDeclaration(mesh->declaration);
                test.device->SetStreamSource(0, mesh->vertexBuffer, 0, mesh->stride);
                test.device->SetIndices(mesh->indexBuffer);
                test.device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, mesh->vertexCount, 0,
                                                  mesh->triangleCount);
            }
            effect->EndPass();
        }
        effect->End();
        test.device->EndScene();
        // Let go of the texture so the device reset can free it.
        effect->SetTexture(effect->GetParameterByName(nullptr, "meshTexture"), nullptr);
        test.read();
        // The quad covers the whole 1024×768 frame, so (512, 384) is inside it; the result is
        // 0xAARRGGBB, so the texel 0x336699FF reads back as 0xFF336699.
        return test.pixel(512, 384);
    }

    GLTestDevice test;
    ScratchDirectory scratch;
    ZESoundSystem sound;
    ZEResourceCache* cache = nullptr;
};

TEST_F(CacheDeviceLossTest, SameHandlesAndModelsHoldTheReloadedData)
{
    ZETextureHandle* one = cache->getTexture(L"one.png");
    // A file that does not exist still yields a handle, with no texture, which the reset's reload
    // can fill later.
    ZETextureHandle* missing = cache->getTexture(L"late.png");
    ZEModel* quad = cache->getModel(L"quad.zemt");
    ID3DXEffect* effect = cache->getEffect(L"Flat.fx");
    ASSERT_NE(one->texture, nullptr);
    EXPECT_EQ(missing->texture, nullptr);
    ASSERT_NE(quad, nullptr);
    ASSERT_NE(effect, nullptr);
    // A missing effect gives null and no handle; its failure is the second line of the log checked
    // at the end.
    EXPECT_EQ(cache->getEffect(L"None.fx"), nullptr);
    EXPECT_EQ(draw(effect, quad, one), 0xFF336699u);

    // The device is lost; by the time it can be reset the files have changed.
    d3d9ScriptDeviceLoss(test.device, 1);
    // Once the loss is scripted, Present reports it; the first TestCooperativeLevel still says
    // lost and the second says the device may be reset.
    EXPECT_EQ(test.device->Present(nullptr, nullptr, nullptr, nullptr), D3DERR_DEVICELOST);
    EXPECT_EQ(test.device->TestCooperativeLevel(), D3DERR_DEVICELOST);
    EXPECT_EQ(test.device->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);
    cache->releaseTextures();
    cache->releaseModels();
    cache->effectsLost();
    EXPECT_EQ(one->texture, nullptr);
    EXPECT_TRUE(quad->empty());
    // Reset is only called once no default-pool object is left on the device.
    EXPECT_EQ(d3d9DefaultPoolObjects(test.device), 0);

    // The files change between the loss and the reset, so the reloads must read them again rather
    // than keep the old data.
    ASSERT_TRUE(writePng(scratch.file("resources/textures/one.png"), 1, 1, {0xCC8844FF}));
    ASSERT_TRUE(writePng(scratch.file("resources/textures/late.png"), 1, 1, {0x11223344}));
    D3DPRESENT_PARAMETERS parameters = GLTestDevice::gameParameters();
    ASSERT_EQ(test.device->Reset(&parameters), D3D_OK);
    cache->reloadTextures();
    cache->reloadModels();
    cache->effectsReset();

    // The cache returns the very handle it gave before, now with the new picture.
    EXPECT_EQ(cache->getTexture(L"one.png"), one);
    EXPECT_EQ(firstTexel(one->texture), 0xCC8844FFu);
    EXPECT_EQ(firstTexel(missing->texture), 0x11223344u);
    EXPECT_EQ(cache->getModel(L"quad.zemt"), quad);
    ASSERT_EQ(quad->size(), 1u);
    EXPECT_EQ(quad->at("quad")->triangleCount, 2u);
    EXPECT_EQ(cache->getEffect(L"Flat.fx"), effect);
    EXPECT_EQ(draw(effect, quad, one), 0xFFCC8844u);
    // Only the first loads found files missing; the reset's reloads found all.
    std::string resources = scratch.file("resources/");
    EXPECT_EQ(scratch.errorLog(),
              "error: Could not load " + resources + "textures/late.png: No such file or directory\n" +
                  "error: Could not load " + resources + "effects/None.fx: No such file or directory\n");
}

TEST_F(CacheDeviceLossTest, BrokenOrMissingEffectIsNamedOnceWithItsReason)
{
    // Two unknown parameter types give two compiler messages for the one file.
    scratch.writeText("resources/effects/Broken.fx", "@parameters\nfloat3 x\nfloat4 y\n");
    EXPECT_EQ(cache->getEffect(L"Broken.fx"), nullptr);
    // The second request for each failed effect must not add a log line; each file is named once.
    EXPECT_EQ(cache->getEffect(L"Broken.fx"), nullptr);
    EXPECT_EQ(cache->getEffect(L"Missing.fx"), nullptr);
    EXPECT_EQ(cache->getEffect(L"Missing.fx"), nullptr);
    // The compiler's messages, one per line, go into the one line.
    std::string effects = scratch.file("resources/effects/");
    EXPECT_EQ(scratch.errorLog(), "error: Could not load " + effects + "Broken.fx: Broken.fx(2): unknown parameter type "
                                  "'float3' Broken.fx(3): unknown parameter type 'float4'\n" +
                                  "error: Could not load " + effects + "Missing.fx: No such file or directory\n");
}

} // namespace

/*
 * Checks that the resource cache finds each name under its resources folder and loads it at most
 * once per kind. Models, effects and textures go through their own folders, sounds through sounds
 * and music through precalc. A failed load is remembered and returned again rather than retried.
 * The fixture creates the folder tree, a memory device and a started sound system before the
 * cache. It tears down with releaseAll, then delete, then closing the sound system.
 */
#include "engine/cache/ZEResourceCache.h"

#include <AL/alut.h>
#include <gtest/gtest.h>

#include "engine/audio/ZESoundSystem.h"
#include "support/MemoryDevice.h"
#include "support/ScratchDirectory.h"
#include "support/SoundFiles.h"

namespace
{

const char* const triangle = "@mesh tri POSITION\n@vertices\n0 0 0\n1 0 0\n0 1 0\n@indices\n0 1 2\n";

// A data tree in a scratch directory, a memory-only device and a sound
// system on the wave backend.
class ResourceCacheTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        useWaveOutput();
        ASSERT_TRUE(sound.init());
        for (const char* folder : {"textures", "effects", "models", "sounds", "precalc"})
            scratch.makeDirectory(std::string("resources/") + folder);
        // The root ends in a slash, so logged paths read root, folder, name, as in
        // resources/models/Ball.zemt.
        cache = new ZEResourceCache(widen(scratch.file("resources/")), &device, &sound);
    }
    void TearDown() override
    {
        cache->releaseAll();
        delete cache;
        sound.close();
    }
    void write(const std::string& relative, const std::string& text) { scratch.writeText("resources/" + relative, text); }

    ScratchDirectory scratch;
    MemoryDevice device;
    ZESoundSystem sound;
    ZEResourceCache* cache = nullptr;
};

TEST_F(ResourceCacheTest, ModelsAreReadOnceAndNamesAreCaseSensitive)
{
    write("models/ball.zemt", triangle);
    ZEModel* first = cache->getModel(L"ball.zemt");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(cache->getModel(L"ball.zemt"), first);
    // The two buffers are the one vertex buffer and one index buffer of the single load, so the
    // second request did not read the file again.
    EXPECT_EQ(device.buffersCreated, 2);

    // Another name, another entry: there is no such file, and the line says so.
    EXPECT_EQ(cache->getModel(L"Ball.zemt"), nullptr);
    // The repeat returns the remembered null without logging again; the log holds a single line.
    EXPECT_EQ(cache->getModel(L"Ball.zemt"), nullptr);
    EXPECT_EQ(scratch.errorLog(), "error: Could not load " + scratch.file("resources/models/Ball.zemt") +
                                      ": No such file or directory\n");
}

TEST_F(ResourceCacheTest, FailedModelIsRememberedAndNotRetried)
{
    write("models/bad.zemt", "@mesh ball\n");
    EXPECT_EQ(cache->getModel(L"bad.zemt"), nullptr);
    // Writing a valid model afterwards changes nothing, because the first failure stays the answer
    // for this name.
    write("models/bad.zemt", triangle);
    EXPECT_EQ(cache->getModel(L"bad.zemt"), nullptr);
    EXPECT_EQ(scratch.errorLog(), "error: Could not load " + scratch.file("resources/models/bad.zemt") +
                                      ": mesh declaration line should contain at least 3 tokens at line 0\n");
}

TEST_F(ResourceCacheTest, DeviceResetRefillsTheSameModelObjects)
{
    write("models/ball.zemt", triangle);
    write("models/bad.zemt", "@mesh ball\n");
    ZEModel* ball = cache->getModel(L"ball.zemt");
    cache->getModel(L"bad.zemt");
    IDirect3DVertexBuffer9* before = ball->at("tri")->vertexBuffer;
    (void)before;

    // Release everything, then reload: the same ZEModel object is emptied and kept, so callers
    // holding the pointer see it refilled.
    cache->releaseTextures();
    cache->releaseModels();
    cache->effectsLost();
    EXPECT_TRUE(ball->empty());
    EXPECT_EQ(device.liveObjects, 0);

    // The file changed on disk meanwhile: the reload reads what is there now.
    write("models/ball.zemt", "@mesh a POSITION\n@vertices\n0 0 0\n1 1 1\n2 2 2\n3 3 3\n@indices\n0 1 2\n1 2 3\n");
    // The reload reads the file as it is now: mesh a with 4 vertices and 2 triangles.
    cache->reloadTextures();
    cache->reloadModels();
    cache->effectsReset();
    EXPECT_EQ(cache->getModel(L"ball.zemt"), ball);
    ASSERT_EQ(ball->size(), 1u);
    EXPECT_EQ(ball->at("a")->vertexCount, 4u);
    EXPECT_EQ(ball->at("a")->triangleCount, 2u);
    // The remembered failure survives the reload.
    EXPECT_EQ(cache->getModel(L"bad.zemt"), nullptr);
}

TEST_F(ResourceCacheTest, SoundsAndMusicLoadOnceFailuresStayNull)
{
    // The test writes a mono sine of 0.05 seconds at 22050 Hz.
    ASSERT_TRUE(writeSineWav(scratch.file("resources/sounds/kick.wav"), 1, 22050, 0.05f, 440, 0.5f));
    ZESoundHandle* kick = cache->getSound(L"kick.wav");
    ASSERT_NE(kick, nullptr);
    EXPECT_EQ(cache->getSound(L"kick.wav"), kick);
    EXPECT_EQ(sound.buffersUsed, 1);

    // The same name as a sound and as music is two entries.
    EXPECT_EQ(cache->getMusic(L"kick.wav"), nullptr);
    EXPECT_EQ(cache->getSound(L"roll.wav"), nullptr);
    EXPECT_EQ(cache->getSound(L"roll.wav"), nullptr);
    // Music is looked for in precalc. Each failure logs once, so the log ends with one music line
    // and one sound line.
    EXPECT_EQ(cache->getMusic(L"kick.wav"), nullptr);
    std::string root = scratch.file("resources/");
    EXPECT_EQ(scratch.errorLog(),
              "error: Loading music file: " + root + "precalc/kick.wav failed (No such file or directory)\n" +
                  "error: Loading sound file: " + root + "sounds/roll.wav failed (No such file or directory)\n");
    // The failed loads took no buffer.
    EXPECT_EQ(sound.buffersUsed, 1);
}

TEST_F(ResourceCacheTest, TextureThatFailsStillGivesItsCellAndIsNamedOnce)
{
    // A texture request gives a handle even when loading fails, with a null texture inside. The
    // same handle comes back for the same name.
    ZETextureHandle* missing = cache->getTexture(L"gui.png");
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->texture, nullptr);
    EXPECT_EQ(cache->getTexture(L"gui.png"), missing);
    write("textures/Gui.png", "\x89PNG\r\n\x1a\n cut short");
    // Gui.png differs from gui.png only by case and still gets its own handle. Its content is
    // rejected as an image.
    EXPECT_NE(cache->getTexture(L"Gui.png"), missing);
    std::string folder = scratch.file("resources/textures/");
    EXPECT_EQ(scratch.errorLog(), "error: Could not load " + folder + "gui.png: No such file or directory\n" +
                                      "error: Could not load " + folder + "Gui.png: not a readable PNG image\n");
}

// The effect that is not there is named with its path, once; a later
// request gets the remembered null without another line.
TEST_F(ResourceCacheTest, MissingEffectIsNamedWithItsPath)
{
    EXPECT_EQ(cache->getEffect(L"ShadowCaster.fx"), nullptr);
    EXPECT_EQ(cache->getEffect(L"ShadowCaster.fx"), nullptr);
    EXPECT_EQ(scratch.errorLog(), "error: Could not load " + scratch.file("resources/effects/ShadowCaster.fx") +
                                      ": No such file or directory\n");
}

} // namespace

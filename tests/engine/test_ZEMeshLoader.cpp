/*
 * Checks the text model reader against a memory-only device. Each test writes a model text into a
 * scratch directory and loads it through ZEMeshLoader. It then inspects the meshes, the bytes that
 * reached the vertex and index buffers, the vertex declaration, and the error log that the scratch
 * directory captures. A refused load must give a null model, exactly one log line with the reason,
 * and no device objects left alive. A successful load is released with releaseModel before the
 * model is deleted, so the device's live count can be checked against zero.
 */
#include "engine/mesh/ZEMeshLoader.h"

#include <gtest/gtest.h>

#include <cstring>

#include "support/MemoryDevice.h"
#include "support/ScratchDirectory.h"

namespace
{

class MeshLoaderTest : public ::testing::Test
{
protected:
    // Reads text as a model file; the log is what it wrote.
    ZEModel* read(const std::string& text)
    {
        // Every call writes the same file name. A second read in one test replaces the earlier
        // text, and the file stays on disk after read returns.
        scratch.writeText("model.zemt", text);
        ZEMeshLoader loader(&device);
        return loader.loadModel(widen(scratch.file("model.zemt")));
    }
    // Reinterprets the vertex buffer's bytes as packed floats and drops trailing bytes short of
    // four. With a stride of 32 and three vertices, the 96 bytes give 24 floats.
    std::vector<float> floatsOf(ZEMesh* mesh)
    {
        const std::vector<uint8_t>& bytes = MemoryDevice::bytes(mesh->vertexBuffer);
        std::vector<float> out(bytes.size() / 4);
        std::memcpy(out.data(), bytes.data(), out.size() * 4);
        return out;
    }
    // Reads the index buffer the same way, as 32-bit ints. One triangle is 12 bytes and gives
    // three indices.
    std::vector<int32_t> indicesOf(ZEMesh* mesh)
    {
        const std::vector<uint8_t>& bytes = MemoryDevice::bytes(mesh->indexBuffer);
        std::vector<int32_t> out(bytes.size() / 4);
        std::memcpy(out.data(), bytes.data(), out.size() * 4);
        return out;
    }

    ScratchDirectory scratch;
    MemoryDevice device;
};

// This is the smallest accepted model: mesh tri with positions only, three vertices and one
// triangle. Its first 33 characters end inside the first vertex line, after "0 0 ".
const char* const triangle = "@mesh tri POSITION\n@vertices\n0 0 0\n1 0 0\n0 1 0\n@indices\n0 1 2\n";

TEST_F(MeshLoaderTest, RejectedFilesAndTheirMessages)
{
    struct Case
    {
        const char* what;
        std::string text;
        const char* reason; // logged after "Could not load <file>: "
    };
    const Case cases[] = {
        {"malformed first line", "@mesh ball\n", "mesh declaration line should contain at least 3 tokens at line 0"},
        {"blank lines still count", "\n   \n\t \n@mesh tri POSITION\n@vertices\n0 0\n", "bad number of tokens at line 5"},
        {"UV8", "@mesh m UV8\n", "unknown vertex element at line 0"},
        {"UVx", "@mesh m POSITION UVx\n", "unknown vertex element at line 0"},
        {"UV without digit", "@mesh m UV\n", "unknown vertex element at line 0"},
        {"UV10", "@mesh m UV10\n", "unknown vertex element at line 0"},
        {"COLOR", "@mesh m POSITION COLOR\n", "unknown vertex element at line 0"},
        {"one float too many", "@mesh m POSITION\n@vertices\n1 2 3 4\n", "bad number of tokens at line 2"},
        {"x1 is no float", "@mesh m POSITION\n@vertices\n1 x1 3\n", "token cannot be interpreted as a float at line 2"},
        {"two indices", std::string(triangle) + "0 1\n", "bad number of tokens at line 7"},
        {"index no int", std::string(triangle) + "0 a 1\n", "token cannot be interpreted as an int at line 7"},
        {"8191-character line is one token", "@mesh m POSITION\n@vertices\n" + std::string(8191, '1') + "\n",
         "bad number of tokens at line 2"},
        {"mesh without vertices", "@mesh a POSITION\n@indices\n0 1 2\n", "mesh has no vertices at line 0"},
        {"mesh without indices", "\n@mesh a POSITION\n@vertices\n0 0 0\n@mesh b POSITION\n",
         "mesh has no indices at line 1"},
        {"index past the last vertex", std::string(triangle) + "0 1 3\n", "index out of range at line 0"},
        {"negative index", std::string(triangle) + "-1 1 2\n", "index out of range at line 0"},
        {"cut inside a vertex line", std::string(triangle, 33), "bad number of tokens at line 2"},
        {"empty file", "", "no mesh in the file"},
        {"no mesh, only data", "@comment\n0 1 2\n", "no mesh in the file"},
    };
    // Each case gets its own scratch directory, so its log holds only its own line. The fixture's
    // device is shared, so a zero live count after each case also shows that no earlier case left
    // objects behind.
    for (const Case& c : cases)
    {
        ScratchDirectory fresh;
        fresh.writeText("model.zemt", c.text);
        ZEMeshLoader loader(&device);
        ZEModel* model = loader.loadModel(widen(fresh.file("model.zemt")));
        EXPECT_EQ(model, nullptr) << c.what;
        EXPECT_EQ(fresh.errorLog(), "error: Could not load " + fresh.file("model.zemt") + ": " + c.reason + "\n")
            << c.what;
        EXPECT_EQ(device.liveObjects, 0) << c.what << ": the refused model's buffers are released";
    }
}

// The stride is the sum of the element sizes: POSITION 12 + NORMAL 12 + UV0 8 = 32 bytes. Parsing
// keeps a leading number and drops what follows it: "1.5x" reads as 1.5 and the index "2.7" as 2,
// whereas "x1" in the rejected cases fails.
TEST_F(MeshLoaderTest, LayoutStrideAndData)
{
    ZEModel* model = read("@mesh ball POSITION NORMAL UV0\n@vertices\n"
                          "1 2 3 0 1 0 0.25 0.5\n4 5 6 0 0 1 1.5x 1\n7 8 9 1 0 0 0 0\n"
                          "@indices\n0 1 2.7\n");
    ASSERT_NE(model, nullptr);
    ASSERT_EQ(model->size(), 1u);
    ZEMesh* mesh = model->at("ball");
    EXPECT_EQ(mesh->stride, 32u);
    EXPECT_EQ(mesh->vertexCount, 3u);
    EXPECT_EQ(mesh->triangleCount, 1u);
    EXPECT_EQ(floatsOf(mesh), (std::vector<float>{1, 2, 3, 0, 1, 0, 0.25f, 0.5f, 4, 5, 6, 0, 0, 1, 1.5f, 1, 7, 8, 9,
                                                  1, 0, 0, 0, 0}));
    EXPECT_EQ(indicesOf(mesh), (std::vector<int32_t>{0, 1, 2}));

    // The declaration has one entry per written element, plus a closing entry whose stream is
    // 0xFF.
    const std::vector<D3DVERTEXELEMENT9>& e = MemoryDevice::elements(mesh->declaration);
    ASSERT_EQ(e.size(), 4u);
    EXPECT_EQ(e[0].Offset, 0);
    EXPECT_EQ(e[0].Usage, D3DDECLUSAGE_POSITION);
    EXPECT_EQ(e[0].Type, D3DDECLTYPE_FLOAT3);
    EXPECT_EQ(e[1].Offset, 12);
    EXPECT_EQ(e[1].Usage, D3DDECLUSAGE_NORMAL);
    EXPECT_EQ(e[2].Offset, 24);
    EXPECT_EQ(e[2].Usage, D3DDECLUSAGE_TEXCOORD);
    EXPECT_EQ(e[2].UsageIndex, 0);
    EXPECT_EQ(e[2].Type, D3DDECLTYPE_FLOAT2);
    EXPECT_EQ(e[3].Stream, 0xFF);
    EXPECT_EQ(scratch.errorLog(), "");
    // releaseModel frees the device objects but not the ZEModel itself, hence the separate delete.
    releaseModel(model);
    delete model;
}

// Elements keep the order they are written in. UV7 takes offset 0 and 8 bytes, and POSITION starts
// at 8. The stride is 8 + 12 = 20, so each vertex line holds five floats.
TEST_F(MeshLoaderTest, ElementsInWrittenOrderWithUVIndex)
{
    ZEModel* model = read("@mesh m UV7 POSITION\n@vertices\n0.5 0.5 1 2 3\n0 0 0 0 0\n1 1 1 1 1\n@indices\n2 1 0\n");
    ASSERT_NE(model, nullptr);
    const std::vector<D3DVERTEXELEMENT9>& e = MemoryDevice::elements(model->at("m")->declaration);
    EXPECT_EQ(e[0].UsageIndex, 7);
    EXPECT_EQ(e[0].Offset, 0);
    EXPECT_EQ(e[1].Usage, D3DDECLUSAGE_POSITION);
    EXPECT_EQ(e[1].Offset, 8);
    EXPECT_EQ(model->at("m")->stride, 20u);
    releaseModel(model);
    delete model;
}

// Mesh b has two sections of each kind, and they add up: 2 + 1 vertices make 3, and two index
// lines make two triangles. Its first indices come before any vertex, yet they pass, because the
// range check uses the final count. The unknown word @comment closes mesh a, so "9 9", "5 5" and
// the @vertices between them are ignored.
TEST_F(MeshLoaderTest, TwoMeshesSectionsAddUpUnknownWordClosesMesh)
{
    ZEModel* model = read("@mesh b POSITION\n@indices\n0 1 2\n@vertices\n0 0 0\n1 0 0\n"
                          "@indices\n2 1 0\n@vertices\n0 1 0\n"
                          "@mesh a UV0\n@vertices\n0 0\n1 1\n2 2\n@indices\n0 1 2\n"
                          "@comment\n9 9 9\n9 9\n@vertices\n5 5\n");
    ASSERT_NE(model, nullptr);
    ASSERT_EQ(model->size(), 2u);
    EXPECT_EQ(model->begin()->first, "a"); // drawn in byte-wise name order
    ZEMesh* b = model->at("b");
    EXPECT_EQ(b->vertexCount, 3u);
    EXPECT_EQ(b->triangleCount, 2u);
    EXPECT_EQ(indicesOf(b), (std::vector<int32_t>{0, 1, 2, 2, 1, 0}));
    ZEMesh* a = model->at("a");
    EXPECT_EQ(floatsOf(a), (std::vector<float>{0, 0, 1, 1, 2, 2}));
    EXPECT_NE(a->vertexBuffer, b->vertexBuffer);
    EXPECT_EQ(scratch.errorLog(), "");
    releaseModel(model);
    delete model;
}

// The @vertices line before any @mesh and its data are skipped. The \r before each \n neither adds
// a token nor spoils a number.
TEST_F(MeshLoaderTest, DataBeforeAnyMeshIsIgnoredAndCRLFIsText)
{
    ZEModel* model = read("@vertices\r\n1 2 3\r\n@mesh m POSITION\r\n@vertices\r\n0 0 0\r\n1 0 0\r\n0 1 0\r\n@indices\r\n0 1 2\r\n");
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->at("m")->vertexCount, 3u);
    releaseModel(model);
    delete model;
}

// The second tri replaces the first. The three live objects are the survivor's vertex buffer,
// index buffer and declaration, so the replaced mesh's objects are already gone.
TEST_F(MeshLoaderTest, SameNameReplacesTheEarlierMesh)
{
    ZEModel* model = read(std::string(triangle) + "@mesh tri UV0\n@vertices\n0 0\n1 1\n2 2\n@indices\n0 1 2\n");
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->at("tri")->stride, 8u);
    EXPECT_EQ(device.liveObjects, 3);
    releaseModel(model);
    EXPECT_EQ(device.liveObjects, 0);
    delete model;
}

// For a file that cannot be opened, the reason is the system's error text.
TEST_F(MeshLoaderTest, MissingFileIsRefusedWithItsNameAndReason)
{
    ZEMeshLoader loader(&device);
    EXPECT_EQ(loader.loadModel(widen(scratch.file("nothere.zemt"))), nullptr);
    EXPECT_EQ(scratch.errorLog(),
              "error: Could not load " + scratch.file("nothere.zemt") + ": No such file or directory\n");
}

TEST_F(MeshLoaderTest, BuffersThatCannotBeMadeOrLockedAreNeverWritten)
{
    struct Case
    {
        bool MemoryDevice::*failure;
        const char* log;
    };
    const Case cases[] = {
        {&MemoryDevice::failVertexBuffers, "vertex buffer cannot be created at line 0"},
        {&MemoryDevice::failIndexBuffers, "index buffer cannot be created at line 0"},
        {&MemoryDevice::failLocks, "vertex buffer cannot be locked at line 0"},
        {&MemoryDevice::failDeclarations, "vertex declaration cannot be created at line 0"},
    };
    for (const Case& c : cases)
    {
        // A new device per case keeps each flag from reaching the next case.
        MemoryDevice failing;
        failing.*(c.failure) = true;
        ScratchDirectory fresh;
        fresh.writeText("model.zemt", triangle);
        ZEMeshLoader loader(&failing);
        EXPECT_EQ(loader.loadModel(widen(fresh.file("model.zemt"))), nullptr);
        EXPECT_EQ(fresh.errorLog(), "error: Could not load " + fresh.file("model.zemt") + ": " + c.log + "\n");
        EXPECT_EQ(failing.liveObjects, 0);
    }
}

// releaseModel empties the model but keeps the object. load then fills that same object again from
// the file and returns success as a bool.
TEST_F(MeshLoaderTest, ReloadIntoTheSameModelAfterRelease)
{
    ZEModel* model = read(triangle);
    ASSERT_NE(model, nullptr);
    ZEMesh* before = model->at("tri");
    (void)before;
    releaseModel(model);
    EXPECT_TRUE(model->empty());
    EXPECT_EQ(device.liveObjects, 0);

    ZEMeshLoader again(&device);
    EXPECT_TRUE(again.load(widen(scratch.file("model.zemt")), model));
    ASSERT_EQ(model->size(), 1u);
    EXPECT_EQ(model->at("tri")->triangleCount, 1u);
    releaseModel(model);
    delete model;
}

} // namespace

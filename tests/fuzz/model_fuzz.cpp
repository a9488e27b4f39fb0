// A ".zemt" text mesh file through ZEMeshLoader::loadModel, as the resource
// cache loads it, on a device that keeps its buffers in memory. Beyond no
// crash: a model that loads has buffers exactly the size its counts say,
// every index below its mesh's vertex count, and nothing left on the device
// once it is released; one that fails leaves nothing behind either.
#include "FuzzTarget.h"

#include "engine/mesh/ZEMesh.h"
#include "engine/mesh/ZEMeshLoader.h"
#include "engine/util/ZEString.h"
#include "support/MemoryDevice.h"

#include <cstring>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzQuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    MemoryDevice device;
    const std::string path = fuzzInputFile("model.zemt", data, size);
    ZEMeshLoader loader(&device);
    ZEModel* model = loader.loadModel(widenBytes(path));
    if (model == nullptr)
    {
        FUZZ_CHECK(device.liveObjects == 0, "a failed load left buffers on the device");
        return 0;
    }
    for (const auto& entry : *model)
    {
        const ZEMesh* mesh = entry.second;
        const std::string name = "mesh " + entry.first;
        FUZZ_CHECK(mesh->declaration != nullptr && mesh->vertexBuffer != nullptr && mesh->indexBuffer != nullptr,
                   name + " has no buffers");
        FUZZ_CHECK(mesh->stride > 0 && mesh->stride % 4 == 0, name + " stride");
        const std::vector<uint8_t>& vertices = MemoryDevice::bytes(mesh->vertexBuffer);
        const std::vector<uint8_t>& indexBytes = MemoryDevice::bytes(mesh->indexBuffer);
        FUZZ_CHECK(vertices.size() == static_cast<std::size_t>(mesh->vertexCount) * mesh->stride,
                   name + " vertex buffer size");
        FUZZ_CHECK(indexBytes.size() == static_cast<std::size_t>(mesh->triangleCount) * 12, name + " index buffer size");
        for (std::size_t at = 0; at + 4 <= indexBytes.size(); at += 4)
        {
            int32_t index = 0;
            std::memcpy(&index, indexBytes.data() + at, 4);
            FUZZ_CHECK(index >= 0 && static_cast<uint32_t>(index) < mesh->vertexCount,
                       name + " index " + std::to_string(index) + " outside its " +
                           std::to_string(mesh->vertexCount) + " vertices");
        }
    }
    releaseModel(model);
    delete model;
    FUZZ_CHECK(device.liveObjects == 0, "a released model left buffers on the device");
    return 0;
}

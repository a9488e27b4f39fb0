// Reads the game's seven table models through the text mesh reader (on a
// memory-only device, so only the reading is measured), as start-up and every
// device reset do, and looks cached names up as the screens do each visit.
// Run from the repository root in a release build.
#include <chrono>
#include <cstdio>
#include <string>

#include "engine/cache/ZEResourceCache.h"
#include "engine/mesh/ZEMeshLoader.h"
#include "support/MemoryDevice.h"

int main()
{
    const wchar_t* names[] = {L"ball.zemt", L"playfield.zemt", L"rim.zemt", L"bearing.zemt",
                              L"puppet.zemt", L"rod.zemt", L"terminal.zemt"};
    MemoryDevice device;
    const int rounds = 20;
    long triangles = 0;
    auto start = std::chrono::steady_clock::now();
    for (int round = 0; round < rounds; ++round)
    {
        for (const wchar_t* name : names)
        {
            ZEMeshLoader loader(&device);
            ZEModel* model = loader.loadModel(std::wstring(L"./resources/models/") + name);
            if (model == nullptr)
            {
                std::printf("model_failed: 1\n");
                return 1;
            }
            for (auto& mesh : *model)
                triangles += mesh.second->triangleCount;
            releaseModel(model);
            delete model;
        }
    }
    double readSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    // Lookups of names that are already cached (an empty texture cell each:
    // the memory device makes no textures, which costs nothing to look up).
    ZEResourceCache cache(L"./resources/", &device, nullptr);
    for (int i = 0; i < 8; ++i)
        cache.getTexture(L"opponent" + std::to_wstring(i) + L".png");
    const long lookups = 1000000;
    long found = 0;
    std::wstring asked = L"opponent5.png";
    start = std::chrono::steady_clock::now();
    for (long i = 0; i < lookups; ++i)
        found += cache.getTexture(asked) != nullptr;
    double lookupSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    std::printf("models_read: %d\n", rounds * 7);
    std::printf("triangles_per_round: %ld\n", triangles / rounds);
    std::printf("model_set_read_ms: %.3f\n", readSeconds * 1000.0 / rounds);
    std::printf("cached_texture_lookup_ns: %.1f\n", lookupSeconds * 1e9 / lookups);
    return found == lookups ? 0 : 1;
}

// FrameTiming: how the drawing benchmarks time a frame and sum up a run: the
// frame's work followed by glFinish, so the time is the whole frame's, and
// the median of the frames measured; and where a frame's time goes, part by
// part. Header only; for bench programs, which may speak GL themselves.
#pragma once

#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

#include "engine/render/ZERenderer.h"
#include "platform/D3D9Test.h"
#include "platform/D3DX9Sprite.h"
#include "platform/PlatformFrameMarks.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

// Runs frame in the current GL context and waits for GL to finish it;
// milliseconds.
template <typename Frame>
double finishedFrameMs(Frame frame)
{
    auto start = std::chrono::steady_clock::now();
    frame();
    glFinish();
    std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
    return spent.count();
}

inline double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    size_t n = values.size();
    return n == 0 ? 0.0 : (n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0);
}

// Where a frame's time goes: the work before the renderer's frame (input,
// simulation, the table's pieces placed), then each part of the renderer's
// frame, with the presentation split at the resolve into the copy that is
// shown, as the frame marks tell them (PlatformFrameMarks.h). After each part GL is made to finish, so a part's time is its own,
// the GPU's share (a software rasteriser's threads) included. Those waits
// keep the driver from overlapping the parts, so a frame timed this way is a
// little longer than one that is not: the totals come from untimed frames,
// the shares from timed ones taken in the same rounds.
class FrameParts
{
public:
    enum Part
    {
        UPDATE,
        SHADOW_PASS,
        SCENE_PASS,
        SPRITE_PASS_2,
        SPRITE_PASS_3,
        RESOLVE,
        PRESENT,
        PART_COUNT
    };

    // One timed frame: update (the work before the frame; may do nothing),
    // then draw (a frame of the renderer).
    template <typename Update, typename Draw>
    void time(Update update, Draw draw)
    {
        glFinish();
        for (double& t : frame)
            t = 0.0;
        platformSetFrameMarkHook(marked, this);
        last = std::chrono::steady_clock::now();
        update();
        mark(UPDATE);
        draw();
        platformSetFrameMarkHook(nullptr, nullptr);
        for (int p = 0; p < PART_COUNT; ++p)
            samples[p].push_back(frame[p]);
    }

    // "<prefix>part_ms_<part>: <median>" for every part, then the sum of the
    // medians.
    void print(const std::string& prefix) const
    {
        double sum = 0.0;
        for (int p = 0; p < PART_COUNT; ++p)
        {
            double m = median(samples[p]);
            sum += m;
            std::printf("%spart_ms_%s: %.2f\n", prefix.c_str(), names[p], m);
        }
        std::printf("%spart_ms_sum: %.2f\n", prefix.c_str(), sum);
    }

private:
    void mark(Part part)
    {
        glFinish();
        auto now = std::chrono::steady_clock::now();
        frame[part] += std::chrono::duration<double, std::milli>(now - last).count();
        last = now;
    }
    // A frame mark, by the part's name; a name not printed here is not timed.
    static void marked(void* user, const char* name)
    {
        for (int p = 0; p < PART_COUNT; ++p)
            if (std::strcmp(names[p], name) == 0)
                static_cast<FrameParts*>(user)->mark((Part)p);
    }

    // The parts' names as they are printed and marked.
    static constexpr const char* names[PART_COUNT] = {"update",        "shadow_pass", "scene_pass", "sprite_pass_2",
                                                      "sprite_pass_3", "resolve",     "present"};

    std::chrono::steady_clock::time_point last;
    double frame[PART_COUNT] = {};
    std::vector<double> samples[PART_COUNT];
};

// The back buffer's samples per pixel: 0 without multisampling.
inline int backBufferSamples(ZERenderer* renderer)
{
    IDirect3DSurface9* backBuffer = nullptr;
    if (FAILED(renderer->device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &backBuffer)))
        return 0;
    D3DSURFACE_DESC desc = {};
    backBuffer->GetDesc(&desc);
    backBuffer->Release();
    return (int)desc.MultiSampleType;
}

// The device made again the way a lost one is brought back, with 4x
// multisampling forced on (samples 4) or off (0) whatever the adapter
// reports: the same frame with and without it, in one run. True when the
// back buffer has the samples asked for.
inline bool resetWithSamples(ZERenderer* renderer, int samples)
{
    d3d9TestSettings().multisample4 = samples == 4 ? 1 : 0;
    if (renderer->sprite != nullptr)
        renderer->sprite->OnLostDevice();
    renderer->resetDevice();
    return backBufferSamples(renderer) == samples;
}

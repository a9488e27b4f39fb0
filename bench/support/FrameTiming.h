// FrameTiming: how the drawing benchmarks time a frame and sum up a run: the
// frame's work followed by glFinish, so the time is the whole frame's, and
// the median of the frames measured. Header only; for bench programs, which
// may speak GL themselves.
#pragma once

#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

#include <algorithm>
#include <chrono>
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

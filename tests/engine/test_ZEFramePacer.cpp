// The frame pacer under a loop of its own on a made-up clock: each frame
// takes a given time to draw and present, and the loop waits as long as the
// pacer asks before the next. Where the presentation waits for the display
// the pacer must never add a wait; where it does not, the frames must settle
// at the display's rate, and a slow frame must not be followed by a burst.
#include "engine/render/ZEFramePacer.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Runs the loop for `seconds` and gives the start of every frame.
// presentWaits: each frame ends on the next refresh of a display at
// displayRate (the driver waits), else it ends `frameTime` after its start.
std::vector<double> runLoop(ZEFramePacer& pacer, double seconds, double frameTime, bool presentWaits,
                            double displayRate)
{
    std::vector<double> starts;
    double now = 0.0;
    while (now < seconds)
    {
        now += pacer.waitBefore(now);
        pacer.frameStarted(now);
        starts.push_back(now);
        now += frameTime;
        if (presentWaits)
        {
            double refresh = 1.0 / displayRate;
            now = (static_cast<long long>(now / refresh) + 1) * refresh;
        }
    }
    return starts;
}

// Frames per second among the starts from `from` seconds on.
double rateFrom(const std::vector<double>& starts, double from)
{
    int frames = 0;
    double first = -1.0, last = 0.0;
    for (double start : starts)
    {
        if (start < from)
            continue;
        if (first < 0.0)
            first = start;
        last = start;
        ++frames;
    }
    return frames > 1 ? (frames - 1) / (last - first) : 0.0;
}

TEST(ZEFramePacerTest, FramesSettleAtTheDisplaysRate)
{
    const struct
    {
        double displayRate;  // as the display reports it, Hz (0: does not say)
        double frameTime;    // seconds a frame takes to draw and present
        bool presentWaits;   // the driver waits for the vertical blank
        bool limiting;       // the pacer ends up spacing the frames itself
        double rate;         // frames per second after the first second
    } cases[] = {
        {60.0, 0.002, false, true, 60.0},    // software GL, a fast menu
        {0.0, 0.002, false, true, 60.0},     // a display that does not say: 60 Hz
        {144.0, 0.001, false, true, 144.0},  // a fast display
        {60.0, 0.002, true, false, 60.0},    // the driver waits: nothing added
        {60.0, 0.030, false, false, 33.3},   // slower than the display: never held back
    };
    for (const auto& c : cases)
    {
        ZEFramePacer pacer(c.displayRate);
        double displayRate = c.displayRate > 0.0 ? c.displayRate : ZEFramePacer::defaultRefreshRate;
        std::vector<double> starts = runLoop(pacer, 10.0, c.frameTime, c.presentWaits, displayRate);
        EXPECT_EQ(pacer.limiting(), c.limiting) << c.displayRate << " Hz, frame " << c.frameTime;
        EXPECT_NEAR(rateFrom(starts, 1.0), c.rate, c.rate * 0.01) << c.displayRate << " Hz, frame " << c.frameTime;
    }
}

TEST(ZEFramePacerTest, NoWaitBeforeThePresentationIsJudged)
{
    ZEFramePacer pacer(60.0);
    double now = 0.0;
    for (; now < ZEFramePacer::measureSpan * 0.9; now += 0.001)
    {
        EXPECT_EQ(pacer.waitBefore(now), 0.0) << now;
        pacer.frameStarted(now);
    }
    EXPECT_FALSE(pacer.limiting());
}

TEST(ZEFramePacerTest, SlowFrameIsNotFollowedByABurst)
{
    ZEFramePacer pacer(60.0);
    runLoop(pacer, 2.0, 0.001, false, 60.0);
    ASSERT_TRUE(pacer.limiting());
    double now = 10.0;
    now += pacer.waitBefore(now);
    pacer.frameStarted(now);  // a frame a long time after the last (a stall)
    now += 0.001;
    EXPECT_NEAR(pacer.waitBefore(now), pacer.period() - 0.001, 1e-9);
}
}

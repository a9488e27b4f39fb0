// ZEFramePacer: holds the frame loop to the display's refresh rate where the
// presentation does not wait for the vertical blank itself. Owned by the
// application object, made once the device exists; the loop asks it before
// every frame how long to wait and tells it when a frame starts. Times are
// seconds on a monotonic clock; the pacer never reads a clock itself.
//
// The device is asked to wait for the vertical blank. Whether it does shows
// in the frame rate: frames that come faster than the display's rate, by
// more than a twentieth over a second, mean the presentation does not wait
// (software rasterisers, X servers without a display, drivers that ignore
// the request). From then on the pacer spaces the frames itself, one refresh
// period apart, for the rest of the run.
#pragma once

class ZEFramePacer
{
public:
    static constexpr double defaultRefreshRate = 60.0; // Hz, for a display that does not say its own
    static constexpr double measureSpan = 1.0;         // seconds of frames counted before the rate is judged
    static constexpr double toleratedExcess = 1.05;    // a rate above the display's by more than this factor: no wait

    // refreshRate in Hz; 0 or less (a display that does not say) counts as
    // defaultRefreshRate.
    explicit ZEFramePacer(double refreshRate);

    // Seconds between two frames at the display's rate.
    double period() const { return framePeriod; }
    // Whether the loop spaces the frames itself (the presentation was seen
    // not to wait).
    bool limiting() const { return spacing; }

    // Seconds the loop waits before its next frame may start; 0 when it may
    // start now.
    double waitBefore(double now) const;
    // A frame starts at now (after the wait waitBefore asked for).
    void frameStarted(double now);

private:
    double refreshRate;        // Hz
    double framePeriod;        // seconds
    bool spacing = false;      // the loop waits between frames
    double nextFrame = 0.0;    // when the next frame is due, while spacing
    double spanStart = -1.0;   // start of the span of frames being counted; < 0: none yet
    int framesInSpan = 0;      // frames started after spanStart
};

#include "engine/render/ZEFramePacer.h"

ZEFramePacer::ZEFramePacer(double refreshRate)
    : refreshRate(refreshRate > 0.0 ? refreshRate : defaultRefreshRate), framePeriod(1.0 / this->refreshRate)
{
}

double ZEFramePacer::waitBefore(double now) const
{
    if (!spacing || now >= nextFrame)
        return 0.0;
    return nextFrame - now;
}

void ZEFramePacer::frameStarted(double now)
{
    if (spacing)
    {
        // On time (or a little late, after a wait that overshot): the next
        // one a period after this one was due, so the rate holds on average.
        // A frame later than a whole period (a slow frame, a stall) starts the
        // count afresh rather than catching up with a burst of frames.
        if (now - nextFrame > framePeriod)
            nextFrame = now + framePeriod;
        else
            nextFrame += framePeriod;
        return;
    }
    if (spanStart < 0.0 || now < spanStart)
    {
        spanStart = now;
        framesInSpan = 0;
        return;
    }
    ++framesInSpan;
    double span = now - spanStart;
    if (span < measureSpan)
        return;
    if (framesInSpan / span > refreshRate * toleratedExcess)
    {
        spacing = true;
        nextFrame = now + framePeriod;
        return;
    }
    spanStart = now;
    framesInSpan = 0;
}

// The benchmarks' hook on the parts of a frame: see PlatformFrameMarks.h.
#include "platform/PlatformFrameMarks.h"

namespace
{
PlatformFrameMarkHook frameMarkHook = nullptr;
void* frameMarkUser = nullptr;
} // namespace

void platformSetFrameMarkHook(PlatformFrameMarkHook hook, void* user)
{
    frameMarkHook = hook;
    frameMarkUser = hook ? user : nullptr;
}

void platformMarkFrame(const char* part)
{
    if (frameMarkHook)
        frameMarkHook(frameMarkUser, part);
}

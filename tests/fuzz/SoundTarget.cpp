#include "SoundTarget.h"

#include "FuzzTarget.h"

#include <cstdio>
#include <cstdlib>

namespace
{
ZESoundSystem* sound = nullptr;

void closeSound()
{
    sound->close();
    delete sound;
}
} // namespace

ZESoundSystem& fuzzSoundSystem()
{
    if (sound == nullptr)
    {
        setenv("ALSOFT_DRIVERS", "null", 0);
        fuzzQuietLog();
        sound = new ZESoundSystem;
        std::atexit(closeSound);
    }
    if (sound->hasDevice() && sound->buffersUsed < ZESoundSystem::bufferCount)
        return *sound;
    sound->close();
    if (!sound->init())
    {
        std::fprintf(stderr, "no OpenAL device, not even the null one\n");
        std::abort();
    }
    return *sound;
}

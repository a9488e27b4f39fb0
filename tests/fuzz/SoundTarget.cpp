/*
 * Keeps one sound system on OpenAL's null driver for the whole run, reopening it when its buffers
 * run out. fuzzLoadSound loads each input through it and checks buffer use around the load.
 */
#include "SoundTarget.h"

#include "FuzzTarget.h"

#include "engine/util/ZEString.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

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
    // Each load takes the next buffer, so once buffersUsed reaches bufferCount the system is
    // closed and opened afresh, which resets the count.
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

bool fuzzLoadSound(ZESoundHandle* (ZESoundSystem::*load)(const std::wstring&), const char* name,
                   const uint8_t* data, std::size_t size, const std::string& what, ALint* bytes)
{
    ZESoundSystem& sound = fuzzSoundSystem();
    // Taken before the load, so a refusal can be checked to leave the count unchanged and a
    // success to take exactly this index.
    const int used = sound.buffersUsed;
    const std::string path = fuzzInputFile(name, data, size);
    // The unique_ptr deletes the handle on every path out, including after a failed check.
    std::unique_ptr<ZESoundHandle> handle((sound.*load)(widenBytes(path)));
    if (handle == nullptr)
    {
        FUZZ_CHECK(sound.buffersUsed == used, "refused " + what + " took a buffer");
        return false;
    }
    FUZZ_CHECK(handle->buffer == used && sound.buffersUsed == used + 1, what + " loaded into the wrong buffer");
    *bytes = fuzzBufferBytes(sound, handle->buffer);
    fuzzEmptyBuffer(sound, handle->buffer);
    return true;
}

// An Ogg Vorbis file through ZESoundSystem::loadOgg, as the resource cache
// loads the music: decoded whole into one buffer. Beyond no crash: music
// that loads never holds more than the game's bound on decoded music, and a
// refusal takes no buffer.
#include "FuzzTarget.h"
#include "SoundTarget.h"

#include "engine/util/ZEString.h"

#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ZESoundSystem& sound = fuzzSoundSystem();
    const int used = sound.buffersUsed;
    const std::string path = fuzzInputFile("fuzz.dat", data, size);
    std::unique_ptr<ZESoundHandle> handle(sound.loadOgg(widenBytes(path)));
    if (handle == nullptr)
    {
        FUZZ_CHECK(sound.buffersUsed == used, "refused music took a buffer");
        return 0;
    }
    FUZZ_CHECK(handle->buffer == used && sound.buffersUsed == used + 1, "music loaded into the wrong buffer");
    const ALint bytes = fuzzBufferBytes(sound, handle->buffer);
    FUZZ_CHECK(bytes > 0 && static_cast<std::size_t>(bytes) <= ZESoundSystem::maxMusicBytes,
               std::to_string(bytes) + " bytes of decoded music");
    fuzzEmptyBuffer(sound, handle->buffer);
    return 0;
}

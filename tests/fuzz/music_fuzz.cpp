// An Ogg Vorbis file through ZESoundSystem::loadOgg, as the resource cache
// loads the music: decoded whole into one buffer. Beyond no crash: music
// that loads never holds more than the game's bound on decoded music, and a
// refusal takes no buffer.
#include "FuzzTarget.h"
#include "SoundTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ALint bytes = 0;
    if (!fuzzLoadSound(&ZESoundSystem::loadOgg, "fuzz.dat", data, size, "music", &bytes))
        return 0;
    FUZZ_CHECK(bytes > 0 && static_cast<std::size_t>(bytes) <= ZESoundSystem::maxMusicBytes,
               std::to_string(bytes) + " bytes of decoded music");
    return 0;
}

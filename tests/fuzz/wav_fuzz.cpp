// A WAV file through ZESoundSystem::loadWav, as the resource cache loads
// every sound effect: the game's size check, then ALUT, then OpenAL. Beyond
// no crash: a sound that loads holds no more samples than its file could
// carry (twice its bytes, for u-law), and a refusal takes no buffer. The
// replay under AddressSanitizer, and libFuzzer's -malloc_limit_mb, fail any
// input that makes the loaders reserve more than the game's memory bound.
#include "FuzzTarget.h"
#include "SoundTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ALint bytes = 0;
    if (!fuzzLoadSound(&ZESoundSystem::loadWav, "fuzz.wav", data, size, "sound", &bytes))
        return 0;
    FUZZ_CHECK(bytes >= 0 && static_cast<std::size_t>(bytes) <= 2 * size,
               std::to_string(bytes) + " bytes of samples from a file of " + std::to_string(size));
    return 0;
}

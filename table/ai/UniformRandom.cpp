#include "table/ai/UniformRandom.h"

namespace {

// Any fixed value serves; a generator that nobody seeded still plays.
const std::uint64_t defaultSeed = 0x5eed0f00ba11ULL;

// splitmix64: small, fast, and every 64-bit seed (zero included) starts a
// good sequence, so callers may seed with plain counters.
std::uint64_t splitMix64(std::uint64_t& state)
{
    state += 0x9e3779b97f4a7c15ULL;
    std::uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

}

UniformRandom::UniformRandom() : state(defaultSeed) {}

UniformRandom::UniformRandom(std::uint64_t seedValue) : state(seedValue) {}

void UniformRandom::seed(std::uint64_t seedValue)
{
    state = seedValue;
}

int UniformRandom::nextInt15()
{
    return static_cast<int>(splitMix64(state) >> 49);   // top 15 bits
}

float UniformRandom::next()
{
    return static_cast<float>(nextInt15() / 32767.0);
}

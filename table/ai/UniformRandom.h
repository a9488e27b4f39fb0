// UniformRandom: the opponent's source of uniform numbers in [0, 1]. Each
// FoosballAI owns one; the game seeds them from the clock once at start-up,
// tests and the strength ladder seed them with fixed values so that a match
// can be replayed exactly. Valid from construction (a fixed default seed).
#pragma once

#include <cstdint>

class UniformRandom {
public:
    UniformRandom();
    explicit UniformRandom(std::uint64_t seedValue);

    // Restarts the sequence; equal seeds give equal sequences on every platform.
    void seed(std::uint64_t seedValue);

    // One draw: an integer 0..32767 divided by 32767, so both 0 and 1 occur.
    // The opponent was tuned with this granularity, so it is kept.
    float next();

    // The raw 15-bit integer behind next() (0..32767).
    int nextInt15();

private:
    std::uint64_t state;
};

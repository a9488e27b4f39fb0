// HeadlessMatch: plays one whole match without a picture, as the match screen
// plays it: frames of a fixed length, the reference player's input polled
// into ZEInput each frame, the shared frame rules (dead-ball key, automatic
// dead ball, sub-steps of at most 1 ms) and the opponent of the given level
// with its seeded random source. Everything a match uses is made inside
// playHeadlessMatch, so matches on different threads share nothing. Used by
// the tests and the benchmarks; not part of the game.
#pragma once

#include <cstdint>

#include "scenarios/ReferencePad.h"
#include "scenarios/ReferencePlayer.h"

struct HeadlessMatchSetup {
    int level = 0;                   // roster index of the opponent, 0..7
    std::uint64_t seed = 1;          // seeds the opponent and the reference player
    float frameSeconds = 0.016f;     // length of every frame (whole milliseconds, as the frame clock gives)
    float timeLimit = 1200.0f;       // simulated seconds after which the match counts as timed out
    ReferencePlayerStyle style;      // the reference player's strength
    // Played on a game pad instead of the mouse: the reference player's
    // input goes through its hand on the pad (ReferencePad) and the game's
    // pad mapping (PadMatchControl) with this dead zone, curve and speeds.
    bool onPad = false;
    ReferencePadStyle padStyle;
    float padDeadZone = 0.18f;       // the mapping's shape; the game's by default (PadMatchControl)
    float padCurve = 2.0f;
    float padSpeed = 2400.0f;        // mouse counts per second at full deflection, both axes
};

struct HeadlessMatchResult {
    int goals[2] = {0, 0};           // human (team 0), opponent (team 1)
    bool timedOut = false;           // nobody reached five goals within the time limit
    double seconds = 0.0;            // simulated match time
    long long frames = 0;
    long long subSteps = 0;
    int deadBallsByKey = 0;          // the human's D key
    int deadBallsAutomatic = 0;      // a resting ball nobody could reach
    int deadBallsClaimed = 0;        // the opponent's claim after a long unchanged reach
    std::uint64_t stateHash = 0;     // hash of the table's state after every frame
};

HeadlessMatchResult playHeadlessMatch(const HeadlessMatchSetup& setup);

// The hash of no state yet (FNV-1a's offset basis): the start of every fold.
constexpr std::uint64_t TABLE_HASH_START = 0xcbf29ce484222325ULL;

// Folds the table's present state (ball, rods of both teams, score, ball
// state) into hash; bitwise, so two runs agree only when every float agrees.
// The one state hash of the tests and benchmarks.
std::uint64_t hashTableState(std::uint64_t hash, const class FoosballSimulation& simulation);

// Ladder: the strength ladder. Plays a number of seeded headless matches of
// the reference player against each of the eight opponents, on worker
// threads that share nothing but the list of matches to play, and sums them
// up per opponent. The same matches and seed give the same figures whatever
// the number of threads. Used by the ladder benchmark and its short test run.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "scenarios/HeadlessMatch.h"

struct LadderRow {
    int level = 0;
    std::string name;
    int matches = 0;
    int referenceWins = 0;
    int opponentWins = 0;
    int timeouts = 0;
    double meanMatchSeconds = 0.0;   // simulated seconds, over all matches
    int referenceGoals = 0;
    int opponentGoals = 0;
    int deadBallsByKey = 0;
    int deadBallsAutomatic = 0;
    int deadBallsClaimed = 0;
    long long subSteps = 0;
};

// The seed of match `index` against opponent `level` in a ladder seeded with `seed`.
std::uint64_t ladderMatchSeed(std::uint64_t seed, int level, int index);

std::vector<LadderRow> runLadder(int matchesPerOpponent, std::uint64_t seed, int threads,
                                 const ReferencePlayerStyle& style = ReferencePlayerStyle());

// The CSV the ladder prints: a header line, then one line per opponent.
std::string ladderCsv(const std::vector<LadderRow>& rows);

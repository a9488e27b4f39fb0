/*
 * Runs the strength ladder: matchesPerOpponent seeded headless matches against each of the eight
 * opponents, spread over worker threads, then sums the results per opponent and formats them as
 * CSV. Jobs are numbered level-major, and a shared atomic counter hands them out. Each result goes
 * to its own slot, so the sums do not depend on the thread count or the order of play. The roster
 * is built again afterwards only to read the opponents' names.
 */
#include "scenarios/Ladder.h"

#include <atomic>
#include <cstdio>
#include <thread>

#include "table/ai/Opponent.h"

namespace {

const int opponentCount = 8;

}

// Multiplies each input by its own odd 64-bit constant and xors the products, so each (level,
// index) pair gets its own seed from the one ladder seed.
std::uint64_t ladderMatchSeed(std::uint64_t seed, int level, int index)
{
    std::uint64_t h = seed * 0x9e3779b97f4a7c15ULL;
    h ^= static_cast<std::uint64_t>(level) * 0xbf58476d1ce4e5b9ULL;
    h ^= static_cast<std::uint64_t>(index) * 0x94d049bb133111ebULL;
    return h;
}

std::vector<LadderRow> runLadder(int matchesPerOpponent, std::uint64_t seed, int threads,
                                 const ReferencePlayerStyle& style)
{
    // With 10 matches per opponent there are 80 jobs; job 27 is match 7 against level 2.
    int total = opponentCount * matchesPerOpponent;
    std::vector<HeadlessMatchResult> results(total);
    std::atomic<int> next(0);

    // Each worker takes the next unplayed match; every match builds all it
    // uses, and its result has a slot of its own.
    auto work = [&]() {
        // next++ is an atomic fetch-and-add, so each job number goes to exactly one worker, and a
        // worker stops at the first number at or past total.
        for (int job = next++; job < total; job = next++) {
            HeadlessMatchSetup setup;
            setup.level = job / matchesPerOpponent;
            setup.seed = ladderMatchSeed(seed, setup.level, job % matchesPerOpponent);
            setup.style = style;
            results[job] = playHeadlessMatch(setup);
        }
    };
    // A thread count below 1 runs as one; the calling thread works too, so only threads - 1 extra
    // threads are started.
    if (threads < 1)
        threads = 1;
    std::vector<std::thread> workers;
    for (int t = 1; t < threads; ++t)
        workers.emplace_back(work);
    work();
    for (std::thread& worker : workers)
        worker.join();

    std::vector<Opponent*> roster;
    createOpponents(roster);
    std::vector<LadderRow> rows(opponentCount);
    for (int level = 0; level < opponentCount; ++level) {
        LadderRow& row = rows[level];
        row.level = level;
        row.name = roster[level]->name;
        double seconds = 0.0;
        for (int i = 0; i < matchesPerOpponent; ++i) {
            const HeadlessMatchResult& match = results[level * matchesPerOpponent + i];
            ++row.matches;
            // A timed-out match counts only as a timeout; equal goals without a timeout count as
            // an opponent win.
            if (match.timedOut)
                ++row.timeouts;
            else if (match.goals[0] > match.goals[1])
                ++row.referenceWins;
            else
                ++row.opponentWins;
            seconds += match.seconds;
            row.referenceGoals += match.goals[0];
            row.opponentGoals += match.goals[1];
            row.deadBallsByKey += match.deadBallsByKey;
            row.deadBallsAutomatic += match.deadBallsAutomatic;
            row.deadBallsClaimed += match.deadBallsClaimed;
            row.subSteps += match.subSteps;
        }
        // The mean covers all matches, timed-out ones included; zero matches give 0 instead of
        // dividing by zero.
        row.meanMatchSeconds = row.matches > 0 ? seconds / row.matches : 0.0;
    }
    destroyOpponents(roster);
    return rows;
}

std::string ladderCsv(const std::vector<LadderRow>& rows)
{
    std::string csv = "level,name,matches,reference_wins,opponent_wins,timeouts,mean_match_seconds\n";
    char line[256];
    for (const LadderRow& row : rows) {
        // Goals, dead balls and sub-steps are summed per row but left out of the CSV.
        std::snprintf(line, sizeof(line), "%d,%s,%d,%d,%d,%d,%.1f\n", row.level, row.name.c_str(), row.matches,
                      row.referenceWins, row.opponentWins, row.timeouts, row.meanMatchSeconds);
        csv += line;
    }
    return csv;
}

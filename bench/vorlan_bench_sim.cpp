// Speed of the table simulation alone: a match driven by scripted rod motion
// (every rod shifting and swinging on its own triangle path), stepped in
// 1 ms sub-steps on one thread. Also counts heap allocations inside the
// stepping loop, which must stay at zero.
//
// Then whole matches as the game plays them, on one thread: the reference
// player's input through the human's assisted control, the computer opponent
// and the simulation together, against every opponent in turn.
//
// Prints, last: substeps_per_second_sim: N, substeps_per_second_full: N,
// matches_per_second: N
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "scenarios/HeadlessMatch.h"
#include "scenarios/TableScenes.h"
#include "table/simulation/FoosballSimulation.h"

namespace
{
std::atomic<long> allocations{0};
}

void* operator new(std::size_t size)
{
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

int main()
{
    const long substeps = 20000000; // 20 000 s of play, about 5.5 hours
    const float dt = 0.001f;

    FoosballSimulation sim;
    SimulationListener opponent; // the match screen registers one listener
    sim.simulationListeners.push_back(&opponent);
    scenes::kickOff(sim, 0);
    scenes::ScriptedRods rods;

    long goals = 0;
    long allocationsBefore = allocations.load();
    auto start = std::chrono::steady_clock::now();
    for (long i = 0; i < substeps; ++i)
    {
        rods.update(sim, dt);
        sim.step(dt);
        if (sim.goalScored)
        {
            ++goals;
            sim.goalScored = false;
        }
        scenes::keepMatchGoing(sim);
    }
    auto end = std::chrono::steady_clock::now();
    long allocationsInLoop = allocations.load() - allocationsBefore;

    double seconds = std::chrono::duration<double>(end - start).count();

    // Whole matches, one after the other: every opponent plays the same
    // number of seeded matches against the reference player.
    const int matchesPerOpponent = 4;
    long long fullSubsteps = 0;
    int matches = 0;
    long fullAllocationsBefore = allocations.load();
    auto fullStart = std::chrono::steady_clock::now();
    for (int level = 0; level < 8; ++level)
        for (int i = 0; i < matchesPerOpponent; ++i)
        {
            HeadlessMatchSetup setup;
            setup.level = level;
            setup.seed = 1000 + i;
            fullSubsteps += playHeadlessMatch(setup).subSteps;
            ++matches;
        }
    auto fullEnd = std::chrono::steady_clock::now();
    long fullAllocations = allocations.load() - fullAllocationsBefore;
    double fullSeconds = std::chrono::duration<double>(fullEnd - fullStart).count();
    std::printf("substeps: %ld\n", substeps);
    std::printf("goals_scored: %ld\n", goals);
    std::printf("allocations_in_loop: %ld\n", allocationsInLoop);
    std::printf("seconds: %.3f\n", seconds);
    std::printf("substeps_per_second_sim: %.0f\n", substeps / seconds);
    std::printf("full_matches: %d\n", matches);
    std::printf("full_substeps: %lld\n", fullSubsteps);
    std::printf("full_allocations_per_second_of_play: %.1f\n", fullAllocations / (fullSubsteps * 0.001));
    std::printf("full_seconds: %.3f\n", fullSeconds);
    std::printf("substeps_per_second_full: %.0f\n", fullSubsteps / fullSeconds);
    std::printf("matches_per_second: %.2f\n", matches / fullSeconds);
    return allocationsInLoop == 0 ? 0 : 1;
}

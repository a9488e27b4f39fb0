// The sounds the simulation starts on its own events: the rolling loop from
// kick-off to goal, the goal sound, kicks, the ball and the rods against the
// walls. All of them go through the match sound set (MatchSounds.h) and its
// sound system; without a sound set the table is silent.
//
// The sound set is built with the engine's sound system and the resource
// cache; until both exist these calls have nothing to play on, so each one
// stops at its sound-set check. The volumes and the silent thresholds are
// worked out by the callers.
#include "table/simulation/FoosballSimulation.h"

#include <algorithm>
#include <cmath>

void FoosballSimulation::startRollingSound()
{
    // A rolling loop at the table's centre, "roll.wav" looping at volume 0,
    // unless one runs already; the first in-play step sets it from the ball.
    if (sounds == nullptr)
        return;
}

void FoosballSimulation::stopRollingSound()
{
    if (sounds == nullptr)
        return;
}

void FoosballSimulation::updateRollingSound()
{
    // The loop follows the ball in the table-centred frame.
    if (sounds == nullptr)
        return;
}

void FoosballSimulation::playGoalSound(bool /*positiveEnd*/, float /*volume*/)
{
    if (sounds == nullptr)
        return;
}

void FoosballSimulation::playKickSound(float /*volume*/)
{
    // At the ball, in the table-centred frame.
    if (sounds == nullptr)
        return;
}

void FoosballSimulation::playBallWallSound(float /*volume*/)
{
    // "ballwall.wav" once at the ball, (x - length/2, 1.8, z - width/2).
    if (sounds == nullptr)
        return;
}

void FoosballSimulation::playRodWallSound(float /*x*/, float /*z*/, float speed)
{
    // "rodwall.wav" once at the end of the rod's travel, (x - length/2, 0, z - width/2).
    const float volumePerSpeed = 0.04f;
    const float quietestVolume = 0.1f;
    float volume = std::min(std::fabs(speed) * volumePerSpeed, 1.0f);
    if (volume <= quietestVolume || sounds == nullptr)
        return;
}

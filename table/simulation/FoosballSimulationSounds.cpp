// The sounds the simulation starts on its own events: the rolling loop from
// kick-off to goal, the goal sound, kicks, the ball and the rods against the
// walls, all through the match sound set and its sound system. Without a
// sound set the table is silent; a headless run with a set on a sound system
// without a device goes the same way and plays nothing.
#include "table/simulation/FoosballSimulation.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/ZESoundSystem.h"
#include "table/simulation/MatchSounds.h"

void FoosballSimulation::startRollingSound()
{
    // The loop runs from one kick-off to the next goal; a kick-off that finds
    // it still running (a match quit in play) goes on using it. The first
    // in-play step gives it the ball's place and pace.
    if (sounds == nullptr || sounds->rollingVoice != nullptr)
        return;
    ZESoundVoice* voice = sounds->soundSystem->createVoice({0.0f, 0.0f, 0.0f});
    if (voice == nullptr)
        return; // no free voice: this rally rolls silently, the next kick-off tries again
    sounds->rollingVoice = voice;
    sounds->soundSystem->play(voice, sounds->rollBuffer, false, 0.0f, true);
}

void FoosballSimulation::stopRollingSound()
{
    if (sounds != nullptr)
        sounds->stopRolling();
}

void FoosballSimulation::updateRollingSound()
{
    if (sounds == nullptr)
        return;
    ZEVector3 position = {ballPosition.x - length / 2.0f, ballPosition.y, ballPosition.z - width / 2.0f};
    sounds->updateRolling(ballVelocity, position);
}

void FoosballSimulation::playGoalSound(bool positiveEnd, float volume)
{
    if (sounds != nullptr)
        sounds->playGoal(positiveEnd, volume);
}

void FoosballSimulation::playKickSound(float volume)
{
    if (sounds == nullptr)
        return;
    ZEVector3 position = {ballPosition.x - length / 2.0f, ballPosition.y, ballPosition.z - width / 2.0f};
    sounds->playKick(position, volume);
}

void FoosballSimulation::playBallWallSound(float volume)
{
    if (sounds == nullptr)
        return;
    ZEVector3 position = {ballPosition.x - length / 2.0f, BALL_RADIUS, ballPosition.z - width / 2.0f};
    ZESoundVoice* voice = sounds->soundSystem->createVoice(position);
    if (voice != nullptr)
        sounds->soundSystem->play(voice, sounds->ballWallBuffer, true, volume, false);
}

void FoosballSimulation::playRodWallSound(float x, float z, float speed)
{
    const float volumePerSpeed = 0.04f;
    const float quietestVolume = 0.1f;
    float volume = std::min(std::fabs(speed) * volumePerSpeed, 1.0f);
    if (volume <= quietestVolume || sounds == nullptr)
        return;
    ZEVector3 position = {x - length / 2.0f, 0.0f, z - width / 2.0f};
    ZESoundVoice* voice = sounds->soundSystem->createVoice(position);
    if (voice != nullptr)
        sounds->soundSystem->play(voice, sounds->rodWallBuffer, true, volume, false);
}

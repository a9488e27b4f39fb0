#include "table/simulation/MatchSounds.h"

#include <algorithm>

#include "engine/audio/ZESoundSystem.h"
#include "engine/cache/ZEResourceCache.h"

namespace
{
// The rolling loop: 0.01 of the ball's speed, between 0.1 and 1, times 0.7;
// so 0.07 for a ball at 10 units/s or slower, 0.7 from 100 units/s.
const float ROLL_VOLUME_PER_SPEED = 0.01f;
const float ROLL_VOLUME_MIN = 0.1f;
const float ROLL_VOLUME_MAX = 1.0f;
const float ROLL_VOLUME_SCALE = 0.7f;

// The goal sounds sound from the goal line: half the table's length plus the
// wall's 1.8, in the table-centred frame.
const float GOAL_LINE_X = 60.5f;
const float SECOND_GOAL_SOUND_VOLUME = 0.7f;
const float APPLAUSE_VOLUME = 0.7f;

// Takes a voice at position and plays sound once on it; the sound system
// takes the voice back when the sound has ended. Nothing when no voice is free.
void playOnce(ZESoundSystem* soundSystem, ZESoundHandle* sound, const ZEVector3& position, float volume)
{
    ZESoundVoice* voice = soundSystem->createVoice(position);
    if (voice != nullptr)
        soundSystem->play(voice, sound, true, volume, false);
}
}

MatchSounds::MatchSounds(ZEResourceCache* resources, ZESoundSystem* soundSystem)
    : soundSystem(soundSystem), resources(resources), rollingVoice(nullptr)
{
    rollBuffer = resources->getSound(L"roll.wav");
    score1Buffer = resources->getSound(L"score1.wav");
    score2Buffer = resources->getSound(L"score2.wav");
    kickBuffer = resources->getSound(L"kick.wav");
    rodWallBuffer = resources->getSound(L"rodwall.wav");
    ballWallBuffer = resources->getSound(L"ballwall.wav");
    applauseBuffer = resources->getSound(L"applause.wav");
}

void MatchSounds::stopRolling()
{
    if (rollingVoice == nullptr)
        return;
    soundSystem->releaseVoice(rollingVoice);
    rollingVoice = nullptr;
}

void MatchSounds::updateRolling(const ZEVector3& velocity, const ZEVector3& position)
{
    if (rollingVoice == nullptr)
        return;
    float speed = squareRoot(velocity.x * velocity.x + velocity.y * velocity.y + velocity.z * velocity.z);
    float volume = std::min(std::max(speed * ROLL_VOLUME_PER_SPEED, ROLL_VOLUME_MIN), ROLL_VOLUME_MAX);
    soundSystem->setVoice(rollingVoice, position, volume * ROLL_VOLUME_SCALE);
}

void MatchSounds::playKick(const ZEVector3& position, float volume)
{
    playOnce(soundSystem, kickBuffer, position, volume);
}

void MatchSounds::playGoal(bool positiveEnd, float volume)
{
    ZEVector3 position = {positiveEnd ? GOAL_LINE_X : -GOAL_LINE_X, 0.0f, 0.0f};
    playOnce(soundSystem, score1Buffer, position, volume);
    playOnce(soundSystem, score2Buffer, position, SECOND_GOAL_SOUND_VOLUME);
}

void MatchSounds::playApplause()
{
    playOnce(soundSystem, applauseBuffer, {0.0f, 0.0f, 0.0f}, APPLAUSE_VOLUME);
}

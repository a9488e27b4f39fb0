/*
 * Gives a FoosballGame real OpenAL sound, a sound-only resource cache and the GUI sounds, then
 * lets tests inspect what the sound system's slots play. create() builds the game before opening
 * sound, so destroy() frees it even when sound could not be opened. The inspectors query each
 * slot's OpenAL source directly.
 */
#include "support/MenuSoundRig.h"

#include "engine/audio/ZESoundSystem.h"
#include "engine/cache/ZEResourceCache.h"
#include "game/app/FoosballGame.h"
#include "game/widgets/GuiSounds.h"

#include <AL/al.h>

bool MenuSoundRig::create()
{
    game = new FoosballGame();
    // On failure the game stays allocated and game stays set, so destroy() still deletes it.
    if (!game->soundSystem->init())
        return false;
    openedSound = true;
    // No device: the cache serves only sounds here.
    cache = new ZEResourceCache(L"./resources/", nullptr, game->soundSystem);
    game->resources = cache;
    game->guiSounds = new GuiSounds(cache, game->soundSystem);
    return true;
}

void MenuSoundRig::destroy()
{
    if (!game)
        return;
    // The cache and the sound set were handed to the game, which gives them
    // back with its sound system.
    delete game;
    game = nullptr;
    cache = nullptr;
    openedSound = false;
}

int MenuSoundRig::voicesTaken() const
{
    int taken = 0;
    // A slot counts as taken while its voice pointer is set, whether or not its source is still
    // playing.
    for (ZESoundVoice* voice : game->soundSystem->voices)
        if (voice)
            ++taken;
    return taken;
}

bool MenuSoundRig::playing(int slot) const
{
    ALint state = 0;
    alGetSourcei(game->soundSystem->sources[slot], AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

bool MenuSoundRig::looping(int slot) const
{
    ALint loop = 0;
    alGetSourcei(game->soundSystem->sources[slot], AL_LOOPING, &loop);
    return loop == AL_TRUE;
}

unsigned MenuSoundRig::bufferOf(int slot) const
{
    ALint buffer = 0;
    alGetSourcei(game->soundSystem->sources[slot], AL_BUFFER, &buffer);
    // OpenAL hands the buffer name back as an ALint, and 0 means no buffer is attached.
    return (unsigned)buffer;
}

float MenuSoundRig::gainOf(int slot) const
{
    ALfloat gain = 0.0f;
    alGetSourcef(game->soundSystem->sources[slot], AL_GAIN, &gain);
    return gain;
}

void MenuSoundRig::finish(int slot)
{
    alSourceStop(game->soundSystem->sources[slot]);
}

std::vector<unsigned> MenuSoundRig::soundsStarted()
{
    std::vector<unsigned> started;
    ZESoundSystem* system = game->soundSystem;
    // Each voiced slot's buffer is recorded and its source stopped, so releaseFinishedVoices
    // treats that slot as finished; a later call reports only sounds started in between.
    for (int slot = 0; slot < ZESoundSystem::slotCount; ++slot)
    {
        if (!system->voices[slot])
            continue;
        started.push_back(bufferOf(slot));
        finish(slot);
    }
    system->releaseFinishedVoices();
    return started;
}

unsigned MenuSoundRig::hoverBuffer() const
{
    // The sound's buffer field indexes the system's buffers table, which gives the OpenAL name
    // that bufferOf and soundsStarted report.
    return game->soundSystem->buffers[game->guiSounds->hoverSound->buffer];
}

unsigned MenuSoundRig::clickBuffer() const
{
    return game->soundSystem->buffers[game->guiSounds->clickSound->buffer];
}

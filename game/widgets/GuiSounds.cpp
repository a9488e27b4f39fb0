/*
 * Plays the menus' sounds. The hover and click sounds each take a fresh voice per call. The
 * transition loop keeps its voice in transitionVoice, so startTransition does nothing while a loop
 * runs, and stopTransition releases the voice.
 */
#include "game/widgets/GuiSounds.h"

#include "engine/audio/ZESoundSystem.h"
#include "engine/cache/ZEResourceCache.h"

namespace
{
// Interface sounds are not placed on the table: they sound at the origin.
const ZEVector3 origin = {0.0f, 0.0f, 0.0f};
} // namespace

GuiSounds::GuiSounds(ZEResourceCache* resources, ZESoundSystem* soundSystem) : soundSystem(soundSystem)
{
    // With no cache, all three handles stay null.
    rollSound = resources ? resources->getSound(L"roll.wav") : nullptr;
    hoverSound = resources ? resources->getSound(L"kick.wav") : nullptr;
    clickSound = resources ? resources->getSound(L"rodwall.wav") : nullptr;
}

void GuiSounds::playOnce(ZESoundHandle* sound)
{
    ZESoundVoice* voice = soundSystem->createVoice(origin);
    if (voice)
        soundSystem->play(voice, sound, true, volume, false);
}

void GuiSounds::playHover()
{
    playOnce(hoverSound);
}

void GuiSounds::playClick()
{
    playOnce(clickSound);
}

void GuiSounds::startTransition()
{
    // This guard keeps a second loop from overlapping the first.
    if (transitionVoice)
        return;
    transitionVoice = soundSystem->createVoice(origin);
    if (transitionVoice)
        soundSystem->play(transitionVoice, rollSound, false, volume, true);
}

void GuiSounds::stopTransition()
{
    if (!transitionVoice)
        return;
    // Resetting the field to null lets the next startTransition take a new voice.
    soundSystem->releaseVoice(transitionVoice);
    transitionVoice = nullptr;
}

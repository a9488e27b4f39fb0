// ZESoundVoice: one of the sound system's 16 source slots lent out for a
// playback. Created by ZESoundSystem::createVoice and owned by the sound
// system while it sits in ZESoundSystem::voices; a one-shot voice (autoRelease)
// is deleted by the system once its sound has ended, a looping voice by its
// user through ZESoundSystem::releaseVoice. Valid only while it is in its slot.
#pragma once

struct ZESoundVoice
{
    bool autoRelease = false; // the system takes the voice back when its source has stopped
    int slot = 0;             // 0..15: the voice's source is ZESoundSystem::sources[slot]
};

// SoundTarget: the sound system the WAV and music fuzz targets load through,
// on OpenAL's null device (no sound card needed). Its 16 buffers are filled
// once each, so the device is opened again whenever they run out.
#pragma once

#include "engine/audio/ZESoundSystem.h"

#include <AL/al.h>

// Opens the sound system on first use; afterwards hands out the same one,
// reopened when no buffer is left.
ZESoundSystem& fuzzSoundSystem();

// Empties a loaded sound's buffer again, so sixteen long pieces of music
// never sit in memory at once.
inline void fuzzEmptyBuffer(ZESoundSystem& sound, int buffer)
{
    alBufferData(sound.buffers[buffer], AL_FORMAT_MONO16, nullptr, 0, 44100);
}

// Bytes of 16-bit samples that a loaded sound's buffer holds.
inline ALint fuzzBufferBytes(ZESoundSystem& sound, int buffer)
{
    ALint bytes = 0;
    alGetBufferi(sound.buffers[buffer], AL_SIZE, &bytes);
    return bytes;
}

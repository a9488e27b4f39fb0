// SoundTarget: the sound system the WAV and music fuzz targets load through,
// on OpenAL's null device (no sound card needed). Its 16 buffers are filled
// once each, so the device is opened again whenever they run out.
#pragma once

#include "engine/audio/ZESoundSystem.h"

#include <AL/al.h>

#include <cstddef>
#include <cstdint>
#include <string>

// Opens the sound system on first use; afterwards hands out the same one,
// reopened when no buffer is left.
ZESoundSystem& fuzzSoundSystem();

// Loads the input, written to a file of the given name, through one of the
// sound system's loaders (&ZESoundSystem::loadWav or ::loadOgg) and checks
// what every load keeps: a refused input takes no buffer, a loaded sound
// takes the next free one. False when the loader refused the input; else
// `bytes` is what the sound's buffer held (fuzzBufferBytes), and the buffer
// is empty again. `what` names the sound in the failure messages.
bool fuzzLoadSound(ZESoundHandle* (ZESoundSystem::*load)(const std::wstring&), const char* name,
                   const uint8_t* data, std::size_t size, const std::string& what, ALint* bytes);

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

#include "engine/audio/ZESoundSystem.h"

#include <AL/al.h>
// The WAV calls are marked deprecated in freealut; they are still the ones
// that hand the file's format and data to us without making a buffer.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <AL/alut.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <fstream>
#include <vector>

#include "engine/audio/ZEWaveCheck.h"
#include "engine/render/ZECamera.h"
#include "engine/util/ZEError.h"
#include "engine/util/ZEFileProblem.h"
#include "engine/util/ZEString.h"

namespace
{
// Table units to OpenAL units; OpenAL's z axis points the other way.
void toOpenAL(const ZEVector3& p, float out[3])
{
    out[0] = p.x / 100.0f;
    out[1] = p.y / 100.0f;
    out[2] = -p.z / 100.0f;
}

// Logged for a one-shot voice whose source is neither playing nor stopped.
const char* const unfinishedVoiceMessage = "soundvoice";

const int oggChunkBytes = 32768;

// What ZESoundSystem::maxMusicBytes is, in the refusal's words.
const char* const maxMusicText = "five minutes of 48 kHz stereo";
} // namespace

bool ZESoundSystem::init()
{
    // ALUT reports a missing device through its own error state, OpenAL then
    // through alGetError (no context); either one means no sound device.
    alutOpen = alutInit(nullptr, nullptr) == AL_TRUE;
    ALenum alutError = alutOpen ? ALUT_ERROR_NO_ERROR : alutGetError();
    std::string failure;
    if (alGetError() != AL_NO_ERROR || !alutOpen)
    {
        failure = "Could not initialize OpenAL";
        if (alutError != ALUT_ERROR_NO_ERROR)
            failure += std::string(" (") + alutGetErrorString(alutError) + ")";
    }
    if (failure.empty())
    {
        alGenBuffers(bufferCount, buffers);
        if (alGetError() != AL_NO_ERROR)
            failure = "Could not generate OpenAL buffers";
        else
            buffersMade = true;
    }
    if (failure.empty())
    {
        alGenSources(slotCount, sources);
        if (alGetError() != AL_NO_ERROR)
            failure = "Could not generate OpenAL sources";
        else
            sourcesMade = true;
    }
    if (failure.empty())
        return true;
    // No card, a busy device or a sound server that refuses us is no reason
    // not to play: the system stays silent and the player is told why once.
    close();
    logError(failure + "; the game plays without sound.");
    return false;
}

void ZESoundSystem::close()
{
    for (ZESoundVoice*& voice : voices)
    {
        if (voice != nullptr && sourcesMade)
            alSourceStop(sources[voice->slot]);
        delete voice;
        voice = nullptr;
    }
    highestSlot = -1;
    // Sources first: a buffer still attached to a source cannot be deleted.
    if (sourcesMade)
        alDeleteSources(slotCount, sources);
    if (buffersMade)
        alDeleteBuffers(bufferCount, buffers);
    sourcesMade = false;
    buffersMade = false;
    buffersUsed = 0;
    // ALUT made the context and opened the device; alutExit destroys and
    // closes both, so OpenAL finds nothing left open when the process ends.
    if (alutOpen)
        alutExit();
    alutOpen = false;
}

ZESoundVoice* ZESoundSystem::createVoice(const ZEVector3& position)
{
    // Silent: nothing to lend, and every caller already plays nothing then.
    if (!sourcesMade)
        return nullptr;
    for (int slot = 0; slot < slotCount; ++slot)
    {
        if (voices[slot] != nullptr)
            continue;
        ZESoundVoice* voice = new ZESoundVoice;
        voice->autoRelease = false;
        voice->slot = slot;
        voices[slot] = voice;
        if (slot > highestSlot)
            highestSlot = slot;
        float p[3];
        toOpenAL(position, p);
        alSourcefv(sources[slot], AL_POSITION, p);
        return voice;
    }
    return nullptr;
}

bool ZESoundSystem::play(ZESoundVoice* voice, ZESoundHandle* sound, bool autoRelease, float volume, bool loop)
{
    if (voice == nullptr)
        return false;
    if (sound == nullptr)
    {
        // A one-shot voice of a sound that never loaded would sit in its slot
        // for the rest of the run: nobody holds it to end it.
        if (autoRelease)
            freeSlot(voice);
        return false;
    }
    voice->autoRelease = autoRelease;
    ALuint source = sources[voice->slot];
    const char* failure = nullptr;
    alSourcei(source, AL_BUFFER, (ALint)buffers[sound->buffer]);
    if (alGetError() != AL_NO_ERROR)
        failure = "error during alSourcei";
    if (failure == nullptr)
    {
        alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
        if (alGetError() != AL_NO_ERROR)
            failure = "could not set looping.";
    }
    if (failure == nullptr)
    {
        alSourcef(source, AL_GAIN, masterVolume * volume);
        if (alGetError() != AL_NO_ERROR)
            failure = "could not set volume.";
    }
    if (failure != nullptr)
    {
        logError(failure);
        // A source that never started would never report stopped, so a
        // one-shot voice is taken back now rather than logged every frame.
        if (autoRelease)
            freeSlot(voice);
        return false;
    }
    alSourcePlay(source);
    return true;
}

void ZESoundSystem::setVoice(ZESoundVoice* voice, const ZEVector3& position, float volume)
{
    setVoiceUnscaled(voice, position, masterVolume * volume);
}

void ZESoundSystem::setVoiceUnscaled(ZESoundVoice* voice, const ZEVector3& position, float volume)
{
    if (voice == nullptr)
        return;
    float p[3];
    toOpenAL(position, p);
    ALuint source = sources[voice->slot];
    alSourcefv(source, AL_POSITION, p);
    alSourcef(source, AL_GAIN, volume);
}

void ZESoundSystem::updateListener(const ZECamera& camera)
{
    if (!sourcesMade)
        return;
    float p[3];
    toOpenAL({camera.position.x, camera.position.y, camera.position.z}, p);
    alListenerfv(AL_POSITION, p);
    D3DXMATRIX rotation;
    D3DXMatrixRotationQuaternion(&rotation, &camera.orientation);
    const D3DXVECTOR3 forward(0.0f, 0.0f, 1.0f);
    const D3DXVECTOR3 upward(0.0f, 1.0f, 0.0f);
    D3DXVECTOR4 at;
    D3DXVECTOR4 up;
    D3DXVec3Transform(&at, &forward, &rotation);
    D3DXVec3Transform(&up, &upward, &rotation);
    // The same scale and mirrored z as every position; OpenAL only needs the
    // directions, so the shortened vectors change nothing.
    const float orientation[6] = {at.x / 100.0f, at.y / 100.0f, -at.z / 100.0f,
                                  up.x / 100.0f, up.y / 100.0f, -up.z / 100.0f};
    alListenerfv(AL_ORIENTATION, orientation);
}

void ZESoundSystem::releaseFinishedVoices()
{
    if (!sourcesMade)
        return;
    for (int slot = 0; slot <= highestSlot; ++slot)
    {
        ZESoundVoice* voice = voices[slot];
        if (voice == nullptr || !voice->autoRelease)
            continue;
        ALint state = AL_STOPPED;
        alGetSourcei(sources[slot], AL_SOURCE_STATE, &state);
        if (state == AL_STOPPED)
        {
            voices[slot] = nullptr;
            delete voice;
        }
        else if (state != AL_PLAYING)
        {
            logError(unfinishedVoiceMessage);
        }
    }
}

void ZESoundSystem::releaseVoice(ZESoundVoice* voice)
{
    if (voice == nullptr)
        return;
    freeSlot(voice);
}

void ZESoundSystem::stopVoice(ZESoundVoice* voice)
{
    if (voice == nullptr)
        return;
    alSourceStop(sources[voice->slot]);
}

void ZESoundSystem::freeSlot(ZESoundVoice* voice)
{
    alSourceStop(sources[voice->slot]);
    if (voices[voice->slot] == voice)
        voices[voice->slot] = nullptr;
    delete voice;
}

bool ZESoundSystem::bufferLeft()
{
    // Silent: no buffer to fill; the one line of init has said why.
    if (!sourcesMade)
        return false;
    if (buffersUsed >= bufferCount)
    {
        logError("Out of sound buffers.");
        return false;
    }
    return true;
}

ZESoundHandle* ZESoundSystem::loadWav(const std::wstring& path)
{
    if (!bufferLeft())
        return nullptr;
    std::string narrowPath = narrow(path);
    ALenum format = 0;
    void* data = nullptr;
    ALsizei size = 0;
    ALsizei frequency = 0;
    ALboolean loop = AL_FALSE;
    std::vector<ALbyte> name(narrowPath.begin(), narrowPath.end());
    name.push_back(0);
    // ALUT allocates what the headers declare before it reads: sizes that do
    // not fit the file are refused here, with ALUT's own words for it.
    std::ifstream file(narrowPath, std::ios::binary);
    if (file && !waveSizesFit(file, narrowPath))
    {
        logError("Loading sound file: " + narrowPath + " failed (" +
                 alutGetErrorString(ALUT_ERROR_CORRUPT_OR_TRUNCATED_DATA) + ")");
        return nullptr;
    }
    file.close();
    alutGetError(); // forget any earlier ALUT error
    alutLoadWAVFile(name.data(), &format, &data, &size, &frequency, &loop);
    // ALUT keeps its own error state: a missing or unreadable file leaves
    // OpenAL's clear and simply returns no data.
    ALenum alutError = alutGetError();
    if (alGetError() != AL_NO_ERROR || alutError != ALUT_ERROR_NO_ERROR || data == nullptr)
    {
        std::string reason = whyUnreadable(narrowPath);
        if (reason.empty())
            reason = alutError != ALUT_ERROR_NO_ERROR ? alutGetErrorString(alutError) : "no sound in the file";
        logError("Loading sound file: " + narrowPath + " failed (" + reason + ")");
        return nullptr;
    }
    alBufferData(buffers[buffersUsed], format, data, size, frequency);
    if (alGetError() != AL_NO_ERROR)
    {
        logError("error during alBufferData");
        alutUnloadWAV(format, data, size, frequency);
        return nullptr;
    }
    buffersUsed += 1;
    alutUnloadWAV(format, data, size, frequency);
    if (alGetError() != AL_NO_ERROR)
    {
        logError("error during alutUnloadWAV");
        return nullptr;
    }
    ZESoundHandle* handle = new ZESoundHandle;
    handle->buffer = buffersUsed - 1;
    return handle;
}

ZESoundHandle* ZESoundSystem::loadOgg(const std::wstring& path)
{
    if (!bufferLeft())
        return nullptr;
    std::string narrowPath = narrow(path);
    auto failed = [&narrowPath](const std::string& reason) {
        logError("Loading music file: " + narrowPath + " failed (" + reason + ")");
        return nullptr;
    };
    OggVorbis_File file;
    int opened = ov_fopen(narrowPath.c_str(), &file);
    if (opened != 0)
    {
        std::string reason = whyUnreadable(narrowPath);
        if (reason.empty())
            reason = opened == OV_ENOTVORBIS ? "not an Ogg Vorbis stream" : "damaged Ogg Vorbis stream";
        return failed(reason);
    }
    vorbis_info* info = ov_info(&file, -1);
    if (info == nullptr)
    {
        ov_clear(&file);
        return failed("damaged Ogg Vorbis stream");
    }
    ALenum format = info->channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
    ALsizei frequency = (ALsizei)info->rate;

    std::vector<char> samples;
    // The length the stream gives for itself, when it is one we keep, saves
    // growing the list; a stream may lie about it, so decoding never trusts it.
    const ogg_int64_t declaredFrames = ov_pcm_total(&file, -1);
    const std::size_t frameBytes = 2 * static_cast<std::size_t>(std::max(info->channels, 1));
    if (declaredFrames > 0 && static_cast<std::uint64_t>(declaredFrames) <= maxMusicBytes / frameBytes)
        samples.reserve(static_cast<std::size_t>(declaredFrames) * frameBytes);
    std::vector<char> chunk(oggChunkBytes);
    int bitstream = 0;
    long count = 0;
    bool tooLong = false;
    for (;;)
    {
        count = ov_read(&file, chunk.data(), oggChunkBytes, 0, 2, 1, &bitstream);
        if (count <= 0)
            break;
        if (samples.size() + static_cast<std::size_t>(count) > maxMusicBytes)
        {
            tooLong = true;
            break;
        }
        samples.insert(samples.end(), chunk.begin(), chunk.begin() + count);
    }
    ov_clear(&file);
    if (tooLong)
        return failed(std::string("it decodes to more than ") + maxMusicText);
    if (samples.empty())
        return failed(count < 0 ? "damaged Ogg Vorbis stream" : "no sound in the stream");
    // What decoded before the damage still makes music; the player hears it
    // loop sooner, and the log says why.
    if (count < 0)
        logError("Music file " + narrowPath + " is damaged; only the part before the damage plays.");

    alBufferData(buffers[buffersUsed], format, samples.data(), (ALsizei)samples.size(), frequency);
    if (alGetError() != AL_NO_ERROR)
    {
        logError("error during alBufferData");
        return nullptr;
    }
    buffersUsed += 1;
    ZESoundHandle* handle = new ZESoundHandle;
    handle->buffer = buffersUsed - 1;
    return handle;
}

#pragma GCC diagnostic pop

#include "engine/audio/ZESoundSystem.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alut.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/render/ZECamera.h"
#include "support/HostileFiles.h"
#include "support/ScratchDirectory.h"
#include "support/SoundFiles.h"

namespace
{

// Runs the sound system on openal-soft's wave backend, so what is played can
// be read back from the file after the device is closed.
class SoundSystemTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        wavePath = useWaveOutput();
        ASSERT_TRUE(sound.init());
        initialised = true;
    }
    void TearDown() override
    {
        sound.close();
    }
    // Closes the device; the wave file is complete afterwards.
    void closeDevice()
    {
        sound.close();
        initialised = false;
    }
    std::wstring makeWav(const std::string& name, float seconds = 0.05f, float amplitude = 0.5f)
    {
        std::string path = scratch.file(name);
        EXPECT_TRUE(writeSineWav(path, 1, 44100, seconds, 440.0f, amplitude));
        return widen(path);
    }
    // Waits until the source of slot stops; the wave backend mixes in real time.
    void waitUntilStopped(int slot)
    {
        for (int i = 0; i < 2000; ++i)
        {
            ALint state = 0;
            alGetSourcei(sound.sources[slot], AL_SOURCE_STATE, &state);
            if (state == AL_STOPPED)
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        FAIL() << "source " << slot << " never stopped";
    }
    float gainOf(int slot)
    {
        float gain = -1;
        alGetSourcef(sound.sources[slot], AL_GAIN, &gain);
        return gain;
    }

    // The test owns the handles it loads (in the game the cache does).
    ZESoundHandle* kept(ZESoundHandle* handle)
    {
        handles.emplace_back(handle);
        return handle;
    }

    ScratchDirectory scratch;
    ZESoundSystem sound;
    std::string wavePath;
    bool initialised = false;
    std::vector<std::unique_ptr<ZESoundHandle>> handles;
};

TEST_F(SoundSystemTest, SeventeenthVoiceIsRefusedAndTheLowestFreeSlotComesNext)
{
    ZESoundVoice* taken[16];
    for (int i = 0; i < 16; ++i)
    {
        taken[i] = sound.createVoice({0, 0, 0});
        ASSERT_NE(taken[i], nullptr);
        EXPECT_EQ(taken[i]->slot, i);
    }
    EXPECT_EQ(sound.createVoice({0, 0, 0}), nullptr);
    EXPECT_EQ(sound.highestSlot, 15);

    sound.releaseVoice(taken[9]);
    sound.releaseVoice(taken[3]);
    ZESoundVoice* next = sound.createVoice({0, 0, 0});
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->slot, 3);
    EXPECT_EQ(sound.highestSlot, 15);
}

TEST_F(SoundSystemTest, OneShotVoiceIsTakenBackOnceStoppedLoopingVoiceStays)
{
    ZESoundHandle* beep = kept(sound.loadWav(makeWav("beep.wav")));
    ASSERT_NE(beep, nullptr);
    ZESoundVoice* oneShot = sound.createVoice({0, 0, 0});
    ZESoundVoice* looping = sound.createVoice({0, 0, 0});
    ASSERT_TRUE(sound.play(oneShot, beep, true, 1.0f, false));
    ASSERT_TRUE(sound.play(looping, beep, false, 1.0f, true));

    waitUntilStopped(0);
    sound.releaseFinishedVoices();
    EXPECT_EQ(sound.voices[0], nullptr);
    EXPECT_EQ(sound.voices[1], looping);
    EXPECT_EQ(sound.createVoice({0, 0, 0})->slot, 0);
    EXPECT_EQ(scratch.errorLog(), "");
}

TEST_F(SoundSystemTest, EffectGainIsMasterTimesVolumeMusicGainIgnoresMaster)
{
    ZESoundHandle* beep = kept(sound.loadWav(makeWav("beep.wav")));
    sound.masterVolume = 0.5f;
    ZESoundVoice* effect = sound.createVoice({0, 0, 0});
    ZESoundVoice* music = sound.createVoice({0, 0, 0});
    ASSERT_TRUE(sound.play(effect, beep, false, 0.7f, true));
    ASSERT_TRUE(sound.play(music, beep, false, 0.6f, true));
    EXPECT_FLOAT_EQ(gainOf(0), 0.35f);

    sound.setVoiceUnscaled(music, {0, 0, 0}, 0.6f);
    EXPECT_FLOAT_EQ(gainOf(1), 0.6f);
    sound.setVoice(effect, {0, 0, 0}, 0.2f);
    EXPECT_FLOAT_EQ(gainOf(0), 0.1f);
}

TEST_F(SoundSystemTest, TablePositionsAreScaledAndZIsMirrored)
{
    ZESoundVoice* voice = sound.createVoice({50, 0, 10});
    float p[3] = {};
    alGetSourcefv(sound.sources[voice->slot], AL_POSITION, p);
    EXPECT_FLOAT_EQ(p[0], 0.5f);
    EXPECT_FLOAT_EQ(p[1], 0.0f);
    EXPECT_FLOAT_EQ(p[2], -0.1f);

    sound.setVoice(voice, {-20, 30, -40}, 1.0f);
    alGetSourcefv(sound.sources[voice->slot], AL_POSITION, p);
    EXPECT_FLOAT_EQ(p[0], -0.2f);
    EXPECT_FLOAT_EQ(p[1], 0.3f);
    EXPECT_FLOAT_EQ(p[2], 0.4f);
}

TEST_F(SoundSystemTest, ListenerFollowsTheCamera)
{
    struct Case
    {
        const char* what;
        D3DXQUATERNION orientation;
        float expected[6];
    };
    // A quarter turn about y takes the camera's forward (0, 0, 1) to (1, 0, 0).
    const float s = 0.70710678f;
    const Case cases[] = {
        {"identity", D3DXQUATERNION(0, 0, 0, 1), {0, 0, -0.01f, 0, 0.01f, 0}},
        {"quarter turn about y", D3DXQUATERNION(0, s, 0, s), {0.01f, 0, 0, 0, 0.01f, 0}},
    };
    for (const Case& c : cases)
    {
        ZECamera camera;
        camera.orientation = c.orientation;
        camera.position = D3DXVECTOR3(50, 100, 10);
        sound.updateListener(camera);
        float position[3] = {};
        float orientation[6] = {};
        alGetListenerfv(AL_POSITION, position);
        alGetListenerfv(AL_ORIENTATION, orientation);
        EXPECT_FLOAT_EQ(position[0], 0.5f) << c.what;
        EXPECT_FLOAT_EQ(position[1], 1.0f) << c.what;
        EXPECT_FLOAT_EQ(position[2], -0.1f) << c.what;
        for (int i = 0; i < 6; ++i)
            EXPECT_NEAR(orientation[i], c.expected[i], 1e-6f) << c.what << " component " << i;
    }
}

TEST_F(SoundSystemTest, OneShotPlayOfAMissingSoundTakesNoVoice)
{
    ZESoundVoice* voice = sound.createVoice({0, 0, 0});
    EXPECT_FALSE(sound.play(voice, nullptr, true, 1.0f, false));
    EXPECT_EQ(sound.voices[0], nullptr);

    // A looping voice stays its user's, as the music's does.
    ZESoundVoice* music = sound.createVoice({0, 0, 0});
    EXPECT_FALSE(sound.play(music, nullptr, false, 0.6f, true));
    EXPECT_EQ(sound.voices[0], music);
    EXPECT_FALSE(sound.play(nullptr, nullptr, true, 1.0f, false));
    EXPECT_EQ(scratch.errorLog(), "");
}

TEST_F(SoundSystemTest, FailedOneShotPlayFreesItsVoiceAndLogsOnce)
{
    ZESoundHandle* beep = kept(sound.loadWav(makeWav("beep.wav")));
    ZESoundVoice* voice = sound.createVoice({0, 0, 0});
    // Leave an OpenAL error pending: the next play reports it.
    alSourcei(0xdeadbeef, AL_LOOPING, AL_FALSE);
    EXPECT_FALSE(sound.play(voice, beep, true, 1.0f, false));
    EXPECT_EQ(sound.voices[0], nullptr);
    for (int frame = 0; frame < 5; ++frame)
        sound.releaseFinishedVoices();
    EXPECT_EQ(scratch.errorLog(), "error: error during alSourcei\n");
}

TEST_F(SoundSystemTest, FailedLoopingPlayKeepsItsVoice)
{
    ZESoundHandle* beep = kept(sound.loadWav(makeWav("beep.wav")));
    ZESoundVoice* voice = sound.createVoice({0, 0, 0});
    alSourcei(0xdeadbeef, AL_LOOPING, AL_FALSE);
    EXPECT_FALSE(sound.play(voice, beep, false, 1.0f, true));
    EXPECT_EQ(sound.voices[0], voice);
    sound.releaseVoice(voice);
    EXPECT_EQ(sound.voices[0], nullptr);
}

TEST_F(SoundSystemTest, CloseGivesEverythingBackAndInitCanRunAgain)
{
    ZESoundHandle* beep = kept(sound.loadWav(makeWav("beep.wav")));
    ASSERT_NE(beep, nullptr);
    ZESoundVoice* looping = sound.createVoice({0, 0, 0});
    ASSERT_TRUE(sound.play(looping, beep, false, 1.0f, true));
    sound.createVoice({0, 0, 0});

    sound.close();
    initialised = false;
    for (ZESoundVoice* voice : sound.voices)
        EXPECT_EQ(voice, nullptr);
    EXPECT_EQ(sound.buffersUsed, 0);
    EXPECT_EQ(sound.highestSlot, -1);
    EXPECT_EQ(alcGetCurrentContext(), nullptr);
    // A second close finds nothing left to close.
    sound.close();

    // ALUT refuses a second init while the first is open, so this passes only
    // when close really shut it down.
    ASSERT_TRUE(sound.init());
    initialised = true;
    EXPECT_NE(kept(sound.loadWav(makeWav("again.wav"))), nullptr);
    EXPECT_EQ(sound.buffersUsed, 1);
    EXPECT_EQ(scratch.errorLog(), "");
}

TEST(SoundSystemClose, WithoutInitIsHarmless)
{
    ScratchDirectory scratch;
    ZESoundSystem sound;
    sound.close();
    EXPECT_EQ(sound.buffersUsed, 0);
    EXPECT_EQ(scratch.errorLog(), "");
}

TEST_F(SoundSystemTest, SeventeenthSoundIsOutOfBuffers)
{
    std::wstring path = makeWav("beep.wav");
    for (int i = 0; i < 16; ++i)
    {
        ZESoundHandle* handle = kept(sound.loadWav(path));
        ASSERT_NE(handle, nullptr);
        EXPECT_EQ(handle->buffer, i);
    }
    EXPECT_EQ(sound.loadWav(path), nullptr);
    EXPECT_EQ(sound.buffersUsed, 16);
    EXPECT_EQ(scratch.errorLog(), "error: Out of sound buffers.\n");
}

TEST_F(SoundSystemTest, UnreadableSoundFilesGiveNullAndAMessage)
{
    std::string missing = scratch.file("missing.wav");
    EXPECT_EQ(sound.loadWav(widen(missing)), nullptr);
    scratch.writeText("broken.wav", "RIFF....WAVEnot really");
    EXPECT_EQ(sound.loadWav(widen(scratch.file("broken.wav"))), nullptr);
    EXPECT_EQ(sound.loadOgg(widen(scratch.file("missing.dat"))), nullptr);
    scratch.writeText("broken.dat", std::string(5000, 'x'));
    EXPECT_EQ(sound.loadOgg(widen(scratch.file("broken.dat"))), nullptr);
    EXPECT_EQ(sound.buffersUsed, 0);
    // Each line names the file and why it did not load.
    EXPECT_EQ(scratch.errorLog(),
              "error: Loading sound file: " + missing + " failed (No such file or directory)\n" +
                  "error: Loading sound file: " + scratch.file("broken.wav") +
                  " failed (The sound data was corrupt or truncated)\n" +
                  "error: Loading music file: " + scratch.file("missing.dat") + " failed (No such file or directory)\n" +
                  "error: Loading music file: " + scratch.file("broken.dat") + " failed (not an Ogg Vorbis stream)\n");

    // The refused music takes no voice from its caller's play either.
    ZESoundVoice* music = sound.createVoice({0, 0, 0});
    EXPECT_FALSE(sound.play(music, nullptr, false, 0.6f, true));
}

// Files that would cost far more than their size: each is refused with one
// line that names it, takes no buffer, and the next sound still loads.
TEST_F(SoundSystemTest, SoundsThatWouldCostMoreThanTheGameAllowsAreRefused)
{
    scratch.writeText("oversized.wav", oversizedWav());
    EXPECT_EQ(sound.loadWav(widen(scratch.file("oversized.wav"))), nullptr);
    // 15000 one-byte packets decode to 61 MB, past the five minutes of 48 kHz
    // stereo (57.6 MB) the game keeps.
    scratch.writeText("tiny-packets.dat", tinyPacketMusic(15000));
    EXPECT_EQ(sound.loadOgg(widen(scratch.file("tiny-packets.dat"))), nullptr);
    EXPECT_EQ(sound.buffersUsed, 0);
    EXPECT_EQ(scratch.errorLog(),
              "error: Loading sound file: " + scratch.file("oversized.wav") +
                  " failed (The sound data was corrupt or truncated)\n" +
                  "error: Loading music file: " + scratch.file("tiny-packets.dat") +
                  " failed (it decodes to more than five minutes of 48 kHz stereo)\n");

    // Below the bound the same kind of stream is only music: 3000 packets of
    // 1024 silent frames (the first primes the decoder and gives none).
    scratch.writeText("short.dat", tinyPacketMusic(3000));
    ZESoundHandle* music = kept(sound.loadOgg(widen(scratch.file("short.dat"))));
    ASSERT_NE(music, nullptr);
    ALint size = 0;
    alGetBufferi(sound.buffers[music->buffer], AL_SIZE, &size);
    EXPECT_NEAR(size, 2999 * 1024 * 4, 1024 * 4);
    EXPECT_NE(kept(sound.loadWav(makeWav("beep.wav"))), nullptr);
}

TEST_F(SoundSystemTest, OggChannelsAndRateComeFromTheFile)
{
    struct Case
    {
        int channels;
        int rate;
    };
    const Case cases[] = {{1, 22050}, {2, 44100}};
    for (const Case& c : cases)
    {
        std::string wav = scratch.file("music" + std::to_string(c.channels) + ".wav");
        std::string ogg = scratch.file("music" + std::to_string(c.channels) + ".dat");
        ASSERT_TRUE(writeSineWav(wav, c.channels, c.rate, 0.3f, 330.0f, 0.5f));
        ASSERT_TRUE(encodeOgg(wav, ogg));
        ZESoundHandle* music = kept(sound.loadOgg(widen(ogg)));
        ASSERT_NE(music, nullptr);
        ALint channels = 0, bits = 0, frequency = 0, size = 0;
        alGetBufferi(sound.buffers[music->buffer], AL_CHANNELS, &channels);
        alGetBufferi(sound.buffers[music->buffer], AL_BITS, &bits);
        alGetBufferi(sound.buffers[music->buffer], AL_FREQUENCY, &frequency);
        alGetBufferi(sound.buffers[music->buffer], AL_SIZE, &size);
        EXPECT_EQ(channels, c.channels);
        EXPECT_EQ(bits, 16);
        EXPECT_EQ(frequency, c.rate);
        // The whole stream is decoded: 0.3 s of 16-bit frames.
        EXPECT_NEAR(size, (int)(0.3 * c.rate) * c.channels * 2, 64 * c.channels);
    }
}

// Plays one beep at the given place and master volume and returns what
// reached the output file.
PcmData playAndRecord(ZESoundSystem& sound, const std::wstring& wav, const std::string& wavePath, float master,
                      ZEVector3 position, void (*waitStop)(ZESoundSystem&, int))
{
    PcmData out;
    ZESoundHandle* beep = sound.loadWav(wav);
    EXPECT_NE(beep, nullptr);
    sound.masterVolume = master;
    ZESoundVoice* voice = sound.createVoice(position);
    EXPECT_TRUE(sound.play(voice, beep, true, 1.0f, false));
    waitStop(sound, 0);
    sound.releaseFinishedVoices();
    sound.close();
    delete beep;
    EXPECT_TRUE(readPcmWav(wavePath, out));
    return out;
}

void waitStopped(ZESoundSystem& sound, int slot)
{
    for (int i = 0; i < 2000; ++i)
    {
        ALint state = 0;
        alGetSourcei(sound.sources[slot], AL_SOURCE_STATE, &state);
        if (state == AL_STOPPED)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Let the mixer write the last period out before the device closes.
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
}

TEST_F(SoundSystemTest, PlayedSoundIsHeardAtTheMasterVolume)
{
    std::wstring wav = makeWav("tone.wav", 0.2f, 0.5f);
    PcmData full = playAndRecord(sound, wav, wavePath, 1.0f, {0, 0, 0}, waitStopped);
    initialised = false;

    ZESoundSystem quieter;
    ASSERT_TRUE(quieter.init());
    PcmData half = playAndRecord(quieter, wav, wavePath, 0.5f, {0, 0, 0}, waitStopped);
    for (ZESoundVoice* v : quieter.voices)
        delete v;

    ASSERT_EQ(full.channels, 2);
    float loud = std::max(full.peak(0), full.peak(1));
    float soft = std::max(half.peak(0), half.peak(1));
    EXPECT_GT(loud, 0.2f);
    EXPECT_NEAR(soft / loud, 0.5f, 0.05f);
}

TEST_F(SoundSystemTest, SoundOnThePlusXSideIsLouderOnTheRight)
{
    std::wstring wav = makeWav("tone.wav", 0.2f, 0.5f);
    PcmData out = playAndRecord(sound, wav, wavePath, 1.0f, {50, 0, 0}, waitStopped);
    initialised = false;
    ASSERT_EQ(out.channels, 2);
    EXPECT_GT(out.energy(1), 0.0);
    EXPECT_GT(out.energy(1), 2.0 * out.energy(0));
}

TEST_F(SoundSystemTest, DecodedMusicReachesTheOutputUnscaledByMaster)
{
    // Stereo music with the tone on the left only: the buffer plays as stereo.
    std::string wav = scratch.file("music.wav");
    std::string ogg = scratch.file("precalc.dat");
    ASSERT_TRUE(writeSineWav(wav, 2, 44100, 0.3f, 330.0f, 0.5f, true, false));
    ASSERT_TRUE(encodeOgg(wav, ogg));
    ZESoundHandle* music = kept(sound.loadOgg(widen(ogg)));
    ASSERT_NE(music, nullptr);
    sound.masterVolume = 0.0f;
    ZESoundVoice* voice = sound.createVoice({0, 0, 0});
    ASSERT_TRUE(sound.play(voice, music, false, 0.6f, false));
    sound.setVoiceUnscaled(voice, {0, 0, 0}, 0.6f);
    waitStopped(sound, voice->slot);
    closeDevice();

    PcmData out;
    ASSERT_TRUE(readPcmWav(wavePath, out));
    ASSERT_EQ(out.channels, 2);
    EXPECT_NEAR(out.peak(0), 0.5f * 0.6f, 0.06f);
    EXPECT_LT(out.energy(1), 0.01 * out.energy(0));
}

} // namespace

namespace
{

// Without a sound device (never opened here; a failed init and close leave
// the same state) the system is silent: every call the game makes is safe,
// nothing is lent out or loaded, and nothing is logged, so the game plays on
// as with the sound turned off.
TEST(SilentSoundSystem, EveryCallIsSafeAndNothingIsLentOrLoaded)
{
    ScratchDirectory scratch;
    std::string wav = scratch.file("beep.wav");
    std::string ogg = scratch.file("precalc.dat");
    ASSERT_TRUE(writeSineWav(wav, 1, 22050, 0.05f, 440.0f, 0.5f));
    ASSERT_TRUE(encodeOgg(wav, ogg));

    ZESoundSystem sound;
    EXPECT_FALSE(sound.hasDevice());
    EXPECT_EQ(sound.loadWav(widen(wav)), nullptr);
    EXPECT_EQ(sound.loadOgg(widen(ogg)), nullptr);
    EXPECT_EQ(sound.createVoice({50, 0, 10}), nullptr);
    EXPECT_FALSE(sound.play(nullptr, nullptr, true, 0.7f, false));
    sound.masterVolume = 0.5f;
    sound.setVoice(nullptr, {0, 0, 0}, 0.7f);
    sound.setVoiceUnscaled(nullptr, {0, 0, 0}, 0.6f);
    ZECamera camera{};
    sound.updateListener(camera);
    sound.releaseFinishedVoices();
    sound.releaseVoice(nullptr);
    sound.stopVoice(nullptr);
    sound.close();

    EXPECT_EQ(sound.buffersUsed, 0);
    EXPECT_EQ(sound.highestSlot, -1);
    for (ZESoundVoice* voice : sound.voices)
        EXPECT_EQ(voice, nullptr);
    EXPECT_EQ(scratch.errorLog(), "");
}

} // namespace

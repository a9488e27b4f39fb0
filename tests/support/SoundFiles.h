// SoundFiles: small sound fixtures made at run time (a sine tone as a 16-bit
// PCM WAV file, the same as Ogg Vorbis through the oggenc tool) and a reader
// for the 16-bit WAV files that openal-soft's wave backend writes.
#pragma once

#include <string>
#include <vector>

// Writes a 16-bit PCM WAV file of a sine tone. channels 1 or 2; with 2, the
// tone is on the left and/or right channel as asked (silence on the other).
bool writeSineWav(const std::string& path, int channels, int rate, float seconds, float frequency, float amplitude,
                  bool leftOn = true, bool rightOn = true);

// Encodes a WAV file to Ogg Vorbis with oggenc. False when oggenc failed.
bool encodeOgg(const std::string& wavPath, const std::string& oggPath);

// A decoded 16-bit PCM WAV file: interleaved samples scaled to [-1, 1].
struct PcmData
{
    int channels = 0;
    int rate = 0;
    std::vector<float> samples;

    size_t frames() const { return channels > 0 ? samples.size() / channels : 0; }
    float peak(int channel) const;
    double energy(int channel) const; // sum of squares
};

bool readPcmWav(const std::string& path, PcmData& out);

// Points openal-soft at its wave-file backend for the rest of this process
// (16-bit stereo, 44100 Hz, no HRTF) and returns the file it writes. The
// backend reads its configuration once per process, so this must run before
// the first OpenAL call; later calls return the same path. The file is
// complete once the device is closed (alutExit).
const std::string& useWaveOutput();

/*
 * Builds WAV bytes in memory with little-endian helpers, runs oggenc through the shell, and parses
 * RIFF chunks back into floats. It also points openal-soft's wave backend at a generated
 * configuration file; a file-scope object deletes that file's directory when the process ends.
 */
#include "SoundFiles.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace
{
void put16(std::string& s, uint16_t v)
{
    // RIFF fields are little-endian, so the low byte comes first.
    s.push_back((char)(v & 0xff));
    s.push_back((char)(v >> 8));
}
void put32(std::string& s, uint32_t v)
{
    put16(s, (uint16_t)(v & 0xffff));
    put16(s, (uint16_t)(v >> 16));
}
uint32_t get32(const std::string& s, size_t at)
{
    return (uint32_t)(uint8_t)s[at] | (uint32_t)(uint8_t)s[at + 1] << 8 | (uint32_t)(uint8_t)s[at + 2] << 16 |
           (uint32_t)(uint8_t)s[at + 3] << 24;
}
uint16_t get16(const std::string& s, size_t at)
{
    return (uint16_t)((uint8_t)s[at] | (uint8_t)s[at + 1] << 8);
}
} // namespace

bool writeSineWav(const std::string& path, int channels, int rate, float seconds, float frequency, float amplitude,
                  bool leftOn, bool rightOn)
{
    const double pi = 3.14159265358979323846;
    // The frame count is truncated, for example 44100 * 0.5 gives 22050 frames.
    int frames = (int)(rate * seconds);
    std::string data;
    for (int i = 0; i < frames; ++i)
    {
        double v = amplitude * std::sin(2.0 * pi * frequency * i / rate);
        int16_t sample = (int16_t)std::lround(v * 32767.0);
        for (int c = 0; c < channels; ++c)
        {
            // A mono file always carries the tone; in stereo, channel 0 is the left one.
            bool on = channels == 1 || (c == 0 ? leftOn : rightOn);
            put16(data, (uint16_t)(on ? sample : 0));
        }
    }
    std::string file = "RIFF";
    // The RIFF size counts everything after this field: 4 bytes for "WAVE", 24 for the fmt chunk
    // and 8 for the data header, which gives 36 plus the data.
    put32(file, (uint32_t)(36 + data.size()));
    file += "WAVEfmt ";
    put32(file, 16);
    put16(file, 1);
    put16(file, (uint16_t)channels);
    put32(file, (uint32_t)rate);
    // Byte rate and block align for 16-bit samples: stereo at 44100 Hz gives 176400 and 4.
    put32(file, (uint32_t)(rate * channels * 2));
    put16(file, (uint16_t)(channels * 2));
    put16(file, 16);
    file += "data";
    put32(file, (uint32_t)data.size());
    file += data;
    std::ofstream out(path, std::ios::binary);
    out << file;
    return (bool)out;
}

bool encodeOgg(const std::string& wavPath, const std::string& oggPath)
{
    std::string command = "oggenc -Q -o '" + oggPath + "' '" + wavPath + "'";
    // A return of 0 from system means the command exited with status 0.
    return std::system(command.c_str()) == 0;
}

float PcmData::peak(int channel) const
{
    float p = 0;
    // Samples are interleaved, so the loop starts at the channel's index and steps by the channel
    // count.
    for (size_t i = channel; i < samples.size(); i += channels)
        p = std::max(p, std::fabs(samples[i]));
    return p;
}

double PcmData::energy(int channel) const
{
    double e = 0;
    for (size_t i = channel; i < samples.size(); i += channels)
        e += (double)samples[i] * samples[i];
    return e;
}

bool readPcmWav(const std::string& path, PcmData& out)
{
    std::ifstream in(path, std::ios::binary);
    std::string s((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The RIFF and WAVE tags take the first 12 bytes; chunks follow.
    if (s.size() < 12 || s.compare(0, 4, "RIFF") != 0 || s.compare(8, 4, "WAVE") != 0)
        return false;
    size_t at = 12;
    int bits = 0;
    while (at + 8 <= s.size())
    {
        std::string id = s.substr(at, 4);
        size_t size = get32(s, at + 4);
        size_t body = at + 8;
        if (id == "fmt " && body + 16 <= s.size())
        {
            // In the fmt body the channel count is at +2, the rate at +4 and the bits per sample
            // at +14.
            out.channels = get16(s, body + 2);
            out.rate = (int)get32(s, body + 4);
            bits = get16(s, body + 14);
        }
        else if (id == "data")
        {
            // A writer that was cut off leaves the size unpatched: take the rest.
            if (size == 0 || body + size > s.size())
                size = s.size() - body;
            // A data chunk seen before any fmt chunk leaves bits at 0 and is rejected.
            if (bits != 16 || out.channels <= 0)
                return false;
            out.samples.clear();
            for (size_t i = body; i + 1 < body + size; i += 2)
                out.samples.push_back((int16_t)get16(s, i) / 32768.0f);
            return true;
        }
        // RIFF chunks are padded to an even length, so an odd size skips one more byte.
        at = body + size + (size & 1);
    }
    return false;
}

namespace
{
// Removes the wave backend's directory when the test process ends.
struct WaveDirectory
{
    std::string root;
    ~WaveDirectory()
    {
        std::error_code ignored;
        if (!root.empty() && root != "/tmp")
            std::filesystem::remove_all(root, ignored);
    }
};
WaveDirectory waveDirectory;
} // namespace

const std::string& useWaveOutput()
{
    // The static path makes later calls return at once with the same file.
    static std::string wavePath;
    if (!wavePath.empty())
        return wavePath;
    char pattern[] = "/tmp/vorlan_wave_XXXXXX";
    const char* dir = mkdtemp(pattern);
    std::string root = dir != nullptr ? dir : "/tmp";
    waveDirectory.root = root;
    wavePath = root + "/out.wav";
    std::string confPath = root + "/alsoft.conf";
    std::ofstream conf(confPath);
    conf << "[general]\ndrivers=wave\nchannels=stereo\nsample-type=int16\nfrequency=44100\nhrtf=false\n"
         << "[wave]\nfile=" << wavePath << "\n";
    conf.close();
    // ALSOFT_CONF makes openal-soft read the generated configuration; the final 1 overwrites any
    // value already set.
    setenv("ALSOFT_CONF", confPath.c_str(), 1);
    // The test runner asks for the null backend; this process wants to listen.
    unsetenv("ALSOFT_DRIVERS");
    return wavePath;
}

// The sizes a sound file declares, checked against the file before ALUT
// reads it: the game's own sounds pass, every size that runs past the end is
// caught, and what ALUT refuses by itself without allocating is left to it.
#include "engine/audio/ZEWaveCheck.h"

#include "support/HostileFiles.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace
{
// Four bytes of v, lowest first, as RIFF lengths are stored: 0x80000000 gives 00 00 00 80.
std::string le32(std::uint32_t v)
{
    return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
}

// Four bytes of v, highest first, as the .snd header fields are stored: 24 gives 00 00 00 18.
std::string be32(std::uint32_t v)
{
    return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}

// A RIFF/WAVE file of the given chunks (name and bytes, the declared length
// being the bytes' own unless given).
std::string chunk(const std::string& name, const std::string& bytes, std::int64_t declared = -1)
{
    // A negative `declared` means the bytes' own size. Any other value lets a case claim more than
    // it carries, as with 101 over 100 bytes.
    return name + le32(static_cast<std::uint32_t>(declared < 0 ? bytes.size() : declared)) + bytes;
}

std::string riff(const std::string& chunks)
{
    // The RIFF length counts the four bytes of "WAVE" and every chunk. With fmt16 alone (24 bytes)
    // it declares 28.
    return "RIFF" + le32(static_cast<std::uint32_t>(4 + chunks.size())) + "WAVE" + chunks;
}

// A 16-byte fmt body, 24 bytes with its name and length, shared by the cases as the well-formed
// fmt chunk.
const std::string fmt16 = chunk("fmt ", std::string("\x01\x00\x01\x00\x44\xAC\x00\x00\x88\x58\x01\x00\x02\x00\x10\x00", 16));

// A Sun/NeXT ".snd" file: its header (16-bit linear samples, 8000 Hz, mono)
// and then the bytes.
std::string snd(std::uint32_t offset, std::uint32_t length, const std::string& bytes)
{
    // The header is 24 bytes (".snd" and five fields), so offset 24 starts the data right after
    // it. Offset 28 leaves the four bytes "pad." before "12345678".
    return ".snd" + be32(offset) + be32(length) + be32(3) + be32(8000) + be32(1) + bytes;
}

// The default name ends in ".wav", so the header is always checked; a name ending in ".raw" skips
// the check, as the test below shows.
bool fits(const std::string& bytes, const std::string& name = "sound.wav")
{
    std::istringstream in(bytes);
    return waveSizesFit(in, name);
}

// A missing file reads as an empty string, which the size assertion in the test of the game's
// sounds then reports.
std::string fileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
} // namespace

TEST(WaveCheck, DeclaredSizesAgainstTheFile)
{
    struct Case
    {
        const char* what;
        std::string bytes;
        bool fits;
    };
    // Cases expected true include those ALUT refuses by itself; the boundary at 0xFFFFFFFF ("to
    // the end") is pinned by 4 bytes of data refused and exactly 24 accepted.
    const Case cases[] = {
        {"fmt and data that fit", riff(fmt16 + chunk("data", std::string(100, '\0'))), true},
        {"the 20-byte file claiming 2.7 GB", oversizedWav(), false},
        {"data one byte longer than the file", riff(fmt16 + chunk("data", std::string(100, '\0'), 101)), false},
        {"data declared above 2^31 - 1", riff(fmt16 + chunk("data", "", 0x80000000u)), false},
        {"a skipped chunk claiming 4 GB", riff(chunk("LIST", "abcd", 0xFFFFFFFFu) + fmt16), false},
        {"a fmt chunk claiming 1 GB", riff(chunk("fmt ", fmt16.substr(8), 1u << 30)), false},
        {"an odd chunk and its pad byte", riff(chunk("LIST", "abc") + std::string(1, '\0') + fmt16 + chunk("data", "xy")), true},
        {".snd whose data fits", snd(24, 8, "12345678"), true},
        {".snd whose data runs to the end", snd(24, 0xFFFFFFFFu, std::string(32, '\0')), true},
        {".snd whose data starts past 24", snd(28, 8, "pad.12345678"), true},
        {".snd claiming 2 GB of data", snd(24, 0x7FFFFFF0u, ""), false},
        {".snd whose data offset lies past the end", snd(0x7FFFFFF0u, 4, ""), false},
        {"the 32-byte .snd whose offset claims 1.4 GB, length -256", snd(0x5249FEFFu, 0xFFFFFF00u, std::string(8, '\0')), false},
        {".snd whose offset claims 2 GB, data running to the end", snd(0x7FFFFFF0u, 0xFFFFFFFFu, "1234"), false},
        {".snd of negative length from an offset that fits", snd(24, 0xFFFFFF00u, "1234"), false},
        {".snd running to the end with under 24 bytes of data", snd(24, 0xFFFFFFFFu, "1234"), false},
        // ALUT refuses these itself before it allocates anything.
        {"an empty file", "", true},
        {"not a sound file", "just some text", true},
        {"RIFF without WAVE", "RIFF" + le32(4) + "AVI " + chunk("data", "", 0xFFFFFFF0u), true},
        {"headers cut inside a chunk's name and length", riff(fmt16).substr(0, 18), true},
        {".snd whose offset lies inside its header", snd(23, 0x7FFFFFF0u, ""), true},
        {".snd of zero length whose offset claims 2 GB", snd(0x7FFFFFF0u, 0, ""), true},
        {".snd running to the end with exactly 24 bytes of data", snd(24, 0xFFFFFFFFu, std::string(24, '\0')), true},
    };
    // EXPECT rather than ASSERT, so every mismatching case is reported under its `what` and the
    // loop goes on.
    for (const Case& c : cases)
        EXPECT_EQ(fits(c.bytes), c.fits) << c.what;
}

TEST(WaveCheck, AFileNamedRawHasNoHeaderToCheck)
{
    // Its data offset 0x7FFFFFF0 lies far past the end of this 24-byte file, so any checked name
    // refuses it.
    const std::string claims2GB = snd(0x7FFFFFF0u, 4, "");
    EXPECT_FALSE(fits(claims2GB, "sounds/beep.wav"));
    // Only a final ".raw" in any letter case skips the check, even a name that is nothing else.
    for (const char* name : {"sounds/beep.raw", "sounds/BEEP.Raw", ".raw"})
        EXPECT_TRUE(fits(claims2GB, name)) << name;
    // ".raw" not at the end, or without its dot, does not count.
    for (const char* name : {"sounds/beep.raw.wav", "sounds/beepraw", "raw"})
        EXPECT_FALSE(fits(claims2GB, name)) << name;
}

TEST(WaveCheck, TheGamesOwnSoundsFitAndCutShortTheyDoNot)
{
    // The source folder from VORLAN_SOURCE_DIR, else the current directory.
    const std::string dir = std::string(std::getenv("VORLAN_SOURCE_DIR") ? std::getenv("VORLAN_SOURCE_DIR") : ".") +
                            "/resources/sounds/";
    for (const char* name : {"applause.wav", "ballwall.wav", "kick.wav", "rodwall.wav", "roll.wav", "score1.wav",
                             "score2.wav"})
    {
        const std::string bytes = fileBytes(dir + name);
        // More than 44 bytes, the 12 of riff(), 24 of fmt16 and 8 of a data chunk's name and
        // length, so a third still cuts into the data.
        ASSERT_GT(bytes.size(), 44u) << name;
        EXPECT_TRUE(fits(bytes)) << name;
        // A third of a file keeps its header, whose data length then runs past the cut: 30000
        // bytes cut to 10000 must fail.
        EXPECT_FALSE(fits(bytes.substr(0, bytes.size() / 3))) << name << " cut to a third";
    }
}

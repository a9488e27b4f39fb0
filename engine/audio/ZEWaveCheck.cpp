#include "engine/audio/ZEWaveCheck.h"

#include <cctype>
#include <cstdint>

namespace
{
// ALUT keeps sizes in an ALsizei, a signed 32-bit int.
const std::uint64_t largestSize = 0x7FFFFFFFu;

bool readBytes(std::istream& in, unsigned char* bytes, int count)
{
    return static_cast<bool>(in.read(reinterpret_cast<char*>(bytes), count));
}

std::uint32_t littleEndian(const unsigned char* b)
{
    return b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
}

std::uint32_t bigEndian(const unsigned char* b)
{
    return (static_cast<std::uint32_t>(b[0]) << 24) | (b[1] << 16) | (b[2] << 8) | b[3];
}

bool fits(std::uint64_t size, std::uint64_t at, std::uint64_t fileSize)
{
    return size <= largestSize && at <= fileSize && size <= fileSize - at;
}

// RIFF/WAVE after the "RIFF" magic: the RIFF length (unused by ALUT), "WAVE",
// then chunks of a 4-byte name and a 4-byte little-endian length.
bool riffSizesFit(std::istream& in, std::uint64_t fileSize)
{
    unsigned char header[8];
    if (!readBytes(in, header, 8) || bigEndian(header + 4) != 0x57415645u) // "WAVE"
        return true;
    std::uint64_t at = 12;
    for (;;)
    {
        if (!readBytes(in, header, 8))
            return true;
        at += 8;
        const std::uint32_t name = bigEndian(header);
        const std::uint64_t length = littleEndian(header + 4);
        if (!fits(length, at, fileSize))
            return false;
        if (name == 0x64617461u) // "data": ALUT reads it and stops
            return true;
        at += length;
        // A chunk of odd length is followed by a pad byte, when the file has one.
        if ((length & 1) && at < fileSize)
            at += 1;
        in.seekg(static_cast<std::streamoff>(at));
        if (!in)
            return true;
    }
}

// ".snd" after its magic: big-endian data offset and data length (-1: up to
// the end of the file, which ALUT works out 24 bytes short). ALUT refuses an
// offset below 24 or a length of zero before it allocates anything. Any other
// header makes it read and drop the bytes up to the offset, whatever the
// length or the encoding, and then read the length as an unsigned size: a
// negative one asks for nearly 2^64 bytes.
bool sndSizesFit(std::istream& in, std::uint64_t fileSize)
{
    unsigned char header[8];
    if (!readBytes(in, header, 8))
        return true;
    const std::int64_t offset = static_cast<std::int32_t>(bigEndian(header));
    std::int64_t length = static_cast<std::int32_t>(bigEndian(header + 4));
    if (length == -1)
        length = static_cast<std::int64_t>(fileSize) - 24 - offset;
    if (offset < 24 || length == 0)
        return true;
    return fits(static_cast<std::uint64_t>(offset), 0, fileSize) && length > 0
        && fits(static_cast<std::uint64_t>(length), static_cast<std::uint64_t>(offset), fileSize);
}

// ALUT takes a file whose name ends in ".raw", in any case, as bare samples
// whatever its bytes, and reads it whole.
bool namedRaw(const std::string& fileName)
{
    const std::string suffix = ".raw";
    if (fileName.size() < suffix.size())
        return false;
    const std::size_t from = fileName.size() - suffix.size();
    for (std::size_t i = 0; i < suffix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(fileName[from + i])) != suffix[i])
            return false;
    return true;
}
} // namespace

bool waveSizesFit(std::istream& in, const std::string& fileName)
{
    if (namedRaw(fileName))
        return true;
    in.seekg(0, std::ios::end);
    const std::streamoff end = in.tellg();
    in.seekg(0);
    if (end < 0 || !in)
    {
        in.clear();
        return true;
    }
    const std::uint64_t fileSize = static_cast<std::uint64_t>(end);
    unsigned char magic[4];
    if (!readBytes(in, magic, 4))
        return true;
    const std::uint32_t name = bigEndian(magic);
    if (name == 0x52494646u) // "RIFF"
        return riffSizesFit(in, fileSize);
    if (name == 0x2E736E64u) // ".snd"
        return sndSizesFit(in, fileSize);
    return true;
}

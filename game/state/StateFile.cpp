/*
 * Encodes and decodes the little-endian fields of the state file. Every reader sets the failbit on
 * a short read, so a chain of reads joined with && stops at the first failure and leaves the
 * stream failed for the caller. readString checks a stored length against the caller's cap and
 * against the bytes the stream still holds before it reads anything, then reads in fixed pieces.
 */
#include "game/state/StateFile.h"

#include <algorithm>

namespace
{
// Strings are read in pieces of this size, so a damaged length can never make
// us reserve more than the file actually holds.
const std::uint32_t kStringChunkBytes = 4096;

// Bytes between the read position and the end of the stream, or -1 when the
// stream cannot tell (not seekable).
std::streamoff bytesLeft(std::istream& in)
{
    // Measures by seeking to the end and back. The stream is cleared before the return seek, so a
    // failed end seek still restores the read position.
    const std::streampos here = in.tellg();
    if (here == std::streampos(-1))
        return -1;
    in.seekg(0, std::ios::end);
    const std::streampos end = in.tellg();
    in.clear();
    in.seekg(here);
    if (end == std::streampos(-1) || !in)
    {
        in.clear();
        in.seekg(here);
        return -1;
    }
    return end - here;
}
}

void writeInt(std::ostream& out, int value)
{
    // The unsigned conversion is modular, so -1 becomes 0xFFFFFFFF and is written as FF FF FF FF,
    // lowest byte first.
    const std::uint32_t bits = static_cast<std::uint32_t>(value);
    const char bytes[4] = {
        static_cast<char>(bits & 0xFF),
        static_cast<char>((bits >> 8) & 0xFF),
        static_cast<char>((bits >> 16) & 0xFF),
        static_cast<char>((bits >> 24) & 0xFF),
    };
    out.write(bytes, 4);
}

void writeBool(std::ostream& out, bool value)
{
    out.put(value ? 1 : 0);
}

void writeString(std::ostream& out, const std::string& text)
{
    writeInt(out, static_cast<int>(static_cast<std::uint32_t>(text.size())));
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

static bool readUnsigned(std::istream& in, std::uint32_t& value)
{
    unsigned char bytes[4];
    if (!in.read(reinterpret_cast<char*>(bytes), 4))
    {
        in.setstate(std::ios::failbit);
        return false;
    }
    value = static_cast<std::uint32_t>(bytes[0])
          | (static_cast<std::uint32_t>(bytes[1]) << 8)
          | (static_cast<std::uint32_t>(bytes[2]) << 16)
          | (static_cast<std::uint32_t>(bytes[3]) << 24);
    return true;
}

bool readInt(std::istream& in, int& value)
{
    std::uint32_t bits = 0;
    // For bits 0xFFFFFFFE, ~bits is 1 and value is -1 - 1 = -2. For 0x80000000 it is -2147483647 -
    // 1, INT_MIN, with no overflow.
    if (!readUnsigned(in, bits))
        return false;
    // Two's complement without relying on an implementation-defined conversion.
    value = bits <= 0x7FFFFFFFu ? static_cast<int>(bits)
                                : -static_cast<int>(~bits) - 1;
    return true;
}

bool readBool(std::istream& in, bool& value)
{
    char byte = 0;
    if (!in.get(byte))
    {
        in.setstate(std::ios::failbit);
        return false;
    }
    // Any byte other than 1, such as 2 or 0xFF, reads as false.
    value = (byte == 1);
    return true;
}

std::string readString(std::istream& in, std::uint32_t maxLength)
{
    std::uint32_t length = 0;
    if (!readUnsigned(in, length))
        return std::string();
    // The four length bytes are consumed, but the text is not.
    if (length > maxLength)
    {
        in.setstate(std::ios::failbit);
        return std::string();
    }

    // An unseekable stream gives -1 and skips this check. The chunked read below still keeps
    // memory growing only with bytes actually read.
    const std::streamoff left = bytesLeft(in);
    if (left >= 0 && static_cast<std::uint64_t>(left) < length)
    {
        in.setstate(std::ios::failbit);
        return std::string();
    }

    std::string text;
    std::uint32_t remaining = length;
    char chunk[kStringChunkBytes];
    while (remaining > 0)
    {
        // A length of 10000 reads pieces of 4096, 4096 and 1808 bytes.
        const std::uint32_t piece = std::min(remaining, kStringChunkBytes);
        if (!in.read(chunk, piece))
        {
            in.setstate(std::ios::failbit);
            return std::string();
        }
        text.append(chunk, piece);
        remaining -= piece;
    }

    // Bytes after an embedded zero are dropped, so such a string reads back shorter than it was
    // written.
    const std::string::size_type zero = text.find('\0');
    if (zero != std::string::npos)
        text.resize(zero);
    return text;
}

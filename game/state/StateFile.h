// StateFile: the little-endian primitives of "gamestate.dat" (4-byte ints,
// 1-byte bools, strings as a 4-byte length and the bytes). Free functions
// over standard streams; used by GameState, Profile and Achievement.
#pragma once

#include <cstdint>
#include <istream>
#include <ostream>
#include <string>

void writeInt(std::ostream& out, int value);
void writeBool(std::ostream& out, bool value);
void writeString(std::ostream& out, const std::string& text);

// Reads a 4-byte two's-complement int. On a short read returns false, sets the
// stream's failbit and leaves value untouched.
bool readInt(std::istream& in, int& value);

// Reads one byte; true only when it is 1. Short read as for readInt.
bool readBool(std::istream& in, bool& value);

// Reads a 4-byte length n and n bytes; the text ends at the first zero byte
// among them. A length that runs past the end of the stream counts as cut off,
// and one above maxLength as damage: either way the failbit is set, the
// result is empty and the bytes are not read. Memory grows only with bytes
// actually read, never by the stored length.
std::string readString(std::istream& in, std::uint32_t maxLength = 0xFFFFFFFFu);

// Clamps value into lo..hi; stored values that later index tables go through it.
inline int clampToRange(int value, int lo, int hi)
{
    return value < lo ? lo : (value > hi ? hi : value);
}

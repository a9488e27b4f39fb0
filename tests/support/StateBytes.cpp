/*
 * Serialises the profile and state records with three helpers that append little-endian ints,
 * one-byte bools and length-prefixed strings. The order of the put calls in each bytes() is the
 * layout that tests compare against, so moving any of them changes the expected file.
 */
#include "support/StateBytes.h"

#include <cstdint>

namespace
{
void putInt(std::string& out, int value)
{
    // Casting to unsigned first makes negatives well defined: -1 gives ff ff ff ff.
    uint32_t bits = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((bits >> (8 * i)) & 0xFF);
}

void putBool(std::string& out, bool value)
{
    out += static_cast<char>(value ? 1 : 0);
}

void putString(std::string& out, const std::string& text)
{
    // The prefix is the byte count, so a three-byte name is written as 03 00 00 00 followed by its
    // bytes.
    putInt(out, static_cast<int>(text.size()));
    out += text;
}
} // namespace

std::string StoredProfile::bytes() const
{
    std::string out;
    putString(out, name);
    putBool(out, sound);
    putInt(out, soundVolume);
    putBool(out, music);
    putInt(out, musicVolume);
    putBool(out, shadows);
    putBool(out, rotBoundaries);
    putInt(out, clickRotVel);
    putInt(out, rodSelection);
    putBool(out, assistedMode);
    putInt(out, horizontalMouseSens);
    putInt(out, verticalMouseSens);
    putBool(out, rim);
    putInt(out, bestLevel);
    putInt(out, bestResult);
    putInt(out, rodRotDir);
    return out;
}

std::string StoredState::bytes() const
{
    std::string out;
    putBool(out, sound);
    putInt(out, soundVolume);
    putBool(out, music);
    putInt(out, musicVolume);
    // Each list is written as a count followed by its records.
    putInt(out, static_cast<int>(profiles.size()));
    for (const StoredProfile& profile : profiles)
        out += profile.bytes();
    putInt(out, static_cast<int>(achievements.size()));
    for (const StoredAchievement& achievement : achievements)
    {
        // Each achievement record is its profile's name, then the level, then the result.
        putString(out, achievement.profileName);
        putInt(out, achievement.level);
        putInt(out, achievement.result);
    }
    return out;
}

std::string hexOf(const std::string& bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes)
    {
        // The high nibble comes first, so the byte 0x3c becomes "3c".
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

StoredState profilesNamed(const std::vector<std::string>& names)
{
    StoredState state;
    for (const std::string& name : names)
        state.profiles.push_back(StoredProfile(name));
    return state;
}

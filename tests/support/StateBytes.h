// StateBytes: "gamestate.dat" written out by hand, field by field, in the
// file's own layout (little-endian 4-byte ints, 1-byte bools, strings as a
// 4-byte length and the bytes), so tests can compare what the game saved
// byte for byte without going through the game's own writer.
#pragma once

#include <string>
#include <vector>

// One profile record; the defaults are a new profile's.
struct StoredProfile
{
    std::string name;
    bool sound = true;
    int soundVolume = 15;
    bool music = true;
    int musicVolume = 15;
    bool shadows = true;
    bool rotBoundaries = false;
    int clickRotVel = 8;
    int rodSelection = 1;
    bool assistedMode = true;
    int horizontalMouseSens = 8;
    int verticalMouseSens = 8;
    bool rim = true;
    int bestLevel = -1;
    int bestResult = 0;
    int rodRotDir = 0;

    explicit StoredProfile(const std::string& name) : name(name) {}
    // The record: name first, click rotation before rod selection, best
    // level and result near the end.
    std::string bytes() const;
};

struct StoredAchievement
{
    std::string profileName;
    int level;
    int result;
};

// The whole file: the four sound settings in force, the profiles, the achievements.
struct StoredState
{
    bool sound = true;
    int soundVolume = 15;
    bool music = true;
    int musicVolume = 15;
    std::vector<StoredProfile> profiles;
    std::vector<StoredAchievement> achievements;

    std::string bytes() const;
};

// A file of new profiles with these names, in this order, and nothing else.
StoredState profilesNamed(const std::vector<std::string>& names);

// The bytes as lower-case hex pairs, for readable failures.
std::string hexOf(const std::string& bytes);

// Profile: one player's name, settings and best result. A plain record owned by
// the game state's profile list; valid until the game state removes or clears it.
#pragma once

#include "game/state/SoundSettings.h"

#include <istream>
#include <ostream>
#include <string>

// The four sound settings come first (SoundSettings), as the sound code expects
// of any record it applies.
struct Profile : SoundSettings
{
    // Ranges of the stored settings, as the settings screen produces them.
    // Several of them index option lists, the roster or pictures, so a profile
    // read from disk is brought into them.
    static const int kMaxVolume = 15;        // sound and music volume 0..15
    static const int kMinSetting = 1;        // mouse sensitivities, click rotation speed 1..15
    static const int kMaxSetting = 15;
    static const int kMaxRodSelection = 3;   // 0 MANUAL, 1 AUTO, 2 ALL, 3 BACK
    static const int kMaxRodRotDir = 1;      // 0 NORMAL, 1 OPPOSITE
    static const int kNoLevel = -1;          // best level of a profile that has beaten nobody
    static const int kMaxLevel = 7;          // index of the last opponent
    static const int kMaxResult = 4;         // goals conceded in a won match: the winner has 5
    // Longest name a file may hold, bytes. The new-profile editor makes at
    // most 41 (its narrowest letter, I, 41 times fills the field); a longer
    // stored name was never made by the game and marks the file as damaged.
    static const int kMaxNameBytes = 64;

    std::string name;              // unique among profiles, compared byte for byte
    int bestLevel = kNoLevel;      // highest opponent index beaten, -1 for none
    int bestResult = 0;            // goals conceded in the best win at bestLevel, 0..4
    bool shadows = true;
    bool rotBoundaries = false;    // rod rotation limited
    int rodSelection = 1;          // 0..3
    bool assistedMode = true;
    int horizontalMouseSens = 8;   // 1..15
    int verticalMouseSens = 8;     // 1..15
    int clickRotVel = 8;           // click rotation speed 1..15
    bool rim = true;               // table rim on
    int rodRotDir = 0;             // 0 or 1

    explicit Profile(const std::string& name);

    // Writes one profile record of "gamestate.dat".
    void write(std::ostream& out) const;

    // Reads one profile record; false when the stream does not hold it whole
    // or its name is longer than kMaxNameBytes (the profile is then to be
    // dropped, and the file is damaged from there on). Shadows stay on only
    // when the stored byte is 1 and the device has shader model 3.0. Values
    // that index tables or are shown are clamped to their ranges; a valid
    // record reads back unchanged.
    bool read(std::istream& in, bool shaderModel3);
};

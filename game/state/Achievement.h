// Achievement: one won match in the list of best achievements. A plain record
// owned by the game state's achievement list.
#pragma once

#include <istream>
#include <string>

struct Achievement
{
    std::string profileName;  // name of the profile that won, kept as text
    int level = 0;            // opponent index beaten, 0..7
    int result = 0;           // goals the opponent scored, 0..4 (the winner has 5)

    Achievement() = default;
    Achievement(const std::string& profileName, int level, int result);

    // Reads one achievement record; false when the stream does not hold it
    // whole or its name is longer than a profile's may be. The result is
    // clamped to 0..4. The record is written by GameState::save.
    bool read(std::istream& in);

    // "5-" followed by the result, e.g. "5-2".
    std::string resultText() const;
};

// Opponent: one entry of the roster of computer opponents: the name in
// capitals, the biography shown on the player menu and the FoosballAI that
// plays it. The roster's index of an entry is the opponent's level (0..7).
// The application object builds the roster once at start-up with
// createOpponents and keeps it, with every record and its FoosballAI, until
// it is deleted; nothing changes the entries meanwhile.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class FoosballAI;

struct Opponent {
    Opponent(const std::string& name, const std::string& bio, FoosballAI* ai);

    std::string name;   // capitals; the opponents list, HUD and announcements show it
    std::string bio;    // biography; '\n' is a line break that the player menu keeps
    FoosballAI* ai;     // not owned by the record: the roster's owner deletes it
};

// Appends the eight opponents, weakest first, each with a new FoosballAI
// carrying its strength parameters.
void createOpponents(std::vector<Opponent*>& roster);

// Gives every opponent's random source its own sequence derived from one
// seed: the game passes the clock, tests and the ladder a fixed number.
void seedOpponents(std::vector<Opponent*>& roster, std::uint64_t seed);

// Deletes every record and its FoosballAI and empties the vector: the game's
// teardown, and tests and the strength ladder with rosters of their own.
void destroyOpponents(std::vector<Opponent*>& roster);

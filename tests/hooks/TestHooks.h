// TestHooks: behaviour for the game's end-to-end tests only, switched on by
// environment variables; without them the game is untouched. Built only into
// the test build of the game (vorlan_test_game), which hooks them into the
// application object's roster (FoosballGame::rosterHook); the player's
// binary holds none of this.
//
//   VORLAN_TEST_OPPONENTS_CONCEDE=1  every computer opponent plays as usual
//       but, once the ball has been in play for a moment, puts it into its
//       own goal. A scripted run thus wins any match 5-0 in seconds; the
//       goals, the announcements, the achievement, the screens that follow
//       and the saved file are the game's own.
#pragma once

#include <vector>

struct Opponent;

// Name of the switch above.
extern const char* const kOpponentsConcedeVariable;

// Replaces every opponent's control with a conceding one (same strength,
// same random source) when the switch is set to "1". Returns whether it did.
// The replaced controls are deleted.
bool applyTestHooks(std::vector<Opponent*>& roster);

// The test build of the game (vorlan_test_game): the player's game, from the
// same libraries and entered the same way, with the end-to-end switches of
// TestHooks: the device failure, the count of presented frames, the frames
// that showed a pointer move and the virtual pad's script set before anything
// else, the opponents' switch run on the roster. Only a build with the tests makes it.
#include "game/app/FoosballGame.h"
#include "game/app/WinMain.h"
#include "hooks/TestHooks.h"

#include <vector>

int main(int argc, char** argv)
{
    applyDeviceFailureHook();
    applyPresentCountHook();
    applyPointerFrameHook();
    applyPadScriptHook();
    FoosballGame::rosterHook = [](std::vector<Opponent*>& roster) { applyTestHooks(roster); };
    return runWinMain(argc, argv);
}

#include "support/MatchScreenRig.h"

#include "engine/render/ZERenderer.h"
#include "game/app/FoosballGame.h"
#include "game/match/MatchScreen.h"
#include "game/state/Profile.h"
#include "table/ai/Opponent.h"

#include <climits>
#include <unistd.h>

bool MatchScreenRig::create(const std::string& profileName)
{
    char here[PATH_MAX] = {};
    if (getcwd(here, sizeof here) == nullptr)
        return false;
    previousDirectory = here;
    // The data tree goes along, linked.
    if (symlink((previousDirectory + "/resources").c_str(), scratch.file("resources").c_str()) != 0)
        return false;
    if (chdir(scratch.path().c_str()) != 0)
        return false;
    if (!rig.create())
        return false;
    game = rig.game;
    // The opponents play alike in every run: the game seeds them from the
    // clock, and a case could pass or fail with the second it ran in.
    seedOpponents(game->opponents, 1);
    rig.cache->device = &device;
    game->renderer->resources = rig.cache;
    profile = new Profile(profileName);
    game->gameState.profiles.push_back(profile);
    game->gameState.currentProfile = profile;
    game->gameState.currentLevel = 0;
    screen = new MatchScreen(game->renderer, game);
    game->matchScreen = screen;
    game->renderer->currentScreen = screen;
    if (!screen->init())
        return false;
    screen->finishLoading();
    return true;
}

void MatchScreenRig::destroy()
{
    // The screen is the game's match screen, deleted with the game.
    rig.destroy();
    game = nullptr;
    screen = nullptr;
    profile = nullptr;
    if (!previousDirectory.empty() && chdir(previousDirectory.c_str()) != 0)
        previousDirectory.clear();
}

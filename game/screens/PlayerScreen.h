// PlayerScreen: the player menu: the chosen profile, the opponents and the way into a match.
// Made by the application object and owned by it until the process ends.
#pragma once

#include "game/screens/VLScreen.h"

class PlayerScreen : public VLScreen
{
public:

    PlayerScreen(ZERenderer* renderer, FoosballGame* app);
};

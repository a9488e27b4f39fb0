// MatchScreen: a match or free practice on the table, with its HUD.
// Made by the application object and owned by it until the process ends.
#pragma once

#include "game/screens/VLScreen.h"

class MatchScreen : public VLScreen
{
public:

    MatchScreen(ZERenderer* renderer, FoosballGame* app);
};

// InitScreen: the loading screen shown while the second start-up stage runs.
// Made by the application object and owned by it until the process ends.
#pragma once

#include "game/screens/VLScreen.h"

class InitScreen : public VLScreen
{
public:

    InitScreen(ZERenderer* renderer, FoosballGame* app);
};

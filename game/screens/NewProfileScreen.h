// NewProfileScreen: asks for the name of a new profile.
// Made by the application object and owned by it until the process ends.
#pragma once

#include "game/screens/VLScreen.h"

class NewProfileScreen : public VLScreen
{
public:

    NewProfileScreen(ZERenderer* renderer, FoosballGame* app);
};

// ProfilesScreen: the main menu with the list of profiles.
// Made by the application object and owned by it until the process ends.
#pragma once

#include "game/screens/VLScreen.h"

class ProfilesScreen : public VLScreen
{
public:

    ProfilesScreen(ZERenderer* renderer, FoosballGame* app);
};

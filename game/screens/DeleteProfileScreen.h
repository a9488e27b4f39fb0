// DeleteProfileScreen: asks whether to delete a profile.
// Made by the application object and owned by it until the process ends.
#pragma once

#include "game/screens/VLScreen.h"

#include <string>

class DeleteProfileScreen : public VLScreen
{
public:
    std::string profileName; // the name shown in the question; written by the main menu

    DeleteProfileScreen(ZERenderer* renderer, FoosballGame* app);
};

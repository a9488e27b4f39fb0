// SettingsScreen: the current profile's settings.
// Made by the application object and owned by it until the process ends.
#pragma once

#include "game/screens/VLScreen.h"

class SettingsScreen : public VLScreen
{
public:

    SettingsScreen(ZERenderer* renderer, FoosballGame* app);
};

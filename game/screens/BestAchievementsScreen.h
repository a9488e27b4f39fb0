// BestAchievementsScreen: the ten best won matches of all profiles.
// Made by the application object and owned by it until the process ends.
#pragma once

#include "game/screens/VLScreen.h"

class BestAchievementsScreen : public VLScreen
{
public:
    VLScreen* backScreen = nullptr; // the screen that "back" returns to; set by the opener; not owned

    BestAchievementsScreen(ZERenderer* renderer, FoosballGame* app);
};

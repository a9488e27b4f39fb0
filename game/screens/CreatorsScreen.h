// CreatorsScreen: the version and the credits.
// Made by the application object and owned by it until the process ends.
#pragma once

#include "game/screens/VLScreen.h"

class CreatorsScreen : public VLScreen
{
public:
    VLScreen* backScreen = nullptr; // the screen that "back" returns to; set by the opener; not owned

    CreatorsScreen(ZERenderer* renderer, FoosballGame* app);
};

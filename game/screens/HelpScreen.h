// HelpScreen: the four help pages.
// Made by the application object and owned by it until the process ends.
#pragma once

#include "game/screens/VLScreen.h"

class HelpScreen : public VLScreen
{
public:
    VLScreen* backScreen = nullptr; // the screen that "back" returns to; set by the opener; not owned

    HelpScreen(ZERenderer* renderer, FoosballGame* app);
};

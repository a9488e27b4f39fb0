// WinnerScreen: the congratulation for beating the last opponent.
// Made by the application object and owned by it until the process ends.
#pragma once

#include "game/screens/VLScreen.h"

class WinnerScreen : public VLScreen
{
public:

    WinnerScreen(ZERenderer* renderer, FoosballGame* app);
};

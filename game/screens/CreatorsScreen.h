// CreatorsScreen: the version line and the credits, with a BACK button to the
// main menu, which sets backScreen before it switches here. Made by the
// application object and owned by it until the game is deleted.
#pragma once

#include "game/screens/ReturningScreen.h"

class CreatorsScreen : public ReturningScreen
{
public:
    static constexpr const char* version = "1.0";
    static constexpr int creditLines = 6;
    static constexpr int textX = 20;       // left edge of every line, pixels
    static constexpr int versionY = 120;   // pixels
    static const int creditY[creditLines]; // pixels
    static const char* const credits[creditLines];

    // Framed, titled "CREATORS", with the BACK button.
    CreatorsScreen(ZERenderer* renderer, FoosballGame* app);

    // The menu frame, then on pass 2 the version line and the credits.
    void render(int pass) override;
};

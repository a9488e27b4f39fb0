// WinnerScreen: shown once the player has beaten the last computer opponent
// (the match screen switches here): a full-screen picture, a congratulation
// and CONTINUE, which leads to the player menu. Not framed. Made by the
// application object and owned by it until the game is deleted.
#pragma once

#include "game/screens/VLScreen.h"

#include <string>

struct ZETextureHandle;

class WinnerScreen : public VLScreen
{
public:
    static constexpr const char* congratulation = "WOW, THIS WAS AMAZING! CONGRATULATIONS!";

    ZETextureHandle* picture; // "winner.png"; belongs to the resource cache

    // Takes the picture from the cache and adds the CONTINUE button.
    WinnerScreen(ZERenderer* renderer, FoosballGame* app);

    // Pass 2: the picture and the congratulation first, then the base drawing
    // over them (the button, and in pass 3 the fade over the whole screen).
    void render(int pass) override;
    // "continue" switches to the player menu; any other name does nothing.
    void onAction(const std::string& name) override;
};

#include "game/screens/ReturningScreen.h"

ReturningScreen::ReturningScreen(ZERenderer* renderer, FoosballGame* app) : VLScreen(renderer, app)
{
    padBackAction = "back";
}

void ReturningScreen::onAction(const std::string& name)
{
    // Every opener sets the back screen before it switches here; without one
    // a fade-out would have no screen to hand over to and stay dark.
    if (name == "back" && backScreen)
        switchTo(backScreen);
}

// ReturningScreen: a menu screen that several screens open (help, credits,
// best achievements) and that goes back to whichever opened it. The opener
// stores itself in backScreen just before switching here; the "back" action
// switches to it. Made by the application object as one of its screens and
// owned by it until the game is deleted.
#pragma once

#include "game/screens/VLScreen.h"

#include <string>

class ReturningScreen : public VLScreen
{
public:
    VLScreen* backScreen = nullptr; // the screen that "back" returns to; set by the opener; not owned

    ReturningScreen(ZERenderer* renderer, FoosballGame* app);

    // "back" switches to backScreen; any other name does nothing.
    void onAction(const std::string& name) override;
};

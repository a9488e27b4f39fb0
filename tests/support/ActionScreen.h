// ActionScreen: a plain game screen for widget tests. It records the action
// names its widgets report, in order, and runs frames the way the game does:
// the game cursor placed, the input polled with a scripted mouse and
// keyboard, then the screen's update. Made by a fixture over a game object
// whose renderer and input it uses; it owns its widgets like every screen.
#pragma once

#include "game/screens/VLScreen.h"

#include <initializer_list>
#include <string>
#include <vector>

class ActionScreen : public VLScreen
{
public:
    explicit ActionScreen(FoosballGame* game);

    void onAction(const std::string& name) override { actions.push_back(name); }

    // One frame of 16 ms with the cursor at (x, y), the left button down or
    // up and exactly the given keys (DIK codes) held; a key held in two
    // frames in a row is pressed only in the first.
    void frame(int x, int y, bool down = false, std::initializer_list<int> keysHeld = {});

    std::vector<std::string> actions;
};

// MenuScreenRig: every screen of the game made over a MenuSoundRig (sound on
// OpenAL's null device, the GUI sounds, no window or device), with the small
// and big fonts for measuring only, a current profile, and a hand on the
// mouse: each frame places the game cursor, polls the game's input with the
// left button scripted and runs the current screen's update, as
// FoosballGame::frame does. For tests of the menu screens' behaviour under clicks. One
// per fixture: create() in SetUp, destroy() in TearDown.
#pragma once

#include "support/MenuSoundRig.h"

#include <string>

class FoosballGame;
class VLScreen;
struct Profile;

class MenuScreenRig
{
public:
    // Seconds of the frames that move and press; short beside a fade.
    static constexpr float frameSeconds = 0.016f;

    // False when OpenAL could not be opened. The screens are made in the
    // order loadResources makes them, after the renderer's shader model 3.0
    // flag has been set as the match screen leaves it; `profileName` becomes
    // the current profile, with the constructor's defaults.
    bool create(const std::string& profileName = "AB", bool shaderModel3 = true);
    void destroy();

    // Makes the screen current as if a fade had just ended on it.
    void enter(VLScreen* screen);
    // One frame with the cursor at (x, y) and the left button as given.
    void frame(int x, int y, bool down = false, float dt = frameSeconds);
    // The cursor goes to (x, y); the button goes down and up there.
    void click(int x, int y);
    // Frames without input until the running screen change has ended.
    void finishFades();
    VLScreen* current() const;

    MenuSoundRig sound;
    FoosballGame* game = nullptr;
    Profile* profile = nullptr;
};

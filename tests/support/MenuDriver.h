// MenuDriver: the game's menus as a player meets them, without a window or a
// device: an application object from MenuSoundRig (sound on OpenAL's null
// device, GUI sounds), the fonts for measuring, and a scratch working
// directory that holds the data tree (linked) and the game's "gamestate.dat"
// and error log. start() runs the real start-up from the loading screen on;
// each frame then goes the way FoosballGame::frame takes it (scripted input
// poll, cursor moved by the mouse deltas, the current screen's update), minus
// the clock and the drawing. One per fixture: create() in SetUp, destroy()
// in TearDown.
#pragma once

#include "support/MenuSoundRig.h"
#include "support/ScratchDirectory.h"

#include <string>

class FoosballGame;
class InitScreen;
class VLScreen;

class MenuDriver
{
public:
    // Makes the scratch directory (with `stateFile` as its "gamestate.dat"
    // unless it is empty, and no file of the profile played last), enters it
    // and builds the application object. False
    // when OpenAL could not be opened.
    bool create(const std::string& stateFile = std::string());
    // Frees everything made, screens included, and leaves the directory.
    void destroy();

    // The first start-up stage's end and the loading screen's frames: the
    // game state read from the directory, the loading screen made current,
    // drawn, and run until the main menu is shown.
    void start();
    // Only makes the loading screen current, for tests of its frames.
    InitScreen* showLoadingScreen();

    // One frame of dt seconds with the input as it now stands.
    void frame(float dt = 0.016f);
    // Frames until the current screen has finished fading in (at most 5 s).
    void settle();
    // A mouse move to (x, y), as one frame.
    void moveTo(int x, int y);
    // Move there, press and release the left button: three frames.
    void click(int x, int y);
    // One frame with the key down, one with it up again.
    void typeKey(int dikCode);
    // Types capitals, digits and spaces, one key each.
    void type(const std::string& text);
    // The key or the left button held or let go, as the next frames will read.
    void holdKey(int dikCode, bool down);
    void holdButton(bool down);

    // Plugs in one of SDL's virtual game pads and from then on reads the
    // pads every frame; the mouse then stays still, so the cursor stays
    // where the pad puts it. Returns the pad's handle (platform/GamePad.h).
    int plugPad();
    // Pulls the pad out (it is also pulled out by destroy()).
    void unplugPad();
    // The pad's button down for one frame, then up for one.
    void pressPad(int button);
    // The button held or let go, an axis set, as the next frames will read.
    void holdPad(int button, bool down);
    void setPadAxis(int axis, int value);

    VLScreen* current() const;
    // The bytes of "gamestate.dat" in the directory; empty when there is none.
    std::string stateFile() const;
    bool stateFileExists() const;
    // Times "gamestate.dat" was written since create() or the last call
    // (watched with inotify: a save either replaces the file or closes it
    // after writing).
    int savesSince();

    MenuSoundRig rig;
    ScratchDirectory scratch;
    FoosballGame* game = nullptr;
    InitScreen* loadingScreen = nullptr;

private:
    std::string previousDirectory;
    unsigned char keys[256] = {};
    bool buttonDown = false;
    int targetX = 512, targetY = 384;
    int watch = -1; // inotify descriptor on the directory
    int pad = -1;   // the virtual pad's handle, -1 none
    bool padsRead = false;
};

// ZEInput: the keyboard and mouse as read once per frame through DirectInput 8
// in immediate mode. Created by the application object in its constructor,
// initialised once at start-up and polled at the start of every frame; its
// destructor gives the devices and DirectInput back. Readers use the public
// fields directly during the frame of the poll: a key is down when the high bit of its byte is set, a
// press is a key down in `keys` and not in `previousKeys`, and the mouse
// deltas are the motion since the previous poll (not a position). The game
// pad that drives (platform/GamePad.h) is polled with them: its state of this
// poll and of the one before, read the same way as the keys.
#pragma once

#include "platform/DInput8.h"
#include "platform/GamePad.h"

class ZEInput
{
public:
    float mouseDeltaX = 0.0f;      // horizontal motion of the last poll, mouse counts (positive right)
    float mouseDeltaY = 0.0f;      // vertical motion of the last poll, mouse counts (positive down)
    DIMOUSESTATE mouseState = {};  // raw mouse state of the last poll; rgbButtons[0] left, [1] right
    IDirectInput8W* directInput = nullptr;
    IDirectInputDevice8W* keyboardDevice = nullptr;
    IDirectInputDevice8W* mouseDevice = nullptr;
    unsigned char keys[256] = {};         // key state of the last poll, by DIK code
    unsigned char previousKeys[256] = {}; // key state of the poll before
    // The system pointer at the last poll, in the window's client area as the
    // window reports it (for the full-screen game, the point of the 1024 x 768
    // picture under it; outside 0..1024 and 0..768 on a bar). Not known until
    // the pointer has been over the window.
    bool pointerKnown = false;
    float pointerX = 0.0f;
    float pointerY = 0.0f;
    HWND window = nullptr;                // the window given to init
    GAMEPADSTATE pad = {};                // the driving pad at the last poll; all zero without one
    GAMEPADSTATE previousPad = {};        // the same at the poll before
    bool padsOpened = false;              // init started the pads (the game plays without them otherwise)
    bool mouseHeld = true;                // the mouse's level is exclusive (init's choice)

    ZEInput() = default;
    ~ZEInput();
    ZEInput(const ZEInput&) = delete;
    ZEInput& operator=(const ZEInput&) = delete;

    // Creates DirectInput, the system keyboard (non-exclusive, foreground) and
    // the system mouse (exclusive, foreground) for the window and acquires
    // both. On the first failing step it logs that step's message and returns
    // false; what earlier steps created stays.
    bool init(HINSTANCE instance, HWND window);

    // Whether the mouse is held by the window (exclusive: the system pointer
    // stays inside and hidden, as the game's own cursor and the rods want it)
    // or shared (non-exclusive: the pointer may leave the window). Changes
    // the mouse's cooperative level only when it differs from the present
    // one; the mouse is acquired again at once. Does nothing before init.
    void holdMouse(bool held);

    // One poll: the key state moves to `previousKeys`, both devices are read
    // (a device that cannot be read is acquired again and read once more),
    // the deltas are taken from the mouse state and the pointer's place is
    // read. Logs nothing.
    void update();

    // The same poll with the given key bytes and mouse state in place of the
    // devices, for scripted play (tests, headless matches, benchmarks). Needs
    // no init.
    void updateScripted(const unsigned char newKeys[256], const DIMOUSESTATE& newMouseState);
    // The same with the pad's state as well (without it the pad reads as
    // unplugged).
    void updateScripted(const unsigned char newKeys[256], const DIMOUSESTATE& newMouseState,
                        const GAMEPADSTATE& newPad);

    bool keyDown(int code) const { return (keys[code] & 0x80) != 0; }
    bool keyPressed(int code) const { return (keys[code] & 0x80) != 0 && (previousKeys[code] & 0x80) == 0; }
    bool leftButtonDown() const { return (mouseState.rgbButtons[0] & 0x80) != 0; }
    bool rightButtonDown() const { return (mouseState.rgbButtons[1] & 0x80) != 0; }

    // The pad's buttons (GamePadButton) down at this poll (held, or pressed
    // and let go since the poll before: the pad latches presses as the
    // keyboard does), and pressed: down now and not at the poll before.
    bool padButtonDown(int button) const { return (pad.buttons & (1u << button)) != 0; }
    bool padButtonPressed(int button) const
    {
        return (pad.buttons & (1u << button)) != 0 && (previousPad.buttons & (1u << button)) == 0;
    }
    // An axis (GamePadAxis) as -1..1 (sticks) or 0..1 (triggers), raw.
    float padAxis(int axis) const { return pad.axes[axis] / 32767.0f; }
    // The pad that drove went away between the two polls.
    bool padUnplugged() const { return pad.unplugs != previousPad.unplugs; }
    // Rumbles the driving pad (motors 0..65535, milliseconds); nothing
    // without one. Every rumble asked for is also kept in lastRumble.
    void rumble(unsigned lowFrequency, unsigned highFrequency, unsigned milliseconds);
    unsigned lastRumble[3] = {}; // low, high, milliseconds of the last rumble asked for
};

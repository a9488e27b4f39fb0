// GamePad: the player's game controllers through SDL2's game controller API,
// read in immediate mode like the DirectInput devices beside it: one call
// gives the state of the pad that drives, in fixed records the engine's input
// reader copies. Any pad SDL knows works, through its built-in mapping
// database and the player's own mappings (SDL reads SDL_GAMECONTROLLERCONFIG
// and SDL_GAMECONTROLLERCONFIG_FILE itself). Everything runs on the frame
// thread; the pads are opened by the first read and closed by gamePadClose.
//
// What it implements:
//  - pads plugged in or out at any moment: every read looks for new pads and
//    lets go of pads that went away (polling, no device events: the reads
//    update the devices themselves);
//  - with several pads, the one used last drives (a button pressed, a
//    trigger pulled or a stick pushed past half way); the state read is that
//    pad's alone, and `unplugs` counts the times the driving pad went away;
//  - buttons latched as the keyboard's keys are (platform/PressLatch.h): a
//    button pressed since the last read shows as held in the next one even
//    when it was let go before it, and as up in the read after; two presses
//    between reads show held, up, held. SDL reports the presses through the
//    platform's event watch, with only the events behind them switched on;
//    each read takes them out of SDL's queue again;
//  - rumble on the driving pad.
// What it does not: touchpads, gyros, LEDs, several players.
#pragma once

#include "platform/WinTypes.h"

#include <cstdint>

// Buttons, as bits of GAMEPADSTATE::buttons, by their place in the standard
// layout (the same order as SDL's).
enum GamePadButton : int
{
    GAMEPAD_A = 0,             // bottom face button
    GAMEPAD_B = 1,             // right face button
    GAMEPAD_X = 2,             // left face button
    GAMEPAD_Y = 3,             // top face button
    GAMEPAD_BACK = 4,
    GAMEPAD_GUIDE = 5,
    GAMEPAD_START = 6,
    GAMEPAD_LEFT_STICK = 7,    // the left stick pressed in
    GAMEPAD_RIGHT_STICK = 8,
    GAMEPAD_LEFT_SHOULDER = 9,
    GAMEPAD_RIGHT_SHOULDER = 10,
    GAMEPAD_DPAD_UP = 11,
    GAMEPAD_DPAD_DOWN = 12,
    GAMEPAD_DPAD_LEFT = 13,
    GAMEPAD_DPAD_RIGHT = 14,
    GAMEPAD_BUTTON_COUNT = 15
};

// Axes, as indices into GAMEPADSTATE::axes.
enum GamePadAxis : int
{
    GAMEPAD_LEFT_X = 0,        // -32768 left .. 32767 right
    GAMEPAD_LEFT_Y = 1,        // -32768 up .. 32767 down
    GAMEPAD_RIGHT_X = 2,
    GAMEPAD_RIGHT_Y = 3,
    GAMEPAD_LEFT_TRIGGER = 4,  // 0 released .. 32767 pulled
    GAMEPAD_RIGHT_TRIGGER = 5,
    GAMEPAD_AXIS_COUNT = 6
};

// The driving pad's state at a read.
struct GAMEPADSTATE
{
    BOOL connected;                    // a pad is plugged in (the others below are zero without one)
    DWORD buttons;                     // bit (1 << GamePadButton) set = held, or pressed since the last read
    int16_t axes[GAMEPAD_AXIS_COUNT];  // raw axis values, no dead zone applied
    DWORD padId;                       // which pad drives; changes when another takes over
    DWORD unplugs;                     // times the driving pad went away since gamePadOpen
};

// Starts SDL's game controller subsystem. False (and no pads ever) when SDL
// cannot; the game then plays with keyboard and mouse alone.
bool gamePadOpen();
// Lets every pad go and stops the subsystem. Reads afterwards find no pad.
void gamePadClose();
// Updates the pads (new ones opened, gone ones let go, the driving one
// chosen) and fills state with the driving pad's state; all zero without a
// pad or before gamePadOpen.
void gamePadRead(GAMEPADSTATE* state);
// Rumbles the driving pad: the low- and high-frequency motors at 0..65535
// for the given time. Does nothing without a pad or on a pad without motors.
void gamePadRumble(WORD lowFrequency, WORD highFrequency, DWORD milliseconds);

// ---------------------------------------------------------------------------
// Test hooks: SDL's virtual game controllers, driven by the test. None of
// this is used by the game.

// Plugs in a virtual pad with every standard button and axis; returns its
// handle (0..3) or -1. It is found by the next read.
int gamePadTestPlug();
// Pulls the pad out; the next read notices.
void gamePadTestUnplug(int handle);
// Holds or lets go of a button, taken in by SDL at once as a real pad's
// change is (a press and its release before one read show as a tap); sets
// an axis (triggers 0..32767).
void gamePadTestSetButton(int handle, int button, bool down);
void gamePadTestSetAxis(int handle, int axis, int16_t value);
// The last rumble asked of the pad (motor strengths 0..65535); zeros when none.
void gamePadTestLastRumble(int handle, WORD* lowFrequency, WORD* highFrequency);

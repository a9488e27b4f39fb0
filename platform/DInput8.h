// DInput8: our DirectInput 8 on SDL2 — the system keyboard and the system mouse
// read in immediate mode, in the shapes the engine's input reader is written
// against (DirectInput8Create, IDirectInput8W, IDirectInputDevice8W, DIK_* key
// codes, DIMOUSESTATE). The objects are created by the input reader and live
// until the process ends; everything runs on the frame thread.
//
// What it implements:
//  - DirectInput8Create for version 0x0800 and IID_IDirectInput8W;
//  - CreateDevice for GUID_SysKeyboard and GUID_SysMouse;
//  - SetDataFormat with c_dfDIKeyboard (256 bytes) and c_dfDIMouse (16 bytes);
//  - SetCooperativeLevel with the DISCL_* flags, Acquire, Unacquire,
//    GetDeviceState, AddRef and Release.
// What it does not: buffered data, joysticks, force feedback, enumeration,
// device properties, events.
//
// The keyboard is SDL's keyboard state, each SDL scancode put at the DIK code
// of the key in the same place (the mapping goes by position, not by the
// letter the layout prints). Presses are latched: a key or mouse button
// pressed since the last read shows as down in the next one even when it was
// let go before it (and as up in the read after), and a key pressed twice
// between two reads shows down, up, down in three reads; a key held across
// reads stays down. Immediate state alone would lose every tap shorter than a
// frame, and a slow frame makes every tap that short. The mouse sums SDL's
// relative motion between two reads; an exclusive mouse puts SDL into
// relative mode while it is acquired and its window has the input focus, and
// adds the pointer's moves to absolute positions (virtual machines, remote
// desktops, tablets), which relative mode does not see, as the distance
// between one position and the next. A foreground device whose window loses
// the focus is taken away: the next read fails with DIERR_INPUTLOST and the
// caller acquires it again. Acquire itself succeeds while the window is in
// the background (the game acquires before its window is shown); the device
// then engages at the first Acquire that finds the window focused. A failed
// read fills the caller's buffer with zeros, so nothing stale stays down.
#pragma once

#include "platform/Win32.h"
#include "platform/WinTypes.h"

#include <cstddef>

#define DIRECTINPUT_VERSION 0x0800

// Results.
constexpr HRESULT DI_OK = S_OK;
constexpr HRESULT DI_NOEFFECT = S_FALSE;                               // already acquired / not acquired
constexpr HRESULT DIERR_INVALIDPARAM = E_INVALIDARG;
constexpr HRESULT DIERR_NOINTERFACE = (HRESULT)0x80004002u;            // unknown interface identifier
constexpr HRESULT DIERR_NOAGGREGATION = (HRESULT)0x80040110u;          // an outer object was given
constexpr HRESULT DIERR_DEVICENOTREG = (HRESULT)0x80040154u;           // unknown device identifier
constexpr HRESULT DIERR_OLDDIRECTINPUTVERSION = (HRESULT)0x8007047Eu;  // version other than 0x0800
constexpr HRESULT DIERR_INPUTLOST = (HRESULT)0x8007001Eu;              // taken away: acquire again
constexpr HRESULT DIERR_NOTACQUIRED = (HRESULT)0x8007000Cu;            // read before Acquire
constexpr HRESULT DIERR_OTHERAPPHASPRIO = (HRESULT)0x80070005u;        // another owner has the device
constexpr HRESULT DIERR_ACQUIRED = (HRESULT)0x800700AAu;               // setting changed while acquired
constexpr HRESULT DIERR_UNSUPPORTED = E_NOTIMPL;

// Cooperative levels.
constexpr DWORD DISCL_EXCLUSIVE = 0x00000001;
constexpr DWORD DISCL_NONEXCLUSIVE = 0x00000002;
constexpr DWORD DISCL_FOREGROUND = 0x00000004;
constexpr DWORD DISCL_BACKGROUND = 0x00000008;

// Interface and device identifiers.
extern const GUID IID_IDirectInput8W;
extern const GUID GUID_SysKeyboard;
extern const GUID GUID_SysMouse;

// A device data format: only the size of the state record matters here.
struct DIDATAFORMAT
{
    DWORD dwSize;     // size of this record in bytes
    DWORD dwDataSize; // size of the device state that GetDeviceState fills, in bytes
};

extern const DIDATAFORMAT c_dfDIKeyboard; // 256 bytes, one per DIK code, high bit = down
extern const DIDATAFORMAT c_dfDIMouse;    // DIMOUSESTATE, 16 bytes

// The mouse's immediate state: motion since the previous read and the buttons.
struct DIMOUSESTATE
{
    LONG lX;              // horizontal motion in mouse counts, positive to the right
    LONG lY;              // vertical motion in mouse counts, positive downward
    LONG lZ;              // wheel motion, 120 per notch, positive away from the user
    BYTE rgbButtons[4];   // left, right, middle, fourth; high bit = down
};
static_assert(sizeof(DIMOUSESTATE) == 16, "DIMOUSESTATE is 16 bytes");

class IDirectInputDevice8W : public IUnknown
{
public:
    virtual HRESULT SetDataFormat(const DIDATAFORMAT* format) = 0;
    virtual HRESULT SetCooperativeLevel(HWND window, DWORD flags) = 0;
    virtual HRESULT Acquire() = 0;
    virtual HRESULT Unacquire() = 0;
    virtual HRESULT GetDeviceState(DWORD size, LPVOID data) = 0;
};
typedef IDirectInputDevice8W* LPDIRECTINPUTDEVICE8W;

class IDirectInput8W : public IUnknown
{
public:
    virtual HRESULT CreateDevice(REFGUID device, IDirectInputDevice8W** out, void* outer) = 0;
};
typedef IDirectInput8W* LPDIRECTINPUT8W;

// Creates the DirectInput object. version must be DIRECTINPUT_VERSION, riid
// IID_IDirectInput8W and outer null; out receives an IDirectInput8W*.
HRESULT DirectInput8Create(HINSTANCE instance, DWORD version, REFIID riid, LPVOID* out, void* outer);

// The DIK code of an SDL scancode (the key in the same place), or 0 for a key
// the table does not know. Takes an int so that callers need no SDL header.
BYTE dikFromSdlScancode(int scancode);

// Key codes: the position of a key on the keyboard, its PC scan code.
enum : BYTE
{
    DIK_ESCAPE = 0x01,
    DIK_1 = 0x02,
    DIK_2 = 0x03,
    DIK_3 = 0x04,
    DIK_4 = 0x05,
    DIK_5 = 0x06,
    DIK_6 = 0x07,
    DIK_7 = 0x08,
    DIK_8 = 0x09,
    DIK_9 = 0x0A,
    DIK_0 = 0x0B,
    DIK_MINUS = 0x0C,
    DIK_EQUALS = 0x0D,
    DIK_BACK = 0x0E,
    DIK_TAB = 0x0F,
    DIK_Q = 0x10,
    DIK_W = 0x11,
    DIK_E = 0x12,
    DIK_R = 0x13,
    DIK_T = 0x14,
    DIK_Y = 0x15,
    DIK_U = 0x16,
    DIK_I = 0x17,
    DIK_O = 0x18,
    DIK_P = 0x19,
    DIK_LBRACKET = 0x1A,
    DIK_RBRACKET = 0x1B,
    DIK_RETURN = 0x1C,
    DIK_LCONTROL = 0x1D,
    DIK_A = 0x1E,
    DIK_S = 0x1F,
    DIK_D = 0x20,
    DIK_F = 0x21,
    DIK_G = 0x22,
    DIK_H = 0x23,
    DIK_J = 0x24,
    DIK_K = 0x25,
    DIK_L = 0x26,
    DIK_SEMICOLON = 0x27,
    DIK_APOSTROPHE = 0x28,
    DIK_GRAVE = 0x29,
    DIK_LSHIFT = 0x2A,
    DIK_BACKSLASH = 0x2B,
    DIK_Z = 0x2C,
    DIK_X = 0x2D,
    DIK_C = 0x2E,
    DIK_V = 0x2F,
    DIK_B = 0x30,
    DIK_N = 0x31,
    DIK_M = 0x32,
    DIK_COMMA = 0x33,
    DIK_PERIOD = 0x34,
    DIK_SLASH = 0x35,
    DIK_RSHIFT = 0x36,
    DIK_MULTIPLY = 0x37,
    DIK_LMENU = 0x38,
    DIK_SPACE = 0x39,
    DIK_CAPITAL = 0x3A,
    DIK_F1 = 0x3B,
    DIK_F2 = 0x3C,
    DIK_F3 = 0x3D,
    DIK_F4 = 0x3E,
    DIK_F5 = 0x3F,
    DIK_F6 = 0x40,
    DIK_F7 = 0x41,
    DIK_F8 = 0x42,
    DIK_F9 = 0x43,
    DIK_F10 = 0x44,
    DIK_NUMLOCK = 0x45,
    DIK_SCROLL = 0x46,
    DIK_NUMPAD7 = 0x47,
    DIK_NUMPAD8 = 0x48,
    DIK_NUMPAD9 = 0x49,
    DIK_SUBTRACT = 0x4A,
    DIK_NUMPAD4 = 0x4B,
    DIK_NUMPAD5 = 0x4C,
    DIK_NUMPAD6 = 0x4D,
    DIK_ADD = 0x4E,
    DIK_NUMPAD1 = 0x4F,
    DIK_NUMPAD2 = 0x50,
    DIK_NUMPAD3 = 0x51,
    DIK_NUMPAD0 = 0x52,
    DIK_DECIMAL = 0x53,
    DIK_OEM_102 = 0x56,
    DIK_F11 = 0x57,
    DIK_F12 = 0x58,
    DIK_NUMPADENTER = 0x9C,
    DIK_RCONTROL = 0x9D,
    DIK_DIVIDE = 0xB5,
    DIK_SYSRQ = 0xB7,
    DIK_RMENU = 0xB8,
    DIK_PAUSE = 0xC5,
    DIK_HOME = 0xC7,
    DIK_UP = 0xC8,
    DIK_PRIOR = 0xC9,
    DIK_LEFT = 0xCB,
    DIK_RIGHT = 0xCD,
    DIK_END = 0xCF,
    DIK_DOWN = 0xD0,
    DIK_NEXT = 0xD1,
    DIK_INSERT = 0xD2,
    DIK_DELETE = 0xD3,
    DIK_LWIN = 0xDB,
    DIK_RWIN = 0xDC,
    DIK_APPS = 0xDD,
};

// ---------------------------------------------------------------------------
// Test hooks. Tests make any call fail with a chosen result, count the calls,
// and may replace SDL by scripted devices whose state and window focus the
// test sets. None of this is used by the game.

enum class DInputCall
{
    Create,           // DirectInput8Create
    CreateKeyboard,   // CreateDevice(GUID_SysKeyboard)
    CreateMouse,      // CreateDevice(GUID_SysMouse)
    KeyboardFormat,   // keyboard SetDataFormat
    MouseFormat,      // mouse SetDataFormat
    KeyboardLevel,    // keyboard SetCooperativeLevel
    MouseLevel,       // mouse SetCooperativeLevel
    KeyboardAcquire,  // keyboard Acquire
    MouseAcquire,     // mouse Acquire
    KeyboardRead,     // keyboard GetDeviceState
    MouseRead,        // mouse GetDeviceState
    Count
};

// From now on the given call returns result (a failure code) without acting;
// `times` limits it to that many calls (-1: until cleared).
void dinputTestFail(DInputCall call, HRESULT result, int times = -1);
// Clears every failure and call counter and turns the scripted devices off
// (focused, no key or button down, no motion).
void dinputTestReset();
// How many times the call was made since the last reset (failed ones included).
int dinputTestCallCount(DInputCall call);

// Scripted devices: while on, devices read the state below instead of SDL's
// state and "the window has the focus" is the flag below (true after the
// reset). Presses still come from SDL's events (SDL_PushEvent).
void dinputTestUseScriptedDevices(bool on);
void dinputTestSetFocus(bool focused);
// Key bytes by DIK code (high bit = down) that the keyboard reports from now on.
void dinputTestSetKeys(const BYTE keys[256]);
// Adds mouse motion that the next successful mouse read reports (and then
// forgets), and sets the buttons (high bit = down) it reports from now on.
void dinputTestMoveMouse(LONG dx, LONG dy, LONG wheel);
void dinputTestSetMouseButtons(const BYTE buttons[4]);
// Whether the scripted mouse is engaged (exclusive and held by the window).
bool dinputTestMouseEngaged();

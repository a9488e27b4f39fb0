// DirectInput 8 on SDL2: see DInput8.h for what is implemented and how the
// devices behave.
#include "platform/DInput8.h"
#include "platform/RefCounted.h"

#include "platform/PlatformEvents.h"
#include "platform/PlatformWindow.h"
#include "platform/PressLatch.h"

#include <SDL.h>

#include <cstring>

// Compared by value with IsEqualGUID in DirectInput8Create and CreateDevice; any other identifier
// is refused there.
const GUID IID_IDirectInput8W = {0x56A0D001, 0x7E20, 0x4C2B, {0x9A, 0x31, 0x0D, 0x18, 0x76, 0x4E, 0x01, 0x08}};
const GUID GUID_SysKeyboard = {0x56A0D002, 0x7E20, 0x4C2B, {0x9A, 0x31, 0x0D, 0x18, 0x76, 0x4E, 0x01, 0x08}};
const GUID GUID_SysMouse = {0x56A0D003, 0x7E20, 0x4C2B, {0x9A, 0x31, 0x0D, 0x18, 0x76, 0x4E, 0x01, 0x08}};

// SetDataFormat looks only at dwDataSize, so a caller's format matches when its size is 256 for
// the keyboard or 16 for the mouse.
const DIDATAFORMAT c_dfDIKeyboard = {sizeof(DIDATAFORMAT), 256};
const DIDATAFORMAT c_dfDIMouse = {sizeof(DIDATAFORMAT), sizeof(DIMOUSESTATE)};

namespace
{

// SDL scancode -> DIK code. SDL scancodes name the physical key (USB usage),
// DIK codes are PC scan codes; both go by position.
struct ScancodeEntry
{
    SDL_Scancode scancode;
    BYTE dik;
};

// Walked whole by readKeyboard and searched first-match by dikFromSdlScancode; a key missing from
// it maps to 0 and is never reported. Two scancodes share DIK_BACKSLASH, so either key sets the
// same byte.
const ScancodeEntry scancodeTable[] = {
    {SDL_SCANCODE_ESCAPE, DIK_ESCAPE},
    {SDL_SCANCODE_1, DIK_1},
    {SDL_SCANCODE_2, DIK_2},
    {SDL_SCANCODE_3, DIK_3},
    {SDL_SCANCODE_4, DIK_4},
    {SDL_SCANCODE_5, DIK_5},
    {SDL_SCANCODE_6, DIK_6},
    {SDL_SCANCODE_7, DIK_7},
    {SDL_SCANCODE_8, DIK_8},
    {SDL_SCANCODE_9, DIK_9},
    {SDL_SCANCODE_0, DIK_0},
    {SDL_SCANCODE_MINUS, DIK_MINUS},
    {SDL_SCANCODE_EQUALS, DIK_EQUALS},
    {SDL_SCANCODE_BACKSPACE, DIK_BACK},
    {SDL_SCANCODE_TAB, DIK_TAB},
    {SDL_SCANCODE_Q, DIK_Q},
    {SDL_SCANCODE_W, DIK_W},
    {SDL_SCANCODE_E, DIK_E},
    {SDL_SCANCODE_R, DIK_R},
    {SDL_SCANCODE_T, DIK_T},
    {SDL_SCANCODE_Y, DIK_Y},
    {SDL_SCANCODE_U, DIK_U},
    {SDL_SCANCODE_I, DIK_I},
    {SDL_SCANCODE_O, DIK_O},
    {SDL_SCANCODE_P, DIK_P},
    {SDL_SCANCODE_LEFTBRACKET, DIK_LBRACKET},
    {SDL_SCANCODE_RIGHTBRACKET, DIK_RBRACKET},
    {SDL_SCANCODE_RETURN, DIK_RETURN},
    {SDL_SCANCODE_LCTRL, DIK_LCONTROL},
    {SDL_SCANCODE_A, DIK_A},
    {SDL_SCANCODE_S, DIK_S},
    {SDL_SCANCODE_D, DIK_D},
    {SDL_SCANCODE_F, DIK_F},
    {SDL_SCANCODE_G, DIK_G},
    {SDL_SCANCODE_H, DIK_H},
    {SDL_SCANCODE_J, DIK_J},
    {SDL_SCANCODE_K, DIK_K},
    {SDL_SCANCODE_L, DIK_L},
    {SDL_SCANCODE_SEMICOLON, DIK_SEMICOLON},
    {SDL_SCANCODE_APOSTROPHE, DIK_APOSTROPHE},
    {SDL_SCANCODE_GRAVE, DIK_GRAVE},
    {SDL_SCANCODE_LSHIFT, DIK_LSHIFT},
    {SDL_SCANCODE_BACKSLASH, DIK_BACKSLASH},
    {SDL_SCANCODE_NONUSHASH, DIK_BACKSLASH},
    {SDL_SCANCODE_Z, DIK_Z},
    {SDL_SCANCODE_X, DIK_X},
    {SDL_SCANCODE_C, DIK_C},
    {SDL_SCANCODE_V, DIK_V},
    {SDL_SCANCODE_B, DIK_B},
    {SDL_SCANCODE_N, DIK_N},
    {SDL_SCANCODE_M, DIK_M},
    {SDL_SCANCODE_COMMA, DIK_COMMA},
    {SDL_SCANCODE_PERIOD, DIK_PERIOD},
    {SDL_SCANCODE_SLASH, DIK_SLASH},
    {SDL_SCANCODE_RSHIFT, DIK_RSHIFT},
    {SDL_SCANCODE_KP_MULTIPLY, DIK_MULTIPLY},
    {SDL_SCANCODE_LALT, DIK_LMENU},
    {SDL_SCANCODE_SPACE, DIK_SPACE},
    {SDL_SCANCODE_CAPSLOCK, DIK_CAPITAL},
    {SDL_SCANCODE_F1, DIK_F1},
    {SDL_SCANCODE_F2, DIK_F2},
    {SDL_SCANCODE_F3, DIK_F3},
    {SDL_SCANCODE_F4, DIK_F4},
    {SDL_SCANCODE_F5, DIK_F5},
    {SDL_SCANCODE_F6, DIK_F6},
    {SDL_SCANCODE_F7, DIK_F7},
    {SDL_SCANCODE_F8, DIK_F8},
    {SDL_SCANCODE_F9, DIK_F9},
    {SDL_SCANCODE_F10, DIK_F10},
    {SDL_SCANCODE_NUMLOCKCLEAR, DIK_NUMLOCK},
    {SDL_SCANCODE_SCROLLLOCK, DIK_SCROLL},
    {SDL_SCANCODE_KP_7, DIK_NUMPAD7},
    {SDL_SCANCODE_KP_8, DIK_NUMPAD8},
    {SDL_SCANCODE_KP_9, DIK_NUMPAD9},
    {SDL_SCANCODE_KP_MINUS, DIK_SUBTRACT},
    {SDL_SCANCODE_KP_4, DIK_NUMPAD4},
    {SDL_SCANCODE_KP_5, DIK_NUMPAD5},
    {SDL_SCANCODE_KP_6, DIK_NUMPAD6},
    {SDL_SCANCODE_KP_PLUS, DIK_ADD},
    {SDL_SCANCODE_KP_1, DIK_NUMPAD1},
    {SDL_SCANCODE_KP_2, DIK_NUMPAD2},
    {SDL_SCANCODE_KP_3, DIK_NUMPAD3},
    {SDL_SCANCODE_KP_0, DIK_NUMPAD0},
    {SDL_SCANCODE_KP_PERIOD, DIK_DECIMAL},
    {SDL_SCANCODE_NONUSBACKSLASH, DIK_OEM_102},
    {SDL_SCANCODE_F11, DIK_F11},
    {SDL_SCANCODE_F12, DIK_F12},
    {SDL_SCANCODE_KP_ENTER, DIK_NUMPADENTER},
    {SDL_SCANCODE_RCTRL, DIK_RCONTROL},
    {SDL_SCANCODE_KP_DIVIDE, DIK_DIVIDE},
    {SDL_SCANCODE_PRINTSCREEN, DIK_SYSRQ},
    {SDL_SCANCODE_RALT, DIK_RMENU},
    {SDL_SCANCODE_PAUSE, DIK_PAUSE},
    {SDL_SCANCODE_HOME, DIK_HOME},
    {SDL_SCANCODE_UP, DIK_UP},
    {SDL_SCANCODE_PAGEUP, DIK_PRIOR},
    {SDL_SCANCODE_LEFT, DIK_LEFT},
    {SDL_SCANCODE_RIGHT, DIK_RIGHT},
    {SDL_SCANCODE_END, DIK_END},
    {SDL_SCANCODE_DOWN, DIK_DOWN},
    {SDL_SCANCODE_PAGEDOWN, DIK_NEXT},
    {SDL_SCANCODE_INSERT, DIK_INSERT},
    {SDL_SCANCODE_DELETE, DIK_DELETE},
    {SDL_SCANCODE_LGUI, DIK_LWIN},
    {SDL_SCANCODE_RGUI, DIK_RWIN},
    {SDL_SCANCODE_APPLICATION, DIK_APPS},
};

// One wheel notch in DirectInput's units.
constexpr LONG WHEEL_NOTCH = 120;

// The DIMOUSESTATE button of an SDL mouse button, or -1.
int buttonIndex(Uint8 sdlButton)
{
    // Indexes follow the order of the masks in readMouse and of rgbButtons; any other button, X2
    // included, gives -1 and is not counted.
    switch (sdlButton)
    {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    case SDL_BUTTON_X1: return 3;
    default: return -1;
    }
}

// A fault whose times is 0 is inactive and the call runs normally.
struct CallFault
{
    HRESULT result = S_OK;
    int times = 0; // calls left to fail; -1 = until cleared
};

// Process-wide state behind the test hooks, indexed by DInputCall with Count sizing the arrays;
// dinputTestReset restores these defaults.
struct TestState
{
    CallFault faults[(int)DInputCall::Count];
    int counts[(int)DInputCall::Count] = {};
    bool scripted = false;
    bool focused = true;
    BYTE keys[256] = {};
    LONG dx = 0;
    LONG dy = 0;
    LONG wheel = 0;
    BYTE buttons[4] = {};
    bool mouseEngaged = false;
};

TestState& testState()
{
    static TestState state;
    return state;
}

// Counts the call and tells whether a test wants it to fail (and with what).
bool injectedFailure(DInputCall call, HRESULT& result)
{
    // The count rises before the fault is looked at, so failed calls are counted too. A positive
    // times counts down to 0 and the fault ends; -1 never reaches 0. With times 2, two calls fail
    // and the third runs normally.
    TestState& test = testState();
    test.counts[(int)call]++;
    CallFault& fault = test.faults[(int)call];
    if (fault.times == 0)
        return false;
    if (fault.times > 0)
        fault.times--;
    result = fault.result;
    return true;
}

enum class DeviceKind
{
    Keyboard,
    Mouse
};

// One class serves both devices, branching on kind. It registers its event watcher when built and
// removes it when destroyed; the destructor is private, so outside code cannot delete a device
// directly.
class Device : public RefCounted<IDirectInputDevice8W>
{
public:
    explicit Device(DeviceKind kind) : kind(kind)
    {
        platformWatchEvents(&Device::watchEvents, this);
    }

    HRESULT SetDataFormat(const DIDATAFORMAT* newFormat) override
    {
        HRESULT result;
        // The injected failure is checked first, so a test fault wins even over bad arguments.
        if (injectedFailure(isKeyboard() ? DInputCall::KeyboardFormat : DInputCall::MouseFormat, result))
            return result;
        if (!newFormat)
            return DIERR_INVALIDPARAM;
        if (acquired)
            return DIERR_ACQUIRED;
        DWORD wanted = isKeyboard() ? c_dfDIKeyboard.dwDataSize : c_dfDIMouse.dwDataSize;
        if (newFormat->dwDataSize != wanted)
            return DIERR_INVALIDPARAM;
        // Only the pointer is kept, so the format must stay valid while the device reads; the
        // global formats do.
        format = newFormat;
        return DI_OK;
    }

    HRESULT SetCooperativeLevel(HWND newWindow, DWORD flags) override
    {
        HRESULT result;
        if (injectedFailure(isKeyboard() ? DInputCall::KeyboardLevel : DInputCall::MouseLevel, result))
            return result;
        bool exclusive = (flags & DISCL_EXCLUSIVE) != 0;
        bool nonExclusive = (flags & DISCL_NONEXCLUSIVE) != 0;
        bool foreground = (flags & DISCL_FOREGROUND) != 0;
        bool background = (flags & DISCL_BACKGROUND) != 0;
        // Exactly one flag of each pair is required: exclusive plus foreground (5) passes, while
        // exclusive plus non-exclusive (3), or neither foreground nor background, fails.
        if (exclusive == nonExclusive || foreground == background)
            return DIERR_INVALIDPARAM;
        if (foreground && !newWindow)
            return DIERR_INVALIDPARAM;
        // Nobody may hold the system keyboard for themselves while in the background.
        if (isKeyboard() && exclusive && background)
            return DIERR_UNSUPPORTED;
        if (acquired)
            return DIERR_ACQUIRED;
        window = newWindow;
        level = flags;
        return DI_OK;
    }

    HRESULT Acquire() override
    {
        HRESULT result;
        if (injectedFailure(isKeyboard() ? DInputCall::KeyboardAcquire : DInputCall::MouseAcquire, result))
            return result;
        // Both SetDataFormat and SetCooperativeLevel must have succeeded; a level that passed
        // validation is never 0, so 0 means never set.
        if (!format || level == 0)
            return DIERR_INVALIDPARAM;
        if (acquired)
            return DI_NOEFFECT;
        // A foreground device whose window is in the background waits for the
        // focus; the caller's next read fails and it acquires again.
        if (isForeground() && !windowFocused())
            return DI_OK;
        // Only here does the device become held; engage then drops whatever was gathered before,
        // so old motion and presses are not reported.
        acquired = true;
        engage();
        return DI_OK;
    }

    HRESULT Unacquire() override
    {
        // Unacquire has no test fault and is not counted.
        if (!acquired)
            return DI_NOEFFECT;
        disengage();
        acquired = false;
        return DI_OK;
    }

    HRESULT GetDeviceState(DWORD size, LPVOID data) override
    {
        HRESULT result;
        if (injectedFailure(isKeyboard() ? DInputCall::KeyboardRead : DInputCall::MouseRead, result))
        {
            // The buffer is zeroed only when its size matches the format, and shown is cleared so
            // the read after the fault latches from all keys up.
            if (data && format && size == format->dwDataSize)
                std::memset(data, 0, size);
            std::memset(shown, 0, sizeof shown);
            return result;
        }
        if (!data || !format || size != format->dwDataSize)
            return DIERR_INVALIDPARAM;
        if (!acquired)
        {
            std::memset(data, 0, size);
            return DIERR_NOTACQUIRED;
        }
        // Focus loss drops the hold here, at the read, not when the event arrives. pending is kept
        // for now; engage clears it at the next Acquire that finds the window focused.
        if (isForeground() && !windowFocused())
        {
            disengage();
            acquired = false;
            std::memset(data, 0, size);
            std::memset(shown, 0, sizeof shown);
            return DIERR_INPUTLOST;
        }
        if (isKeyboard())
            readKeyboard(static_cast<BYTE*>(data));
        else
            readMouse(static_cast<DIMOUSESTATE*>(data));
        return DI_OK;
    }

private:
    ~Device() override
    {
        if (acquired)
            disengage();
        platformUnwatchEvents(&Device::watchEvents, this);
    }

    bool isKeyboard() const { return kind == DeviceKind::Keyboard; }
    bool isForeground() const { return (level & DISCL_FOREGROUND) != 0; }
    bool isExclusiveMouse() const { return kind == DeviceKind::Mouse && (level & DISCL_EXCLUSIVE) != 0; }

    // Scripted devices use the test flag; otherwise the HWND is mapped to its SDL window, and a
    // handle with no SDL window counts as unfocused.
    bool windowFocused() const
    {
        if (testState().scripted)
            return testState().focused;
        SDL_Window* sdlWindow = platformSdlWindow(window);
        return sdlWindow && (SDL_GetWindowFlags(sdlWindow) & SDL_WINDOW_INPUT_FOCUS) != 0;
    }

    // Takes the device: motion and presses from before this moment are not
    // reported.
    void engage()
    {
        wheel = 0;
        std::memset(pending, 0, sizeof pending);
        std::memset(shown, 0, sizeof shown);
        if (testState().scripted)
        {
            TestState& test = testState();
            // Scripted motion queued before the hold is discarded, as SDL's is below.
            test.dx = test.dy = test.wheel = 0;
            if (isExclusiveMouse())
                test.mouseEngaged = true;
            return;
        }
        // The keyboard has no motion to drain and no mode to set.
        if (kind != DeviceKind::Mouse)
            return;
        if (isExclusiveMouse())
            SDL_SetRelativeMouseMode(SDL_TRUE);
        // SDL's relative motion is read and thrown away here, and the absolute motion taken with
        // nothing kept, so the first read after Acquire starts from zero.
        SDL_GetRelativeMouseState(nullptr, nullptr);
        platformTakeAbsolutePointerMotion(nullptr, nullptr);
    }

    // Only the exclusive mouse changed anything at engage, so only it has something to undo.
    void disengage()
    {
        if (testState().scripted)
        {
            if (isExclusiveMouse())
                testState().mouseEngaged = false;
            return;
        }
        if (isExclusiveMouse())
            SDL_SetRelativeMouseMode(SDL_FALSE);
    }

    void readKeyboard(BYTE* keys)
    {
        BYTE down[256] = {};
        if (testState().scripted)
        {
            std::memcpy(down, testState().keys, 256);
        }
        else
        {
            int count = 0;
            const Uint8* state = SDL_GetKeyboardState(&count);
            for (const ScancodeEntry& entry : scancodeTable)
                if ((int)entry.scancode < count && state[entry.scancode] && !platformKeySwallowed(entry.scancode))
                    down[entry.dik] = 0x80;
        }
        // Each byte passes through latchedState with the last shown byte and that code's pending
        // presses; the result goes both to the caller and into shown, which the next read compares
        // against.
        for (int code = 0; code < 256; ++code)
            keys[code] = shown[code] = latchedState(shown[code], (down[code] & 0x80) != 0, pending[code]);
    }

    void readMouse(DIMOUSESTATE* mouse)
    {
        std::memset(mouse, 0, sizeof(DIMOUSESTATE));
        BYTE down[4] = {};
        if (testState().scripted)
        {
            TestState& test = testState();
            mouse->lX = test.dx;
            mouse->lY = test.dy;
            mouse->lZ = test.wheel;
            std::memcpy(down, test.buttons, 4);
            // Scripted motion is consumed by the read; the buttons are not.
            test.dx = test.dy = test.wheel = 0;
        }
        else
        {
            int dx = 0;
            int dy = 0;
            SDL_GetRelativeMouseState(&dx, &dy);
            // Relative mode shows nothing of pointer moves to absolute
            // positions; they move the mouse by the distance between them.
            // Outside it SDL's own motion has them already.
            int absoluteDx = 0;
            int absoluteDy = 0;
            // Absolute motion is taken at every read, and outside relative mode it is dropped.
            platformTakeAbsolutePointerMotion(&absoluteDx, &absoluteDy);
            if (SDL_GetRelativeMouseMode())
            {
                dx += absoluteDx;
                dy += absoluteDy;
            }
            Uint32 buttons = SDL_GetMouseState(nullptr, nullptr);
            mouse->lX = dx;
            mouse->lY = dy;
            // wheel holds the sum watchEvents made since the last read and is reset here.
            mouse->lZ = wheel;
            wheel = 0;
            const Uint32 masks[4] = {SDL_BUTTON_LMASK, SDL_BUTTON_RMASK, SDL_BUTTON_MMASK, SDL_BUTTON_X1MASK};
            for (int i = 0; i < 4; ++i)
                down[i] = (buttons & masks[i]) ? 0x80 : 0;
        }
        for (int i = 0; i < 4; ++i)
            mouse->rgbButtons[i] = shown[i] = latchedState(shown[i], (down[i] & 0x80) != 0, pending[i]);
    }

    // code: a DIK code (0, a key the table does not know, is skipped) or a
    // button index (-1, a button DIMOUSESTATE has no place for, is skipped).
    void countPress(int code)
    {
        // pending holds 256 entries, so any DIK byte or button index 0 to 3 fits; for the mouse 0
        // is the left button and is counted.
        if (code < 0 || (isKeyboard() && code == 0))
            return;
        notePress(pending[code]);
    }

    // Sees every event as SDL takes it in, between two reads. The keyboard
    // counts key presses and the mouse button presses, so that a press let go
    // before the next read still shows in it (SDL's state at the read has
    // forgotten it); repeats of a held key are no presses, and neither is the
    // Enter of Alt+Enter, which belongs to the window (see Win32.h). SDL keeps
    // no sum of the wheel, so the mouse adds up wheel events itself. Only a
    // held device counts.
    static void watchEvents(const SDL_Event& event, void* data)
    {
        Device* device = static_cast<Device*>(data);
        if (!device->acquired)
            return;
        if (device->isKeyboard())
        {
            if (event.type == SDL_KEYDOWN && !event.key.repeat && !platformIsAltEnter(event.key))
                device->countPress(dikFromSdlScancode(event.key.keysym.scancode));
            return;
        }
        if (event.type == SDL_MOUSEBUTTONDOWN)
        {
            device->countPress(buttonIndex(event.button.button));
        }
        else if (event.type == SDL_MOUSEWHEEL)
        {
            // Flipped reports are negated so that positive always means away from the user: y 2
            // adds 240, and y 2 flipped adds -240.
            LONG notches = event.wheel.y;
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED)
                notches = -notches;
            device->wheel += notches * WHEEL_NOTCH;
        }
    }

    DeviceKind kind;
    // Null until SetDataFormat succeeds, as level stays 0 until SetCooperativeLevel does; both
    // gate Acquire.
    const DIDATAFORMAT* format = nullptr;
    HWND window = nullptr;
    DWORD level = 0;
    bool acquired = false;
    LONG wheel = 0; // wheel motion since the last read, DirectInput units
    // By DIK code for the keyboard, by button for the mouse: presses seen
    // since the last read and not shown yet, and what the last read showed.
    BYTE pending[256] = {};
    BYTE shown[256] = {};
};

class DirectInput : public RefCounted<IDirectInput8W>
{
public:

    HRESULT CreateDevice(REFGUID device, IDirectInputDevice8W** out, void* outer) override
    {
        // An unknown GUID is refused before the fault check, so it is neither counted nor failed
        // by a test.
        bool keyboard = IsEqualGUID(device, GUID_SysKeyboard);
        bool mouse = IsEqualGUID(device, GUID_SysMouse);
        if (!keyboard && !mouse)
            return DIERR_DEVICENOTREG;
        HRESULT result;
        if (injectedFailure(keyboard ? DInputCall::CreateKeyboard : DInputCall::CreateMouse, result))
            return result;
        // *out is cleared after the pointer check, so an aggregation refusal leaves it null.
        if (!out)
            return E_POINTER;
        *out = nullptr;
        if (outer)
            return DIERR_NOAGGREGATION;
        *out = new Device(keyboard ? DeviceKind::Keyboard : DeviceKind::Mouse);
        return DI_OK;
    }

private:
    ~DirectInput() override = default;

};

} // namespace

// instance is ignored. The test fault comes first and leaves out untouched; past the null check,
// out is cleared so each later refusal leaves it null.
HRESULT DirectInput8Create(HINSTANCE, DWORD version, REFIID riid, LPVOID* out, void* outer)
{
    HRESULT result;
    if (injectedFailure(DInputCall::Create, result))
        return result;
    if (!out)
        return E_POINTER;
    *out = nullptr;
    if (version != DIRECTINPUT_VERSION)
        return DIERR_OLDDIRECTINPUTVERSION;
    if (!IsEqualGUID(riid, IID_IDirectInput8W))
        return DIERR_NOINTERFACE;
    if (outer)
        return DIERR_NOAGGREGATION;
    *out = static_cast<IDirectInput8W*>(new DirectInput());
    return DI_OK;
}

BYTE dikFromSdlScancode(int scancode)
{
    // Linear search; the first matching entry wins.
    for (const ScancodeEntry& entry : scancodeTable)
        if ((int)entry.scancode == scancode)
            return entry.dik;
    return 0;
}

void dinputTestFail(DInputCall call, HRESULT result, int times)
{
    // times 0 clears the fault, since injectedFailure treats 0 as inactive.
    CallFault& fault = testState().faults[(int)call];
    fault.result = result;
    fault.times = times;
}

void dinputTestReset()
{
    // Replaces the whole state with defaults: faults, counts, scripted input and focus. The
    // devices' own pending and shown bytes are untouched.
    testState() = TestState();
}

int dinputTestCallCount(DInputCall call)
{
    return testState().counts[(int)call];
}

void dinputTestUseScriptedDevices(bool on)
{
    testState().scripted = on;
}

void dinputTestSetFocus(bool focused)
{
    testState().focused = focused;
}

void dinputTestSetKeys(const BYTE keys[256])
{
    std::memcpy(testState().keys, keys, 256);
}

void dinputTestMoveMouse(LONG dx, LONG dy, LONG wheel)
{
    TestState& test = testState();
    // Motion adds up over calls until a successful scripted mouse read takes it.
    test.dx += dx;
    test.dy += dy;
    test.wheel += wheel;
}

void dinputTestSetMouseButtons(const BYTE buttons[4])
{
    std::memcpy(testState().buttons, buttons, 4);
}

bool dinputTestMouseEngaged()
{
    return testState().mouseEngaged;
}

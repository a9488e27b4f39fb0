// ZEInput: the once-per-frame poll of keyboard and mouse.
#include "engine/input/ZEInput.h"

#include "engine/util/ZEError.h"

#include <cstring>

ZEInput::~ZEInput()
{
    // The devices first: each was made by DirectInput and is given back
    // unacquired. A start-up that failed part-way leaves some of them null.
    for (IDirectInputDevice8W** device : {&mouseDevice, &keyboardDevice})
    {
        if (*device == nullptr)
            continue;
        (*device)->Unacquire();
        (*device)->Release();
        *device = nullptr;
    }
    releaseAndClear(directInput);
    if (padsOpened)
        gamePadClose();
    padsOpened = false;
}

bool ZEInput::init(HINSTANCE instance, HWND window)
{
    this->window = window;
    mouseHeld = true;
    if (FAILED(DirectInput8Create(instance, DIRECTINPUT_VERSION, IID_IDirectInput8W,
                                  reinterpret_cast<LPVOID*>(&directInput), nullptr)))
    {
        logError("Keyboard and mouse not available (the game reads them through its window on the display)");
        return false;
    }
    if (FAILED(directInput->CreateDevice(GUID_SysKeyboard, &keyboardDevice, nullptr)))
    {
        logError("Could not create Directinput device for keyboard.");
        return false;
    }
    if (FAILED(directInput->CreateDevice(GUID_SysMouse, &mouseDevice, nullptr)))
    {
        logError("Could not create Directinput device for mouse.");
        return false;
    }
    if (FAILED(keyboardDevice->SetDataFormat(&c_dfDIKeyboard)))
    {
        logError("Could not set keyboard data format.");
        return false;
    }
    if (FAILED(mouseDevice->SetDataFormat(&c_dfDIMouse)))
    {
        logError("Could not set mouse data format.");
        return false;
    }
    if (FAILED(keyboardDevice->SetCooperativeLevel(window, DISCL_NONEXCLUSIVE | DISCL_FOREGROUND)))
    {
        logError("Could not set cooperative level for keyboard.");
        return false;
    }
    if (FAILED(mouseDevice->SetCooperativeLevel(window, DISCL_EXCLUSIVE | DISCL_FOREGROUND)))
    {
        logError("Could not set cooperative level for mouse.");
        return false;
    }
    if (FAILED(keyboardDevice->Acquire()))
    {
        logError("Could not acquire keyboard.");
        return false;
    }
    if (FAILED(mouseDevice->Acquire()))
    {
        logError("Could not acquire mouse.");
        return false;
    }
    // Pads are a welcome extra: without them the game plays as before.
    padsOpened = gamePadOpen();
    return true;
}

void ZEInput::holdMouse(bool held)
{
    if (!mouseDevice || held == mouseHeld)
        return;
    mouseDevice->Unacquire();
    if (FAILED(mouseDevice->SetCooperativeLevel(window, (held ? DISCL_EXCLUSIVE : DISCL_NONEXCLUSIVE) | DISCL_FOREGROUND)))
    {
        mouseDevice->Acquire();
        return;
    }
    mouseHeld = held;
    mouseDevice->Acquire();
}

void ZEInput::update()
{
    std::memcpy(previousKeys, keys, sizeof(keys));
    previousPad = pad;
    gamePadRead(&pad);

    // Polled without devices (init never ran or failed): nothing is down and
    // nothing moved, rather than a crash.
    if (!keyboardDevice || !mouseDevice)
    {
        std::memset(keys, 0, sizeof(keys));
        mouseState = DIMOUSESTATE();
        mouseDeltaX = 0.0f;
        mouseDeltaY = 0.0f;
        return;
    }

    // A device taken away (the window left the foreground) is acquired again
    // and read once more; if that fails too the layer has left the state
    // cleared, so nothing counts as down for this frame.
    if (FAILED(keyboardDevice->GetDeviceState(sizeof(keys), keys)))
    {
        keyboardDevice->Acquire();
        keyboardDevice->GetDeviceState(sizeof(keys), keys);
    }
    if (FAILED(mouseDevice->GetDeviceState(sizeof(DIMOUSESTATE), &mouseState)))
    {
        mouseDevice->Acquire();
        mouseDevice->GetDeviceState(sizeof(DIMOUSESTATE), &mouseState);
    }

    mouseDeltaX = (float)mouseState.lX;
    mouseDeltaY = (float)mouseState.lY;

    POINT pointer = {};
    pointerKnown = GetCursorPos(&pointer) && ScreenToClient(window, &pointer);
    if (pointerKnown)
    {
        pointerX = (float)pointer.x;
        pointerY = (float)pointer.y;
    }
}

void ZEInput::updateScripted(const unsigned char newKeys[256], const DIMOUSESTATE& newMouseState)
{
    std::memcpy(previousKeys, keys, sizeof(keys));
    std::memcpy(keys, newKeys, sizeof(keys));
    mouseState = newMouseState;
    mouseDeltaX = (float)mouseState.lX;
    mouseDeltaY = (float)mouseState.lY;
}

void ZEInput::updateScripted(const unsigned char newKeys[256], const DIMOUSESTATE& newMouseState,
                             const GAMEPADSTATE& newPad)
{
    updateScripted(newKeys, newMouseState);
    previousPad = pad;
    pad = newPad;
}

void ZEInput::rumble(unsigned lowFrequency, unsigned highFrequency, unsigned milliseconds)
{
    lastRumble[0] = lowFrequency;
    lastRumble[1] = highFrequency;
    lastRumble[2] = milliseconds;
    gamePadRumble(static_cast<WORD>(lowFrequency), static_cast<WORD>(highFrequency), milliseconds);
}

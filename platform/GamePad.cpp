// GamePad: SDL's game controllers, polled.
#include "platform/GamePad.h"

#include "platform/PlatformEvents.h"
#include "platform/PressLatch.h"

#include <SDL.h>

#include <cstring>
#include <vector>

namespace
{
// A pushed stick or a pulled trigger past this makes its pad the driving one
// (half way): a stick resting a little off centre never takes over.
constexpr int takeOverAxis = 16384;

// The joystick events SDL maps onto a pad's buttons (a D-pad may be a hat or
// an axis), and the pad's own button presses that come of them. They are
// switched on for the watch alone: each read takes them out of SDL's queue
// again.
const Uint32 pressEvents[] = {SDL_JOYAXISMOTION, SDL_JOYHATMOTION, SDL_JOYBUTTONDOWN, SDL_JOYBUTTONUP,
                              SDL_CONTROLLERBUTTONDOWN};

struct OpenPad
{
    SDL_GameController* controller;
    SDL_JoystickID id;
    DWORD buttons;                    // as the last read showed them
    int16_t axes[GAMEPAD_AXIS_COUNT]; // at the last read
    BYTE pending[GAMEPAD_BUTTON_COUNT]; // presses since the last read not shown yet, by button
};

bool opened = false;
std::vector<OpenPad> pads;
SDL_JoystickID driver = -1; // the pad used last; -1 none
DWORD unplugCount = 0;

bool axisPastHalf(int axis, int16_t value)
{
    if (axis == GAMEPAD_LEFT_TRIGGER || axis == GAMEPAD_RIGHT_TRIGGER)
        return value > takeOverAxis;
    return value > takeOverAxis || value < -takeOverAxis;
}

// Reads a pad's buttons (latched: a press let go since the last read shows
// in this one) and axes; true when something went down or past half way
// since the last read (the pad was used).
bool readPad(OpenPad& pad)
{
    DWORD buttons = 0;
    for (int b = 0; b < GAMEPAD_BUTTON_COUNT; ++b)
    {
        bool downNow = SDL_GameControllerGetButton(pad.controller, static_cast<SDL_GameControllerButton>(b)) != 0;
        BYTE shown = (pad.buttons & (1u << b)) ? 0x80 : 0;
        if (latchedState(shown, downNow, pad.pending[b]) & 0x80)
            buttons |= 1u << b;
    }
    bool used = (buttons & ~pad.buttons) != 0;
    for (int a = 0; a < GAMEPAD_AXIS_COUNT; ++a)
    {
        int16_t value = SDL_GameControllerGetAxis(pad.controller, static_cast<SDL_GameControllerAxis>(a));
        if (axisPastHalf(a, value) && !axisPastHalf(a, pad.axes[a]))
            used = true;
        pad.axes[a] = value;
    }
    pad.buttons = buttons;
    return used;
}

OpenPad* findPad(SDL_JoystickID id)
{
    for (OpenPad& pad : pads)
        if (pad.id == id)
            return &pad;
    return nullptr;
}

// Counts each button press of an open pad as SDL takes it in, so that a
// press let go before the next read still shows in it: the pad's state at
// the read has forgotten it.
void watchPresses(const SDL_Event& event, void*)
{
    if (event.type != SDL_CONTROLLERBUTTONDOWN || event.cbutton.button >= GAMEPAD_BUTTON_COUNT)
        return;
    if (OpenPad* pad = findPad(event.cbutton.which))
        notePress(pad->pending[event.cbutton.button]);
}

void letGoOfUnplugged()
{
    for (size_t i = 0; i < pads.size();)
    {
        if (SDL_GameControllerGetAttached(pads[i].controller))
        {
            ++i;
            continue;
        }
        if (pads[i].id == driver)
        {
            driver = -1;
            ++unplugCount;
        }
        SDL_GameControllerClose(pads[i].controller);
        pads.erase(pads.begin() + static_cast<long>(i));
    }
}

void openPluggedIn()
{
    int count = SDL_NumJoysticks();
    for (int i = 0; i < count; ++i)
    {
        if (!SDL_IsGameController(i))
            continue;
        SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(i);
        if (id < 0 || findPad(id) != nullptr)
            continue;
        SDL_GameController* controller = SDL_GameControllerOpen(i);
        if (controller == nullptr)
            continue;
        OpenPad pad = {};
        pad.controller = controller;
        pad.id = id;
        pads.push_back(pad);
    }
}
} // namespace

bool gamePadOpen()
{
    if (opened)
        return true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        return false;
    // Polled: the reads update the devices, so SDL need not queue an event
    // for every move of a stick. Only the events behind a button press are
    // on, for the watch.
    SDL_GameControllerEventState(SDL_IGNORE);
    SDL_JoystickEventState(SDL_IGNORE);
    for (Uint32 type : pressEvents)
        SDL_EventState(type, SDL_ENABLE);
    platformWatchEvents(watchPresses, nullptr);
    opened = true;
    driver = -1;
    unplugCount = 0;
    return true;
}

void gamePadClose()
{
    if (!opened)
        return;
    platformUnwatchEvents(watchPresses, nullptr);
    for (OpenPad& pad : pads)
        SDL_GameControllerClose(pad.controller);
    pads.clear();
    driver = -1;
    opened = false;
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void gamePadRead(GAMEPADSTATE* state)
{
    std::memset(state, 0, sizeof(*state));
    if (!opened)
        return;
    SDL_GameControllerUpdate();
    // The watch has seen them; the game's message pump has no use for them.
    SDL_FlushEvents(SDL_JOYAXISMOTION, SDL_CONTROLLERSENSORUPDATE);
    letGoOfUnplugged();
    openPluggedIn();
    for (OpenPad& pad : pads)
        if (readPad(pad))
            driver = pad.id;
    if (findPad(driver) == nullptr)
        driver = pads.empty() ? -1 : pads.front().id;
    state->unplugs = unplugCount;
    OpenPad* driving = findPad(driver);
    if (driving == nullptr)
        return;
    state->connected = TRUE;
    state->buttons = driving->buttons;
    std::memcpy(state->axes, driving->axes, sizeof(state->axes));
    state->padId = static_cast<DWORD>(driving->id);
}

void gamePadRumble(WORD lowFrequency, WORD highFrequency, DWORD milliseconds)
{
    OpenPad* driving = findPad(driver);
    if (driving != nullptr)
        SDL_GameControllerRumble(driving->controller, lowFrequency, highFrequency, milliseconds);
}

// ---------------------------------------------------------------------------
// Test hooks.

namespace
{
struct VirtualPad
{
    SDL_Joystick* joystick = nullptr; // kept open by the test to set its state
    SDL_JoystickID id = -1;
    WORD rumbleLow = 0;
    WORD rumbleHigh = 0;
};

VirtualPad virtualPads[4];

int SDLCALL recordRumble(void* user, Uint16 low, Uint16 high)
{
    VirtualPad* pad = static_cast<VirtualPad*>(user);
    pad->rumbleLow = low;
    pad->rumbleHigh = high;
    return 0;
}

VirtualPad* virtualPad(int handle)
{
    if (handle < 0 || handle >= 4 || virtualPads[handle].joystick == nullptr)
        return nullptr;
    return &virtualPads[handle];
}
} // namespace

int gamePadTestPlug()
{
    if (!gamePadOpen())
        return -1;
    int handle = 0;
    while (handle < 4 && virtualPads[handle].joystick != nullptr)
        ++handle;
    if (handle == 4)
        return -1;
    VirtualPad& pad = virtualPads[handle];
    pad = VirtualPad();
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = GAMEPAD_AXIS_COUNT;
    desc.nbuttons = GAMEPAD_BUTTON_COUNT;
    desc.button_mask = (1u << GAMEPAD_BUTTON_COUNT) - 1;
    desc.axis_mask = (1u << GAMEPAD_AXIS_COUNT) - 1;
    desc.name = "Vorlan test pad";
    desc.userdata = &pad;
    desc.Rumble = recordRumble;
    int index = SDL_JoystickAttachVirtualEx(&desc);
    if (index < 0)
        return -1;
    pad.joystick = SDL_JoystickOpen(index);
    if (pad.joystick == nullptr)
    {
        SDL_JoystickDetachVirtual(index);
        return -1;
    }
    pad.id = SDL_JoystickInstanceID(pad.joystick);
    // The triggers rest at their lowest value, as a real pad's do.
    SDL_JoystickSetVirtualAxis(pad.joystick, GAMEPAD_LEFT_TRIGGER, SDL_JOYSTICK_AXIS_MIN);
    SDL_JoystickSetVirtualAxis(pad.joystick, GAMEPAD_RIGHT_TRIGGER, SDL_JOYSTICK_AXIS_MIN);
    return handle;
}

void gamePadTestUnplug(int handle)
{
    VirtualPad* pad = virtualPad(handle);
    if (pad == nullptr)
        return;
    int count = SDL_NumJoysticks();
    for (int i = 0; i < count; ++i)
        if (SDL_JoystickGetDeviceInstanceID(i) == pad->id)
        {
            SDL_JoystickClose(pad->joystick);
            SDL_JoystickDetachVirtual(i);
            break;
        }
    *pad = VirtualPad();
}

void gamePadTestSetButton(int handle, int button, bool down)
{
    VirtualPad* pad = virtualPad(handle);
    if (pad == nullptr)
        return;
    SDL_JoystickSetVirtualButton(pad->joystick, button, down ? SDL_PRESSED : SDL_RELEASED);
    // SDL's virtual joysticks keep only their present state, where a real
    // pad's driver queues every change for SDL's next update: taken in at
    // once, a press let go before the next read reaches SDL as a real one's.
    SDL_JoystickUpdate();
}

void gamePadTestSetAxis(int handle, int axis, int16_t value)
{
    VirtualPad* pad = virtualPad(handle);
    if (pad == nullptr)
        return;
    // A trigger's whole travel is the joystick axis's whole range.
    int raw = value;
    if (axis == GAMEPAD_LEFT_TRIGGER || axis == GAMEPAD_RIGHT_TRIGGER)
        raw = value * 2 + SDL_JOYSTICK_AXIS_MIN;
    SDL_JoystickSetVirtualAxis(pad->joystick, axis, static_cast<Sint16>(raw));
}

void gamePadTestLastRumble(int handle, WORD* lowFrequency, WORD* highFrequency)
{
    VirtualPad* pad = virtualPad(handle);
    *lowFrequency = pad ? pad->rumbleLow : 0;
    *highFrequency = pad ? pad->rumbleHigh : 0;
}

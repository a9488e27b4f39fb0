/*
 * Tests the DirectInput 8 layer that the game reads its keyboard and mouse through, built over
 * SDL. They cover the table from SDL scancodes to DIK codes, the checks made by
 * DirectInput8Create, CreateDevice, SetDataFormat and SetCooperativeLevel, the acquire rules
 * around reads, and how presses arriving as SDL events between two reads show in later reads.
 * Before each test the fixture resets the layer's test state and switches on scripted devices, so
 * held keys and window focus come from dinputTestSetKeys and dinputTestSetFocus. DInputPressTest
 * adds SDL's event subsystem and two acquired devices, and turns each read into one string to
 * compare.
 */
#include "platform/DInput8.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace {

struct KeyCase
{
    SDL_Scancode scancode;
    BYTE dik;
};

// Every key the game reads, with the code it is read by. The letters are
// checked one by one: PC scan codes follow the keyboard rows, not the alphabet.
const KeyCase gameKeys[] = {
    {SDL_SCANCODE_ESCAPE, 0x01}, {SDL_SCANCODE_SPACE, 0x39},  {SDL_SCANCODE_BACKSPACE, 0x0E},
    {SDL_SCANCODE_RETURN, 0x1C}, {SDL_SCANCODE_1, 0x02},      {SDL_SCANCODE_2, 0x03},
    {SDL_SCANCODE_3, 0x04},      {SDL_SCANCODE_4, 0x05},      {SDL_SCANCODE_5, 0x06},
    {SDL_SCANCODE_6, 0x07},      {SDL_SCANCODE_7, 0x08},      {SDL_SCANCODE_8, 0x09},
    {SDL_SCANCODE_9, 0x0A},      {SDL_SCANCODE_0, 0x0B},      {SDL_SCANCODE_Q, 0x10},
    {SDL_SCANCODE_W, 0x11},      {SDL_SCANCODE_E, 0x12},      {SDL_SCANCODE_R, 0x13},
    {SDL_SCANCODE_T, 0x14},      {SDL_SCANCODE_Y, 0x15},      {SDL_SCANCODE_U, 0x16},
    {SDL_SCANCODE_I, 0x17},      {SDL_SCANCODE_O, 0x18},      {SDL_SCANCODE_P, 0x19},
    {SDL_SCANCODE_A, 0x1E},      {SDL_SCANCODE_S, 0x1F},      {SDL_SCANCODE_D, 0x20},
    {SDL_SCANCODE_F, 0x21},      {SDL_SCANCODE_G, 0x22},      {SDL_SCANCODE_H, 0x23},
    {SDL_SCANCODE_J, 0x24},      {SDL_SCANCODE_K, 0x25},      {SDL_SCANCODE_L, 0x26},
    {SDL_SCANCODE_Z, 0x2C},      {SDL_SCANCODE_X, 0x2D},      {SDL_SCANCODE_C, 0x2E},
    {SDL_SCANCODE_V, 0x2F},      {SDL_SCANCODE_B, 0x30},      {SDL_SCANCODE_N, 0x31},
    {SDL_SCANCODE_M, 0x32},
};

TEST(DInputKeys, EveryKeyTheGameReadsHasItsCode)
{
    for (const KeyCase& key : gameKeys)
        EXPECT_EQ(dikFromSdlScancode(key.scancode), key.dik) << SDL_GetScancodeName(key.scancode);
}

TEST(DInputKeys, NoTwoKeysShareACodeAndUnknownKeysHaveNone)
{
    // Maps each DIK code (a BYTE, so 0..255) to the first scancode that produced it; -1 means none
    // yet, so a second scancode landing on the same code fails and names both keys.
    int owner[256];
    for (int& o : owner)
        o = -1;
    for (int scancode = 0; scancode < SDL_NUM_SCANCODES; ++scancode)
    {
        BYTE dik = dikFromSdlScancode(scancode);
        // A code of 0 means the scancode has none, which any number of scancodes may share.
        if (dik == 0 || scancode == SDL_SCANCODE_NONUSHASH)  // the ISO key beside Return doubles as backslash
            continue;
        EXPECT_EQ(owner[dik], -1) << SDL_GetScancodeName((SDL_Scancode)owner[dik]) << " and "
                                  << SDL_GetScancodeName((SDL_Scancode)scancode);
        owner[dik] = scancode;
    }
    // Beyond the loop, two scancodes are checked directly to have no code: the unknown one and a
    // media key the game never reads.
    EXPECT_EQ(dikFromSdlScancode(SDL_SCANCODE_UNKNOWN), 0);
    EXPECT_EQ(dikFromSdlScancode(SDL_SCANCODE_AUDIOPLAY), 0);
}

class DInputTest : public ::testing::Test
{
protected:
    // The reset comes before the switch to scripted devices so that keys or focus left by an
    // earlier test do not carry over.
    void SetUp() override
    {
        dinputTestReset();
        dinputTestUseScriptedDevices(true);
    }
    // Devices are released before the DirectInput object that made them. A pointer stays null when
    // create() stopped at a failed ASSERT, so only the ones set are released, and the final reset
    // clears the layer's state for the next test.
    void TearDown() override
    {
        if (keyboard)
            keyboard->Release();
        if (mouse)
            mouse->Release();
        if (directInput)
            directInput->Release();
        dinputTestReset();
    }
    // ASSERT_EQ in a helper returns from the helper only, so the test goes on with whatever
    // pointers are still null.
    void create()
    {
        ASSERT_EQ(DirectInput8Create(nullptr, DIRECTINPUT_VERSION, IID_IDirectInput8W,
                                     reinterpret_cast<LPVOID*>(&directInput), nullptr),
                  DI_OK);
        ASSERT_EQ(directInput->CreateDevice(GUID_SysKeyboard, &keyboard, nullptr), DI_OK);
        ASSERT_EQ(directInput->CreateDevice(GUID_SysMouse, &mouse, nullptr), DI_OK);
    }

    // The tests use the window handle only as a non-null value, which the foreground levels
    // require.
    int windowStandIn = 0;
    HWND window = reinterpret_cast<HWND>(&windowStandIn);
    IDirectInput8W* directInput = nullptr;
    IDirectInputDevice8W* keyboard = nullptr;
    IDirectInputDevice8W* mouse = nullptr;
};

TEST_F(DInputTest, CreateChecksVersionInterfaceAndOuterObject)
{
    LPVOID out = nullptr;
    // Each call breaks exactly one rule: 0x0700 is older than DIRECTINPUT_VERSION, GUID_SysMouse
    // is not an interface, and a non-null outer object asks for aggregation. After all three
    // failures out is still null.
    EXPECT_EQ(DirectInput8Create(nullptr, 0x0700, IID_IDirectInput8W, &out, nullptr), DIERR_OLDDIRECTINPUTVERSION);
    EXPECT_EQ(DirectInput8Create(nullptr, DIRECTINPUT_VERSION, GUID_SysMouse, &out, nullptr), DIERR_NOINTERFACE);
    int outer = 0;
    EXPECT_EQ(DirectInput8Create(nullptr, DIRECTINPUT_VERSION, IID_IDirectInput8W, &out, &outer),
              DIERR_NOAGGREGATION);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(DirectInput8Create(nullptr, DIRECTINPUT_VERSION, IID_IDirectInput8W, nullptr, nullptr), E_POINTER);
}

TEST_F(DInputTest, UnknownDeviceIsNotRegistered)
{
    create();
    IDirectInputDevice8W* device = nullptr;
    // An interface GUID passed as a device GUID is refused, and the device pointer is left null.
    EXPECT_EQ(directInput->CreateDevice(IID_IDirectInput8W, &device, nullptr), DIERR_DEVICENOTREG);
    EXPECT_EQ(device, nullptr);
}

TEST_F(DInputTest, DeviceTakesOnlyItsOwnFormat)
{
    create();
    // A device refuses the other device's format even before it has been given its own.
    EXPECT_EQ(keyboard->SetDataFormat(&c_dfDIMouse), DIERR_INVALIDPARAM);
    EXPECT_EQ(mouse->SetDataFormat(&c_dfDIKeyboard), DIERR_INVALIDPARAM);
    EXPECT_EQ(keyboard->SetDataFormat(&c_dfDIKeyboard), DI_OK);
    EXPECT_EQ(mouse->SetDataFormat(&c_dfDIMouse), DI_OK);
}

struct LevelCase
{
    bool keyboard;
    DWORD flags;
    bool withWindow;
    HRESULT expected;
};

TEST_F(DInputTest, CooperativeLevelNeedsOneOfEachPairAndAWindowForForeground)
{
    // A level needs exactly one of EXCLUSIVE and NONEXCLUSIVE and exactly one of FOREGROUND and
    // BACKGROUND. For example, DISCL_FOREGROUND alone lacks the first pair and gets
    // DIERR_INVALIDPARAM. An exclusive background keyboard is unsupported, and a null window
    // passes only for background.
    const LevelCase cases[] = {
        {true, DISCL_NONEXCLUSIVE | DISCL_FOREGROUND, true, DI_OK},
        {false, DISCL_EXCLUSIVE | DISCL_FOREGROUND, true, DI_OK},
        {false, DISCL_NONEXCLUSIVE | DISCL_BACKGROUND, false, DI_OK},
        {true, DISCL_EXCLUSIVE | DISCL_BACKGROUND, true, DIERR_UNSUPPORTED},
        {true, DISCL_FOREGROUND, true, DIERR_INVALIDPARAM},
        {false, DISCL_EXCLUSIVE | DISCL_NONEXCLUSIVE | DISCL_FOREGROUND, true, DIERR_INVALIDPARAM},
        {false, DISCL_EXCLUSIVE | DISCL_FOREGROUND | DISCL_BACKGROUND, true, DIERR_INVALIDPARAM},
        {false, DISCL_EXCLUSIVE | DISCL_FOREGROUND, false, DIERR_INVALIDPARAM},
    };
    create();
    // All cases run on the same two devices, none of them acquired, so a level set by an earlier
    // case never blocks a later one.
    for (const LevelCase& c : cases)
    {
        IDirectInputDevice8W* device = c.keyboard ? keyboard : mouse;
        EXPECT_EQ(device->SetCooperativeLevel(c.withWindow ? window : nullptr, c.flags), c.expected)
            << (c.keyboard ? "keyboard " : "mouse ") << c.flags;
    }
}

TEST_F(DInputTest, ReadsNeedAcquireAndTheRightSize)
{
    create();
    ASSERT_EQ(mouse->SetDataFormat(&c_dfDIMouse), DI_OK);
    ASSERT_EQ(mouse->SetCooperativeLevel(window, DISCL_EXCLUSIVE | DISCL_FOREGROUND), DI_OK);
    DIMOUSESTATE state;
    // lX is filled first, so the check below shows that a failed read clears the state rather than
    // leaving old data in it.
    state.lX = 99;
    EXPECT_EQ(mouse->GetDeviceState(sizeof(state), &state), DIERR_NOTACQUIRED);
    EXPECT_EQ(state.lX, 0);
    EXPECT_EQ(mouse->Acquire(), DI_OK);
    // A second Acquire on an acquired device changes nothing and says so.
    EXPECT_EQ(mouse->Acquire(), DI_NOEFFECT);
    // 12 bytes is not sizeof(DIMOUSESTATE), which is three LONGs and four button bytes (16), so
    // the read is refused.
    EXPECT_EQ(mouse->GetDeviceState(12, &state), DIERR_INVALIDPARAM);
    EXPECT_EQ(mouse->GetDeviceState(sizeof(state), &state), DI_OK);
    // The level cannot change while the device is acquired; the test unacquires it first.
    EXPECT_EQ(mouse->SetCooperativeLevel(window, DISCL_NONEXCLUSIVE | DISCL_FOREGROUND), DIERR_ACQUIRED);
    EXPECT_EQ(mouse->Unacquire(), DI_OK);
    // Once unacquired, the exclusive mouse must no longer be engaged by the layer.
    EXPECT_FALSE(dinputTestMouseEngaged());
    EXPECT_EQ(mouse->GetDeviceState(sizeof(state), &state), DIERR_NOTACQUIRED);
}

TEST_F(DInputTest, LosingTheFocusTakesTheDeviceAway)
{
    create();
    ASSERT_EQ(keyboard->SetDataFormat(&c_dfDIKeyboard), DI_OK);
    ASSERT_EQ(keyboard->SetCooperativeLevel(window, DISCL_NONEXCLUSIVE | DISCL_FOREGROUND), DI_OK);
    ASSERT_EQ(keyboard->Acquire(), DI_OK);
    BYTE keys[256] = {};
    keys[DIK_A] = 0x80;
    dinputTestSetKeys(keys);
    BYTE read[256];
    EXPECT_EQ(keyboard->GetDeviceState(256, read), DI_OK);
    EXPECT_EQ(read[DIK_A], 0x80);
    // Losing focus unacquires the device. The first read after that reports the loss and clears
    // the buffer, and later reads report not acquired until the game calls Acquire again. The
    // scripted keys survive throughout, so A shows again afterwards.
    dinputTestSetFocus(false);
    EXPECT_EQ(keyboard->GetDeviceState(256, read), DIERR_INPUTLOST);
    EXPECT_EQ(read[DIK_A], 0);
    EXPECT_EQ(keyboard->GetDeviceState(256, read), DIERR_NOTACQUIRED);
    dinputTestSetFocus(true);
    EXPECT_EQ(keyboard->Acquire(), DI_OK);
    EXPECT_EQ(keyboard->GetDeviceState(256, read), DI_OK);
    EXPECT_EQ(read[DIK_A], 0x80);
}

// Keys and buttons pressed between two reads, as SDL's events bring them
// while the scripted state (what SDL's state shows at the read) says what is
// still held.
class DInputPressTest : public DInputTest
{
protected:
    // SDL's event subsystem comes up before the devices because push() feeds them through SDL's
    // queue. The keyboard is non-exclusive, the mouse exclusive, and both are foreground and
    // acquired.
    void SetUp() override
    {
        DInputTest::SetUp();
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
        create();
        ASSERT_EQ(keyboard->SetDataFormat(&c_dfDIKeyboard), DI_OK);
        ASSERT_EQ(keyboard->SetCooperativeLevel(window, DISCL_NONEXCLUSIVE | DISCL_FOREGROUND), DI_OK);
        ASSERT_EQ(keyboard->Acquire(), DI_OK);
        ASSERT_EQ(mouse->SetDataFormat(&c_dfDIMouse), DI_OK);
        ASSERT_EQ(mouse->SetCooperativeLevel(window, DISCL_EXCLUSIVE | DISCL_FOREGROUND), DI_OK);
        ASSERT_EQ(mouse->Acquire(), DI_OK);
    }
    void TearDown() override
    {
        // Queued events are flushed so that none reach the next test before the subsystem shuts
        // down.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
        DInputTest::TearDown();
    }

    // One read of both devices: "A", "T", "M", "N", "LEFT", "RIGHT" for what is
    // down, in that order, separated by spaces.
    std::string read()
    {
        BYTE keys[256];
        DIMOUSESTATE state;
        EXPECT_EQ(keyboard->GetDeviceState(256, keys), DI_OK);
        EXPECT_EQ(mouse->GetDeviceState(sizeof(state), &state), DI_OK);
        std::string down;
        // The names are joined by single spaces in the order of the calls below, so a read shows
        // "T M" whichever key went down first.
        auto add = [&](bool isDown, const char* name) {
            if (isDown)
                down += (down.empty() ? "" : " ") + std::string(name);
        };
        add(keys[DIK_A] & 0x80, "A");
        add(keys[DIK_T] & 0x80, "T");
        add(keys[DIK_M] & 0x80, "M");
        add(keys[DIK_N] & 0x80, "N");
        add(state.rgbButtons[0] & 0x80, "LEFT");
        add(state.rgbButtons[1] & 0x80, "RIGHT");
        return down;
    }
};

// An event between two reads: a key (SDL scancode) or a mouse button going
// down or up.
struct InputEvent
{
    bool button;
    int code;  // SDL scancode or SDL button
    bool down;
};

// The event is zeroed first, so repeat is 0 for keys and the window and timestamp fields are
// empty.
void push(const InputEvent& e)
{
    SDL_Event event = {};
    if (e.button)
    {
        event.type = e.down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.button = (Uint8)e.code;
        event.button.state = e.down ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = 1;
    }
    else
    {
        event.type = e.down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.keysym.scancode = (SDL_Scancode)e.code;
        event.key.state = e.down ? SDL_PRESSED : SDL_RELEASED;
    }
    SDL_PushEvent(&event);
}

struct PressCase
{
    const char* name;
    std::vector<InputEvent> events;      // all between the first read and the second
    std::vector<std::string> reads;      // what the reads from the second on show down
};

const InputEvent aDown = {false, SDL_SCANCODE_A, true}, aUp = {false, SDL_SCANCODE_A, false};
const InputEvent tDown = {false, SDL_SCANCODE_T, true}, tUp = {false, SDL_SCANCODE_T, false};
const InputEvent mDown = {false, SDL_SCANCODE_M, true}, mUp = {false, SDL_SCANCODE_M, false};
const InputEvent nDown = {false, SDL_SCANCODE_N, true}, nUp = {false, SDL_SCANCODE_N, false};
const InputEvent leftDown = {true, SDL_BUTTON_LEFT, true}, leftUp = {true, SDL_BUTTON_LEFT, false};
const InputEvent rightDown = {true, SDL_BUTTON_RIGHT, true}, rightUp = {true, SDL_BUTTON_RIGHT, false};

TEST_F(DInputPressTest, EveryPressBetweenTwoReadsShowsInTheNext)
{
    // Each press between two reads shows as down in exactly one read. A key pressed twice shows
    // again in a later read, with an empty read between. For example, N, N and A give "A N" (the
    // first press of each), then "", then "N" for the second N, then "".
    const PressCase cases[] = {
        {"one key tapped", {aDown, aUp}, {"A", ""}},
        {"two keys tapped", {tDown, tUp, mDown, mUp}, {"T M", ""}},
        {"two keys, the second down before the first is up", {mDown, tDown, mUp, tUp}, {"T M", ""}},
        {"left button clicked", {leftDown, leftUp}, {"LEFT", ""}},
        {"a key and both buttons", {rightDown, aDown, rightUp, leftDown, aUp, leftUp}, {"A LEFT RIGHT", ""}},
        {"one key tapped twice", {nDown, nUp, nDown, nUp}, {"N", "", "N", ""}},
        {"a button clicked twice", {leftDown, leftUp, leftDown, leftUp}, {"LEFT", "", "LEFT", ""}},
        {"a key tapped twice and another once", {nDown, nUp, aDown, nDown, nUp, aUp}, {"A N", "", "N", ""}},
    };
    for (const PressCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Every case starts and ends with a read showing nothing down, so the cases share the
        // fixture without leaking into each other.
        EXPECT_EQ(read(), "");
        for (const InputEvent& e : c.events)
            push(e);
        for (size_t i = 0; i < c.reads.size(); ++i)
            EXPECT_EQ(read(), c.reads[i]) << "read " << i + 1 << " after the events";
        EXPECT_EQ(read(), "");
    }
}

TEST_F(DInputPressTest, AHeldKeyStaysDownAndItsReleaseShowsOnce)
{
    // The scripted state says A is held, so A stays down at every read, not just the first after
    // its event.
    BYTE held[256] = {};
    held[DIK_A] = 0x80;
    push(aDown);
    dinputTestSetKeys(held);
    EXPECT_EQ(read(), "A");
    EXPECT_EQ(read(), "A");
    EXPECT_EQ(read(), "A");
    // Let go and pressed again between two reads: the release shows first.
    push(aUp);
    push(aDown);
    EXPECT_EQ(read(), "");
    EXPECT_EQ(read(), "A");
    EXPECT_EQ(read(), "A");
    BYTE none[256] = {};
    push(aUp);
    dinputTestSetKeys(none);
    EXPECT_EQ(read(), "");
    EXPECT_EQ(read(), "");
}

TEST_F(DInputPressTest, PressesWhileTheDeviceIsAwayAreNotShownLater)
{
    // Focus goes before the events arrive, so both devices report the loss. Presses queued while
    // they are away must not show once they are acquired again.
    dinputTestSetFocus(false);
    BYTE keys[256];
    DIMOUSESTATE state;
    EXPECT_EQ(keyboard->GetDeviceState(256, keys), DIERR_INPUTLOST);
    EXPECT_EQ(mouse->GetDeviceState(sizeof(state), &state), DIERR_INPUTLOST);
    push(aDown);
    push(aUp);
    push(leftDown);
    push(leftUp);
    dinputTestSetFocus(true);
    ASSERT_EQ(keyboard->Acquire(), DI_OK);
    ASSERT_EQ(mouse->Acquire(), DI_OK);
    EXPECT_EQ(read(), "");
}

TEST_F(DInputPressTest, KeyRepeatsAreNoPresses)
{
    // A key-down flagged as a repeat, with nothing held in the scripted state, counts as no press
    // at all.
    SDL_Event repeat = {};
    repeat.type = SDL_KEYDOWN;
    repeat.key.keysym.scancode = SDL_SCANCODE_A;
    repeat.key.state = SDL_PRESSED;
    repeat.key.repeat = 1;
    SDL_PushEvent(&repeat);
    EXPECT_EQ(read(), "");
}

}  // namespace

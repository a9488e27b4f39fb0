/*
 * Tests the Win32 window layer built on SDL. Windows made through a registered class are backed by
 * SDL windows on the offscreen driver, and the tests drive them with PostMessageW, with SDL events
 * pushed onto SDL's queue and with signals. They check what PeekMessageW hands out and what the
 * test window procedure records in seenMessages. The WindowTest fixture registers the class and
 * creates the window in SetUp, destroys both in TearDown, and discards pending messages each time
 * so no test inherits another's queue. Further tests cover the letterboxed picture rectangle,
 * Alt+Enter as seen through messages and DirectInput, message boxes, the cursor counter, running
 * without a display, and icons loaded from PNG files the test writes with zlib.
 */
#include "platform/DInput8.h"
#include "platform/PlatformPaths.h"
#include "platform/PlatformWindow.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include <unistd.h>

namespace {

// What the test window procedure saw, in order.
std::vector<UINT> seenMessages;
// Read by testWindowProc; TearDown clears it so the DestroyWindow there posts no WM_QUIT.
bool postQuitOnDestroy = true;

// Records every message, then on WM_DESTROY posts the quit as a game's main window would; WM_CLOSE
// is left to DefWindowProcW, which is what destroys the window in CloseLeadsToDestroyThenQuit.
LRESULT testWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    seenMessages.push_back(message);
    if (message == WM_DESTROY)
    {
        if (postQuitOnDestroy)
            PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// A window on SDL's offscreen driver, so the tests need no display.
class WindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Set before CreateWindowExW, which is where the layer brings up SDL video; software GL
        // avoids needing a GPU on the test machine.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
        platformDiscardMessages();
        seenMessages.clear();
        postQuitOnDestroy = true;
        WNDCLASSEXW wc = {};
        wc.cbSize = sizeof wc;
        wc.style = CS_CLASSDC;
        wc.lpfnWndProc = testWindowProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"VorlanTest";
        // A class name registers only once (see ClassWithLiveWindowStaysRegistered), so TearDown
        // must unregister it or the next SetUp fails here.
        ASSERT_NE(RegisterClassExW(&wc), 0);
        // The 940x700 size is what WindowRectangle reads back.
        window = CreateWindowExW(0, L"VorlanTest", L"Vorlan", WS_OVERLAPPEDWINDOW, 100, 100, 940, 700,
            GetDesktopWindow(), nullptr, GetModuleHandleW(nullptr), nullptr);
        ASSERT_NE(window, nullptr);
    }
    void TearDown() override
    {
        postQuitOnDestroy = false;
        // Destroying the window before unregistering matters: a class with a live window refuses
        // to be unregistered.
        DestroyWindow(window);
        UnregisterClassW(L"VorlanTest", GetModuleHandleW(nullptr));
        platformDiscardMessages();
    }
    // Runs the game's loop shape until WM_QUIT; returns the messages taken.
    std::vector<UINT> runLoop(int maxIdle = 100)
    {
        std::vector<UINT> taken;
        MSG msg = {};
        // Takes nothing, only fills msg as the game's loop does first; the loop below then stops
        // right after removing WM_QUIT, which is why WM_QUIT ends every taken list.
        PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);
        int idle = 0;
        // maxIdle counts empty peeks, so a test whose quit never comes ends with what was taken
        // instead of hanging.
        while (msg.message != WM_QUIT && idle < maxIdle)
        {
            if (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            {
                taken.push_back(msg.message);
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
            }
            else
                ++idle;
        }
        return taken;
    }
    HWND window = nullptr;
};

TEST_F(WindowTest, CreatedHiddenWithTitleAndCreateMessage)
{
    SDL_Window* sdl = platformSdlWindow(window);
    ASSERT_NE(sdl, nullptr);
    EXPECT_STREQ(SDL_GetWindowTitle(sdl), "Vorlan");
    EXPECT_TRUE(SDL_GetWindowFlags(sdl) & SDL_WINDOW_HIDDEN);
    EXPECT_TRUE(SDL_GetWindowFlags(sdl) & SDL_WINDOW_OPENGL);
    // Hidden at creation, the window gets no show or paint messages, only WM_CREATE.
    EXPECT_EQ(seenMessages, std::vector<UINT>{WM_CREATE});
    // The lookup finds only windows the layer created: a null handle and the desktop have no SDL
    // window.
    EXPECT_EQ(platformSdlWindow(nullptr), nullptr);
    EXPECT_EQ(platformSdlWindow(GetDesktopWindow()), nullptr);
}

TEST_F(WindowTest, CloseLeadsToDestroyThenQuit)
{
    PostMessageW(window, WM_CLOSE, 0, 0);
    std::vector<UINT> taken = runLoop();
    EXPECT_EQ(taken, (std::vector<UINT>{WM_CLOSE, WM_QUIT}));
    EXPECT_EQ(seenMessages, (std::vector<UINT>{WM_CREATE, WM_CLOSE, WM_DESTROY}));
    EXPECT_FALSE(IsWindow(window));
    // Destruction also drops the handle's SDL window, so a stale handle maps to nothing.
    EXPECT_EQ(platformSdlWindow(window), nullptr);
    EXPECT_FALSE(CloseWindow(window)) << "closing a destroyed window is harmless";
}

TEST_F(WindowTest, SdlQuitBecomesClose)
{
    SDL_Event quit = {};
    // The layer turns SDL's quit event into WM_CLOSE for the window, so the loop sees the same
    // sequence as a posted close.
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    std::vector<UINT> taken = runLoop();
    EXPECT_EQ(taken, (std::vector<UINT>{WM_CLOSE, WM_QUIT}));
    EXPECT_EQ(seenMessages.back(), WM_DESTROY);
}

TEST_F(WindowTest, TerminationSignalClosesTheWindow)
{
    // SDL turns SIGTERM into its quit event while video is up; the layer
    // itself catches the hang-up of a closed terminal (SIGHUP).
    for (int signal : {SIGTERM, SIGHUP})
    {
        // The quit arrives as messages that the loop below takes, whichever layer caught the
        // signal.
        raise(signal);
        std::vector<UINT> taken = runLoop();
        EXPECT_EQ(taken, (std::vector<UINT>{WM_CLOSE, WM_QUIT})) << "signal " << signal;
        // A fresh window for the next signal.
        TearDown();
        SetUp();
    }
}

TEST_F(WindowTest, PaintStaysDueUntilValidated)
{
    MSG msg = {};
    // Hidden, the window owes no paint yet.
    EXPECT_FALSE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
    ShowWindow(window, SW_SHOWDEFAULT);
    for (int i = 0; i < 2; ++i)
    {
        // WM_PAINT is reported again on every peek while the window is unvalidated, so removing it
        // once does not clear it.
        ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
        EXPECT_EQ(msg.message, WM_PAINT);
        EXPECT_EQ(msg.hwnd, window);
    }
    ValidateRect(window, nullptr);
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
        EXPECT_NE(msg.message, WM_PAINT) << "an expose from SDL may come, but only once";
}

TEST_F(WindowTest, PeekWithoutRemoveLeavesMessage)
{
    PostMessageW(window, WM_CLOSE, 0, 0);
    MSG msg = {};
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(msg.message, WM_CLOSE);
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_CLOSE);
    EXPECT_FALSE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
    // A failed peek must not overwrite msg, so callers can still read the last message taken.
    EXPECT_EQ(msg.message, WM_CLOSE) << "an empty queue leaves the record alone";
}

TEST_F(WindowTest, WindowRectangle)
{
    RECT rect = {};
    ASSERT_TRUE(GetWindowRect(window, &rect));
    EXPECT_EQ(rect.right - rect.left, 940);
    EXPECT_EQ(rect.bottom - rect.top, 700);
    // Once a size is set, GetWindowRect reports it at the origin instead of the window's own
    // position and size.
    platformSetReportedWindowSize(window, 1024, 768);
    ASSERT_TRUE(GetWindowRect(window, &rect));
    EXPECT_EQ(rect.left, 0);
    EXPECT_EQ(rect.top, 0);
    EXPECT_EQ(rect.right, 1024);
    EXPECT_EQ(rect.bottom, 768);
}

// The 1024x768 picture in a window's drawable: as large as fits, centred,
// black bars on the other two sides.
TEST(PictureRect, LargestCentredRectangleOfThePicturesShape)
{
    struct Case
    {
        int areaWidth, areaHeight;
        RECT expected;
    } cases[] = {
        {1024, 768, {0, 0, 1024, 768}},     // the picture's own size
        {1920, 1080, {240, 0, 1680, 1080}}, // bars left and right
        {1280, 1024, {0, 32, 1280, 992}},   // bars above and below
        {1280, 800, {107, 0, 1173, 800}},   // a handheld's screen: the height filled
        {940, 700, {3, 0, 936, 700}},       // 933 wide: the odd pixel to the right
        {800, 601, {0, 0, 800, 600}},       // 600 high: the odd row below
        {0, 768, {0, 0, 0, 0}},             // no area: nothing shows
    };
    // E.g. 1920x1080: the height limits, so the width is 1024*1080/768 = 1440 and the 480 spare
    // columns split 240 each side. At 940x700 the width is 933 and the 7 spare columns split 3
    // left, 4 right. At 800x601 the height is 600 and the spare row goes below.
    for (const Case& c : cases)
    {
        RECT r = platformPictureRect(c.areaWidth, c.areaHeight, 1024, 768);
        EXPECT_EQ(r.left, c.expected.left) << c.areaWidth << "x" << c.areaHeight;
        EXPECT_EQ(r.top, c.expected.top) << c.areaWidth << "x" << c.areaHeight;
        EXPECT_EQ(r.right, c.expected.right) << c.areaWidth << "x" << c.areaHeight;
        EXPECT_EQ(r.bottom, c.expected.bottom) << c.areaWidth << "x" << c.areaHeight;
    }
}

// Alt+Enter is the one key chord that becomes a message; its Enter stays the
// switch's until released, so the game never reads it as pressed.
TEST_F(WindowTest, AltEnterBecomesSysKeyDownAndItsEnterIsHeldFromTheGame)
{
    std::vector<MSG> taken;
    // Aims the key at the test window's SDL id and drains the queue, so taken holds exactly what
    // that one event produced.
    auto key = [&](Uint32 type, SDL_Scancode scancode, Uint16 mod, Uint8 repeat) {
        SDL_Event event = {};
        event.type = type;
        event.key.windowID = SDL_GetWindowID(platformSdlWindow(window));
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.key.repeat = repeat;
        event.key.keysym.scancode = scancode;
        event.key.keysym.mod = mod;
        SDL_PushEvent(&event);
        MSG msg = {};
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            taken.push_back(msg);
    };
    struct Case
    {
        SDL_Scancode scancode;
        Uint16 mod;
        Uint8 repeat;
        bool message;
    } cases[] = {
        {SDL_SCANCODE_RETURN, KMOD_LALT, 0, true},
        {SDL_SCANCODE_KP_ENTER, KMOD_RALT, 0, true},
        {SDL_SCANCODE_RETURN, KMOD_LALT, 1, false}, // a repeat switches nothing
        {SDL_SCANCODE_RETURN, KMOD_NONE, 0, false}, // Enter alone is the game's
        {SDL_SCANCODE_A, KMOD_LALT, 0, false},
    };
    for (const Case& c : cases)
    {
        taken.clear();
        key(SDL_KEYDOWN, c.scancode, c.mod, c.repeat);
        // Asserted so the taken[0] reads below stay in range.
        ASSERT_EQ(taken.size(), c.message ? 1u : 0u) << SDL_GetScancodeName(c.scancode);
        if (c.message)
        {
            EXPECT_EQ(taken[0].message, WM_SYSKEYDOWN);
            EXPECT_EQ(taken[0].hwnd, window);
            EXPECT_EQ(taken[0].wParam, VK_RETURN);
            // The lParam must carry the Alt-down flag, as a system key message does.
            EXPECT_NE(taken[0].lParam & KF_ALTDOWN_BIT, 0);
        }
        // Only the keys that became a message are held back from the game while down.
        EXPECT_EQ(platformKeySwallowed(c.scancode), c.message) << SDL_GetScancodeName(c.scancode);
        key(SDL_KEYUP, c.scancode, KMOD_NONE, 0);
        EXPECT_FALSE(platformKeySwallowed(c.scancode)) << "released, the key is the game's again";
    }
}

// The Enter of Alt+Enter reaches the keyboard's event watch like any key, but
// it is the window's: the game, reading the keyboard through DirectInput after
// the window took the chord, sees it up. Enter alone stays the game's press.
TEST_F(WindowTest, EnterOfAltEnterReadsUpThroughDirectInput)
{
    // Resets the DirectInput layer before this test creates its device.
    dinputTestReset();
    IDirectInput8W* directInput = nullptr;
    ASSERT_EQ(DirectInput8Create(GetModuleHandleW(nullptr), DIRECTINPUT_VERSION, IID_IDirectInput8W,
                                 reinterpret_cast<void**>(&directInput), nullptr),
              DI_OK);
    IDirectInputDevice8W* keyboard = nullptr;
    ASSERT_EQ(directInput->CreateDevice(GUID_SysKeyboard, &keyboard, nullptr), DI_OK);
    ASSERT_EQ(keyboard->SetDataFormat(&c_dfDIKeyboard), DI_OK);
    // In the background: the offscreen window never has the focus.
    ASSERT_EQ(keyboard->SetCooperativeLevel(window, DISCL_NONEXCLUSIVE | DISCL_BACKGROUND), DI_OK);
    ASSERT_EQ(keyboard->Acquire(), DI_OK);
    struct Case
    {
        SDL_Scancode scancode;
        Uint16 mod;
        BYTE dik;
        bool pressed;
    } cases[] = {
        {SDL_SCANCODE_RETURN, KMOD_LALT, DIK_RETURN, false},
        {SDL_SCANCODE_KP_ENTER, KMOD_RALT, DIK_NUMPADENTER, false},
        {SDL_SCANCODE_RETURN, KMOD_NONE, DIK_RETURN, true},
        {SDL_SCANCODE_KP_ENTER, KMOD_NONE, DIK_NUMPADENTER, true},
    };
    BYTE keys[256];
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(SDL_GetScancodeName(c.scancode)) + (c.mod ? " with Alt" : " alone"));
        ASSERT_EQ(keyboard->GetDeviceState(sizeof keys, keys), DI_OK);
        SDL_Event event = {};
        event.type = SDL_KEYDOWN;
        event.key.windowID = SDL_GetWindowID(platformSdlWindow(window));
        event.key.state = SDL_PRESSED;
        event.key.keysym.scancode = c.scancode;
        event.key.keysym.mod = c.mod;
        SDL_PushEvent(&event);
        MSG msg = {};
        // Dispatching lets the window take the chord before the device is read.
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&msg);
        ASSERT_EQ(keyboard->GetDeviceState(sizeof keys, keys), DI_OK);
        // Bit 0x80 of a key's byte is its down state in the DirectInput keyboard format: clear for
        // the Enter of Alt+Enter, set for Enter alone.
        EXPECT_EQ((keys[c.dik] & 0x80) != 0, c.pressed);
        event.type = SDL_KEYUP;
        event.key.state = SDL_RELEASED;
        // Released without Alt, as a player lets go of Enter after Alt.
        event.key.keysym.mod = KMOD_NONE;
        SDL_PushEvent(&event);
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&msg);
        ASSERT_EQ(keyboard->GetDeviceState(sizeof keys, keys), DI_OK);
        EXPECT_EQ(keys[c.dik] & 0x80, 0) << "released before the read after";
    }
    keyboard->Release();
    directInput->Release();
}

TEST_F(WindowTest, MessageBoxIsRecordedAndDoesNotBlockOffscreen)
{
    platformClearRecordedMessageBoxes();
    // Offscreen there is no one to press a button, so the box returns IDOK at once and is only
    // recorded.
    EXPECT_EQ(MessageBoxA(nullptr, "Could not create device.", "Error", MB_ICONHAND), IDOK);
    ASSERT_EQ(platformRecordedMessageBoxes().size(), 1u);
    EXPECT_EQ(platformRecordedMessageBoxes()[0].text, "Could not create device.");
    EXPECT_EQ(platformRecordedMessageBoxes()[0].caption, "Error");
    EXPECT_EQ(platformRecordedMessageBoxes()[0].type, MB_ICONHAND);
}

TEST_F(WindowTest, CursorCounter)
{
    // Counts are taken relative to the start because the counter persists across tests in the
    // process.
    int start = platformCursorDisplayCount();
    // ShowCursor returns the new count: each FALSE lowers it by one, each TRUE raises it.
    EXPECT_EQ(ShowCursor(FALSE), start - 1);
    EXPECT_EQ(ShowCursor(FALSE), start - 2);
    EXPECT_EQ(ShowCursor(TRUE), start - 1);
    // SDL shows its cursor only while the count is zero or more, as Win32 does.
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), start - 1 >= 0 ? SDL_ENABLE : SDL_DISABLE);
    // Brings the count back to its start for the next test.
    ShowCursor(TRUE);
}

TEST_F(WindowTest, ClassWithLiveWindowStaysRegistered)
{
    // Unregistering fails while a window of the class exists.
    EXPECT_FALSE(UnregisterClassW(L"VorlanTest", GetModuleHandleW(nullptr)));
    WNDCLASSEXW again = {};
    again.lpfnWndProc = testWindowProc;
    again.lpszClassName = L"VorlanTest";
    EXPECT_EQ(RegisterClassExW(&again), 0) << "a class name is registered once";
    // An unregistered class name yields no window.
    EXPECT_EQ(CreateWindowExW(0, L"NoSuchClass", L"x", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr), nullptr);
}

TEST(NoDisplay, NoWindowAndNoInvisibleFallback)
{
    // Quitting video forces the layer to choose a driver anew; with every display variable unset
    // there is none it may choose.
    if (SDL_WasInit(SDL_INIT_VIDEO))
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    WNDCLASSEXW wc = {};
    wc.lpfnWndProc = DefWindowProcW;
    wc.lpszClassName = L"VorlanHeadless";
    // The result is unchecked; only creation's outcome matters here.
    RegisterClassExW(&wc);
    // Creation fails with nullptr instead of falling back to an invisible driver.
    EXPECT_EQ(CreateWindowExW(0, L"VorlanHeadless", L"Vorlan", WS_OVERLAPPEDWINDOW, 100, 100, 940, 700, nullptr,
                  nullptr, GetModuleHandleW(nullptr), nullptr),
        nullptr);
    EXPECT_FALSE(SDL_WasInit(SDL_INIT_VIDEO)) << "no driver may be picked without a display";
    platformClearRecordedMessageBoxes();
    // Even with no display the box is recorded and never blocks.
    EXPECT_EQ(MessageBoxA(nullptr, "text", "Error", MB_ICONHAND), IDOK) << "returns at once without a display";
    EXPECT_EQ(platformRecordedMessageBoxes().size(), 1u);
    UnregisterClassW(L"VorlanHeadless", nullptr);
}

// Writes an RGBA PNG of one colour (a minimal encoder: one IDAT, filter 0).
void writePng(const std::string& path, int size, unsigned char r, unsigned char g, unsigned char b, unsigned char a)
{
    std::vector<unsigned char> raw;
    for (int y = 0; y < size; ++y)
    {
        // Each scanline starts with its filter byte, 0 here, then size RGBA pixels.
        raw.push_back(0);
        for (int x = 0; x < size; ++x)
        {
            raw.push_back(r);
            raw.push_back(g);
            raw.push_back(b);
            raw.push_back(a);
        }
    }
    // compressBound gives the worst-case size; compress shrinks packedSize to what it wrote, and
    // the buffer is cut to that.
    uLongf packedSize = compressBound(raw.size());
    std::vector<unsigned char> packed(packedSize);
    compress(packed.data(), &packedSize, raw.data(), raw.size());
    packed.resize(packedSize);
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    // PNG stores its integers big-endian, most significant byte first.
    auto u32 = [](std::vector<unsigned char>& out, uint32_t v) {
        for (int s = 24; s >= 0; s -= 8)
            out.push_back(static_cast<unsigned char>(v >> s));
    };
    auto chunk = [&](const char* type, const std::vector<unsigned char>& data) {
        std::vector<unsigned char> out;
        u32(out, static_cast<uint32_t>(data.size()));
        // The CRC covers the chunk type and data but not the length before them.
        std::vector<unsigned char> body(type, type + 4);
        body.insert(body.end(), data.begin(), data.end());
        out.insert(out.end(), body.begin(), body.end());
        u32(out, static_cast<uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size()))));
        std::fwrite(out.data(), 1, out.size(), file);
    };
    const unsigned char signature[] = {137, 80, 78, 71, 13, 10, 26, 10};
    std::fwrite(signature, 1, sizeof signature, file);
    std::vector<unsigned char> header;
    u32(header, static_cast<uint32_t>(size));
    u32(header, static_cast<uint32_t>(size));
    // Bit depth 8, colour type 6 (RGBA), then default compression, filter and no interlace.
    header.insert(header.end(), {8, 6, 0, 0, 0});
    chunk("IHDR", header);
    chunk("IDAT", packed);
    chunk("IEND", {});
    std::fclose(file);
}

TEST(Icons, ResourceOneComesFromOurPictures)
{
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    // A per-process scratch folder keeps parallel runs apart.
    std::string scratch = "/tmp/vorlan_icons_" + std::to_string(getpid());
    ASSERT_EQ(system(("mkdir -p " + scratch + "/resources/textures").c_str()), 0);
    // With no data folder set, the icons are looked up under resources/textures in the working
    // directory.
    ASSERT_EQ(chdir(scratch.c_str()), 0);

    HINSTANCE module = GetModuleHandleW(nullptr);
    // Clears loaded icons so no earlier load answers the lookups below.
    platformForgetLoadedIcons();
    EXPECT_EQ(LoadIconW(module, MAKEINTRESOURCEW(1)), nullptr) << "a missing icon is no error";

    writePng("resources/textures/icon48.png", 48, 255, 0, 0, 255);
    writePng("resources/textures/icon16.png", 16, 0, 0, 255, 128);
    // The plain load holds both pictures, large first; asking LoadImageW for 16x16 yields just the
    // 16-pixel one.
    HICON large = LoadIconW(module, MAKEINTRESOURCEW(1));
    HICON small = static_cast<HICON>(LoadImageW(module, MAKEINTRESOURCEW(1), IMAGE_ICON, 16, 16, LR_DEFAULTCOLOR));
    // Only resource 1 is backed by these pictures.
    EXPECT_EQ(LoadIconW(module, MAKEINTRESOURCEW(2)), nullptr);

    // The working directory is restored before any ASSERT can end the test inside a folder about
    // to be removed.
    ASSERT_EQ(chdir(cwd), 0);
    system(("rm -rf " + scratch).c_str());

    ASSERT_NE(large, nullptr);
    ASSERT_EQ(large->images.size(), 2u);
    EXPECT_EQ(large->images[0].width, 48);
    // The first pixel's red byte comes from the 48-pixel red picture.
    EXPECT_EQ(large->images[0].rgba[0], 255);
    EXPECT_EQ(large->images[1].width, 16);
    ASSERT_NE(small, nullptr);
    ASSERT_EQ(small->images.size(), 1u);
    EXPECT_EQ(small->images[0].width, 16);
    // Blue 255 and alpha 128 are the values written for the 16-pixel picture.
    EXPECT_EQ(small->images[0].rgba[2], 255);
    EXPECT_EQ(small->images[0].rgba[3], 128);
}

TEST(Icons, PicturesThatCannotBeReadAreNamedWithWhy)
{
    const std::string scratch = "/tmp/vorlan_icon_problems_" + std::to_string(getpid());
    ASSERT_EQ(system(("mkdir -p " + scratch + "/resources/textures").c_str()), 0);
    const std::string textures = scratch + "/resources/textures/";
    writePng(textures + "icon48.png", 48, 255, 0, 0, 255);
    std::FILE* cut = std::fopen((textures + "icon16.png").c_str(), "wb");
    ASSERT_NE(cut, nullptr);
    // Only the opening bytes of a PNG, so this file cannot be read as an image.
    std::fputs("\x89PNG\r\n", cut);
    std::fclose(cut);

    platformSetDataFolder(scratch + "/");
    platformForgetLoadedIcons();
    HICON icon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1));
    const std::size_t pictures = icon ? icon->images.size() : 0;
    std::vector<std::string> named;
    for (const PlatformFileProblem& problem : platformIconProblems())
        named.push_back(problem.path + ": " + problem.reason);
    // Restores the default folder and clears the cache before the checks, so a failure leaves no
    // state behind.
    platformSetDataFolder("./");
    platformForgetLoadedIcons();
    system(("rm -rf " + scratch).c_str());

    EXPECT_EQ(pictures, 1u) << "the picture that could be read makes the icon";
    // A missing file is named with the system's error text, a broken one with the layer's own
    // reason; icon48.png read fine and is not listed.
    EXPECT_EQ(named, (std::vector<std::string>{textures + "icon32.png: No such file or directory",
                                               textures + "icon16.png: not a readable PNG image"}));
}

}  // namespace

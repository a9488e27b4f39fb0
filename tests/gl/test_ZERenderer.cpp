// The renderer on our GL device: device creation with every check and its
// exact message, log lines and message box; the frame read back; the frame
// counter on a scripted clock; a scripted device loss and the reset that
// releases and reloads the cache's textures and models.
#include "engine/cache/ZEResourceCache.h"
#include "engine/gui/ZEScreen.h"
#include "engine/render/ZECamera.h"
#include "engine/render/ZERenderer.h"
#include "platform/D3D9Test.h"
#include "platform/MMSystem.h"
#include "platform/PlatformFrameMarks.h"
#include "platform/PlatformWindow.h"
#include "platform/Win32.h"
#include "support/ScratchDirectory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace
{
// Hands every message to the default handling, so the window only gives the device something to be
// created on.
LRESULT rendererTestWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcW(window, message, wParam, lParam);
}

// A screen that records what the renderer asks of it; in pass 2 it clears a
// rectangle of the frame, standing in for its drawing.
class RecordingScreen : public ZEScreen
{
public:
    // The recording screen gets the renderer and nullptr for the base's second argument, and has
    // showPointer turned off.
    explicit RecordingScreen(ZERenderer* renderer) : ZEScreen(renderer, nullptr) { showPointer = false; }
    void render(int pass) override
    {
        // Records the pass number, so a test can check which passes ran and in what order, for
        // example "render 2" before "render 3".
        calls.push_back("render " + std::to_string(pass));
        if (pass == 2)
        {
            // A D3DRECT runs from (x1, y1) to (x2, y2), so this box covers columns 100 to 199 and
            // rows 50 to 79. The tests sample (150, 60) inside it.
            D3DRECT box = {100, 50, 200, 80};
            // Clears only the box, and only the colour target. Read back, the pixel's first two
            // bytes are 0xFF and 0xCC, which is what the frame checks look for.
            renderer->device->Clear(1, &box, D3DCLEAR_TARGET, 0xFFFFCC00, 1.0f, 0);
        }
    }
    // The loss and restore notices go into the same list as the render calls, so their order
    // relative to the passes can be checked.
    void onDeviceLost() override { calls.push_back("lost"); }
    void onDeviceRestored() override { calls.push_back("restored"); }
    std::vector<std::string> calls;
};

class RendererTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The last argument 0 leaves a video driver that the environment already chose in place.
        // Only when none is set does the offscreen driver apply.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        // The display settings are fixed before the window and the renderer exist, so everything
        // they query sees the known modes.
        useKnownDisplay();
        // Clears the recorded message boxes and the time record left by earlier tests, so each
        // test sees only its own.
        platformClearRecordedMessageBoxes();
        platformClearTimeRecord();
        WNDCLASSEXW wc = {};
        wc.cbSize = sizeof wc;
        wc.style = CS_CLASSDC;
        wc.lpfnWndProc = rendererTestWindowProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"VorlanRendererTest";
        // TearDown unregisters this class, so each test registers it afresh under the same name.
        RegisterClassExW(&wc);
        // The window starts at 940 x 700. Any 1024 x 768 read back from it later therefore comes
        // from the renderer, not from this call.
        window = CreateWindowExW(0, L"VorlanRendererTest", L"Vorlan", WS_OVERLAPPEDWINDOW, 100, 100, 940, 700,
                                 GetDesktopWindow(), nullptr, GetModuleHandleW(nullptr), nullptr);
        ASSERT_NE(window, nullptr);
        // The renderer starts without a device. Each test calls createDevice itself, some after
        // changing the settings.
        renderer = new ZERenderer();
    }
    void TearDown() override
    {
        // The renderer is deleted while the window it was created on still exists, and before the
        // window is destroyed.
        delete renderer;
        DestroyWindow(window);
        UnregisterClassW(L"VorlanRendererTest", GetModuleHandleW(nullptr));
        platformDiscardMessages();
        // Restores the real clock and the default device settings, so a scripted clock or an
        // injected failure does not reach the next test.
        platformSetClock(nullptr);
        d3d9ResetTestSettings();
    }

    // No multisampling, so read-back pixels are exact, and a display whose
    // modes are known, so the messages are too.
    static void useKnownDisplay()
    {
        // Resets the settings first, so nothing a failure case injected survives. multisample4 = 0
        // then offers no multisampling.
        d3d9ResetTestSettings();
        d3d9TestSettings().multisample4 = 0;
        d3d9TestSettings().overrideModes = true;
        // The list includes 1024 x 768, the resolution the renderer asks for. The current mode is
        // what the messages print, as in currentMode below.
        d3d9TestSettings().modes = {{640, 480, 60, D3DFMT_X8R8G8B8}, {1024, 768, 60, D3DFMT_X8R8G8B8}};
        d3d9TestSettings().currentMode = {1024, 768, 60, D3DFMT_X8R8G8B8};
    }

    // Returns the texts of the recorded boxes in order. Every box must carry the caption "Error"
    // and the hand icon.
    std::vector<std::string> messageBoxes()
    {
        std::vector<std::string> texts;
        for (const PlatformMessageBox& box : platformRecordedMessageBoxes())
        {
            EXPECT_EQ(box.caption, "Error");
            EXPECT_EQ(box.type, MB_ICONHAND);
            texts.push_back(box.text);
        }
        return texts;
    }

    // Startup errors are logged here, and errorLog returns the log's whole text.
    ScratchDirectory scratch; // the error log goes here
    HWND window = nullptr;
    ZERenderer* renderer = nullptr;
};

// The suffix that the display-format and depth-format messages end with. It prints the current
// mode set in useKnownDisplay.
const char* const currentMode = " Current display mode: width: 1024 height: 768 format: 22 refreshRate: 60";
} // namespace

TEST_F(RendererTest, EachFailedCheckIsShownLoggedAndEndsStartUp)
{
    struct Case
    {
        const char* name;
        // Each case changes the settings so that exactly one of the renderer's start-up checks
        // fails.
        void (*inject)(D3D9TestSettings&);
        std::string message;
    } cases[] = {
        {"no runtime", [](D3D9TestSettings& s) { s.noRuntime = true; },
         "You need a display and an OpenGL 3.3 driver to run this game. (Please start it on an X11 or Wayland "
         "desktop whose graphics driver offers OpenGL 3.3 or later; Mesa's drivers do, and they are free!)"},
        {"pixel shader 1.4",
         [](D3D9TestSettings& s) {
             // Without overrideShaderVersions the versions set below would not be reported, and
             // the 2.0 and 1.4 would not appear in the message.
             s.overrideShaderVersions = true;
             s.vertexShaderMajor = 2;
             s.vertexShaderMinor = 0;
             s.pixelShaderMajor = 1;
             s.pixelShaderMinor = 4;
         },
         "Sorry, but a video card with at least shader model 2.0 is needed to play Vorlan. Detected vertex shader "
         "version is 2.0 detected pixel shader version is 1.4"},
        {"display format", [](D3D9TestSettings& s) { s.checkDeviceTypeResult = D3DERR_NOTAVAILABLE; },
         std::string("Display format D3DFMT_X8R8G8B8 is not available on this video device. "
                     "(HRESULT=D3DERR_NOTAVAILABLE)") +
             currentMode},
        {"depth format", [](D3D9TestSettings& s) { s.checkDeviceFormatResult = E_FAIL; },
         std::string("Depth format D3DFMT_D16 cannot be used with display format D3DFMT_X8R8G8B8 on this video "
                     "device. (HRESULT=-2147467259)") +
             currentMode},
        {"device", [](D3D9TestSettings& s) { s.createDeviceResult = D3DERR_OUTOFVIDEOMEMORY; },
         "Colud not create Direct3D device. (HRESULT=D3DERR_OUTOFVIDEOMEMORY)"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A fresh scratch directory for each case, so its log must hold exactly one "error: " line
        // with that case's message.
        ScratchDirectory log;
        platformClearRecordedMessageBoxes();
        ZERenderer* fresh = new ZERenderer();
        // The failure is injected after the renderer is built but before createDevice, which is
        // where the checks run.
        c.inject(d3d9TestSettings());
        EXPECT_FALSE(fresh->createDevice(window));
        EXPECT_EQ(fresh->device, nullptr);
        // Exactly one box per failure, with the same text that is logged.
        EXPECT_EQ(messageBoxes(), std::vector<std::string>{c.message});
        EXPECT_EQ(log.errorLog(), "error: " + c.message + "\n");
        delete fresh; // the teardown copes with what a failed start-up left
        // Puts back the known display and clears the injected failure, so the next case fails only
        // by its own check.
        useKnownDisplay();
    }
}

TEST_F(RendererTest, MissingModeLogsTheAvailableModesAfterTheBox)
{
    // Neither listed mode is 1024 x 768. The current mode becomes 1280 x 1024 at 75, which the
    // message reports in place of the usual suffix.
    d3d9TestSettings().modes = {{800, 600, 60, D3DFMT_X8R8G8B8}, {1280, 1024, 75, D3DFMT_X8R8G8B8}};
    d3d9TestSettings().currentMode = {1280, 1024, 75, D3DFMT_X8R8G8B8};
    EXPECT_FALSE(renderer->createDevice(window));
    const std::string message = "Resolution 1024x768 is not available with the display format D3DFMT_X8R8G8B8 on "
                                "this video device. Current display mode: width: 1280 height: 1024 format: 22 "
                                "refreshRate: 75";
    EXPECT_EQ(messageBoxes(), std::vector<std::string>{message});
    // After the message, the log lists each available mode on its own line under a header line.
    // The box shows only the message.
    EXPECT_EQ(scratch.errorLog(), "error: " + message +
                                      "\n"
                                      "error: Available resolutions in D3DFMT_X8R8G8B8:\n"
                                      "error: width: 800 height: 600 format: 22 refreshRate: 60\n"
                                      "error: width: 1280 height: 1024 format: 22 refreshRate: 75\n");
}

TEST_F(RendererTest, ShaderModelThreeNeedsBothShaderVersions)
{
    struct Case
    {
        int vertexMajor, pixelMajor;
        bool shaderModel3;
    } cases[] = {{3, 2, false}, {2, 3, false}, {2, 2, false}, {3, 3, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.vertexMajor << "/" << c.pixelMajor);
        // Each device creation must hide the system cursor once, so the display count drops by one
        // from its value before creation.
        int cursorBefore = platformCursorDisplayCount();
        ZERenderer* fresh = new ZERenderer();
        // Only the majors are set. Every case sets both, so no value carries over from the
        // previous case.
        d3d9TestSettings().overrideShaderVersions = true;
        d3d9TestSettings().vertexShaderMajor = c.vertexMajor;
        d3d9TestSettings().pixelShaderMajor = c.pixelMajor;
        ASSERT_TRUE(fresh->createDevice(window));
        EXPECT_EQ(fresh->shaderModel3, c.shaderModel3);
        DWORD zEnable = 0;
        // Depth testing must be on right after creation.
        fresh->device->GetRenderState(D3DRS_ZENABLE, &zEnable);
        EXPECT_EQ(zEnable, (DWORD)TRUE);
        EXPECT_EQ(platformCursorDisplayCount(), cursorBefore - 1) << "the system cursor is hidden";
        delete fresh;
    }
    // No combination here is a failure: no box and an empty log.
    EXPECT_TRUE(messageBoxes().empty());
    EXPECT_EQ(scratch.errorLog(), "");
}

TEST_F(RendererTest, PresentParametersAskForFourSamplesOnlyWhenOffered)
{
    ASSERT_TRUE(renderer->createDevice(window));
    D3DPRESENT_PARAMETERS parameters;
    // fillPresentParameters reads multisample4 on each call, so the same renderer gives 4 samples
    // when offered (1) and none when not (0).
    for (int offered : {1, 0})
    {
        d3d9TestSettings().multisample4 = offered;
        renderer->fillPresentParameters(&parameters);
        EXPECT_EQ(parameters.MultiSampleType, offered ? D3DMULTISAMPLE_4_SAMPLES : D3DMULTISAMPLE_NONE);
    }
    // These checks read the parameters from the last call, with offered 0. They show the 1024 x
    // 768 current mode, full screen, a 16-bit depth buffer and immediate presentation.
    EXPECT_EQ(parameters.BackBufferWidth, 1024u);
    EXPECT_EQ(parameters.BackBufferHeight, 768u);
    EXPECT_EQ(parameters.BackBufferFormat, D3DFMT_X8R8G8B8);
    EXPECT_FALSE(parameters.Windowed);
    EXPECT_TRUE(parameters.EnableAutoDepthStencil);
    EXPECT_EQ(parameters.AutoDepthStencilFormat, D3DFMT_D16);
    EXPECT_EQ(parameters.PresentationInterval, D3DPRESENT_INTERVAL_IMMEDIATE);
    EXPECT_EQ(scratch.errorLog(), "") << "no multisampling is no failure";
}

// On a software rasteriser the runtime offers no multisampling: the game's
// device is made without it, and that is no failure.
TEST_F(RendererTest, SoftwareRasteriserGetsADeviceWithoutMultisampling)
{
    d3d9TestSettings().multisample4 = -1; // as the adapter reports
    // A renderer string as reported by a software rasteriser.
    d3d9TestSettings().glRenderer = "llvmpipe (LLVM 15.0.6, 256 bits)";
    ASSERT_TRUE(renderer->createDevice(window));
    IDirect3DSurface9* backBuffer = nullptr;
    // The back buffer's description tells whether the device was really made without
    // multisampling. The reference is released once it has been read.
    ASSERT_EQ(renderer->device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &backBuffer), D3D_OK);
    D3DSURFACE_DESC desc = {};
    backBuffer->GetDesc(&desc);
    backBuffer->Release();
    EXPECT_EQ(desc.MultiSampleType, D3DMULTISAMPLE_NONE);
    EXPECT_TRUE(messageBoxes().empty());
    EXPECT_EQ(scratch.errorLog(), "");
}

// Known results are named. Any other result is printed as a signed decimal, for example E_FAIL as
// -2147467259 and S_FALSE as 1. The leading space lets the text follow a sentence.
TEST_F(RendererTest, HresultTextNamesTheKnownResults)
{
    struct Case
    {
        HRESULT result;
        const char* text;
    } cases[] = {{D3D_OK, " (HRESULT=D3D_OK)"},
                 {D3DERR_INVALIDCALL, " (HRESULT=D3DERR_INVALIDCALL)"},
                 {D3DERR_NOTAVAILABLE, " (HRESULT=D3DERR_NOTAVAILABLE)"},
                 {D3DERR_OUTOFVIDEOMEMORY, " (HRESULT=D3DERR_OUTOFVIDEOMEMORY)"},
                 {D3DERR_DEVICELOST, " (HRESULT=D3DERR_DEVICELOST)"},
                 {D3DERR_DEVICENOTRESET, " (HRESULT=-2005530519)"},
                 {E_FAIL, " (HRESULT=-2147467259)"},
                 {S_FALSE, " (HRESULT=1)"}};
    for (const Case& c : cases)
        EXPECT_EQ(hresultText(c.result), c.text);
}

TEST_F(RendererTest, FrameIsBlackUnderTheScreensPassesAndAFailedBeginSceneStillPresents)
{
    ASSERT_TRUE(renderer->createDevice(window));
    std::vector<uint8_t> pixels;
    UINT width = 0, height = 0;
    // The read-back frame has four bytes per pixel, row after row, in red, green, blue order. The
    // lambda rebuilds an opaque colour from the first three bytes.
    auto pixel = [&](UINT x, UINT y) {
        const uint8_t* p = pixels.data() + ((size_t)y * width + x) * 4;
        return D3DCOLOR_ARGB(0xff, p[0], p[1], p[2]);
    };
    // Something left in the back buffer from before: the frame clears it,
    // then the screen draws its two passes over the black.
    RecordingScreen screen(renderer);
    renderer->currentScreen = &screen;
    // A green fill left from before. The frame's own clear must replace it with black.
    renderer->device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF00FF00, 1.0f, 0);
    renderer->render();
    EXPECT_EQ(screen.calls, (std::vector<std::string>{"render 2", "render 3"}));
    ASSERT_TRUE(d3d9ReadPresentedFrame(renderer->device, pixels, &width, &height));
    // The corners are black. The box is at (150, 60) and not at row 707, which shows the read-back
    // rows are not upside down.
    EXPECT_EQ(pixel(0, 0), 0xFF000000u);
    EXPECT_EQ(pixel(1023, 767), 0xFF000000u);
    EXPECT_EQ(pixel(150, 60), 0xFFFFCC00u);
    EXPECT_EQ(pixel(150, 767 - 60), 0xFF000000u);
    screen.calls.clear();

    // A failing BeginScene draws nothing, not even the clear, but presents.
    d3d9TestSettings().beginSceneResult = E_FAIL;
    // A blue fill that only a frame without its clear would leave visible. With BeginScene
    // failing, the presented frame is blue.
    renderer->device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF0000FF, 1.0f, 0);
    renderer->render();
    ASSERT_TRUE(d3d9ReadPresentedFrame(renderer->device, pixels, &width, &height));
    EXPECT_EQ(pixel(512, 384), 0xFF0000FFu);
    // A failed BeginScene skips both screen passes and is not taken as a device loss.
    EXPECT_TRUE(screen.calls.empty());
    EXPECT_FALSE(renderer->deviceLost);
    // The screen is a local, so it is detached before it goes out of scope.
    renderer->currentScreen = nullptr;
}

// The benchmarks' breakdown of a frame: one mark after each part that ran,
// in the frame's order, the resolve inside the presentation; a frame whose
// BeginScene fails marks only its presentation. Without a hook nothing is
// called.
TEST_F(RendererTest, FrameMarksNameEachPartThatRanInOrder)
{
    ASSERT_TRUE(renderer->createDevice(window));
    std::vector<std::string> marks;
    // The hook receives the user pointer given at registration and casts it back to the list.
    auto note = [](void* user, const char* part) { static_cast<std::vector<std::string>*>(user)->push_back(part); };
    platformSetFrameMarkHook(note, &marks);
    RecordingScreen screen(renderer);
    renderer->currentScreen = &screen;
    renderer->render();
    EXPECT_EQ(marks, (std::vector<std::string>{"scene_pass", "sprite_pass_2", "sprite_pass_3", "resolve", "present"}));
    marks.clear();
    d3d9TestSettings().beginSceneResult = E_FAIL;
    renderer->render();
    EXPECT_EQ(marks, (std::vector<std::string>{"resolve", "present"}));
    // Success is restored before the hook is removed. The last frame would mark every part if the
    // hook were still called.
    d3d9TestSettings().beginSceneResult = D3D_OK;
    marks.clear();
    platformSetFrameMarkHook(nullptr, nullptr);
    renderer->render();
    EXPECT_TRUE(marks.empty());
    renderer->currentScreen = nullptr;
}

TEST_F(RendererTest, FrameCounterShowsTheLastCompletedSecond)
{
    ASSERT_TRUE(renderer->createDevice(window));
    // These counters are static and shared by every renderer, so they are reset to start from a
    // known second.
    ZERenderer::fpsSecondStart = 0;
    ZERenderer::fpsLastCount = 0;
    ZERenderer::fpsRunningCount = 0;
    DWORD now = 5000;
    // The clock reads now by reference, so setting now before each render moves the time the frame
    // sees.
    platformSetClock([&] { return now; });
    struct Step
    {
        DWORD time;
        int fps;
    } steps[] = {
        {5000, 0},                                                  // the first frame closes a second at once
        {5100, 0}, {5200, 0}, {5999, 0},                            // four frames in this second
        {6000, 4}, {6500, 4}, {6999, 4},                            // three in the next
        {8000, 3},                                                  // a long stall
        {4294967295u, 1},                                           // the counter about to wrap
        {500, 1}, {1000, 2},                                        // wrapped: still differences mod 2^32
    };
    // Trace: the frame at 5000 closes a second at once with 0 counted. Frames at 5000, 5100, 5200
    // and 5999 make 4, shown at 6000. Then 6000, 6500 and 6999 make 3, shown at 8000. At 500, 500
    // - 4294967295 wraps to 501, which is under 1000. At 1000 it is 1001, so 2 is shown.
    for (const Step& step : steps)
    {
        now = step.time;
        renderer->render();
        EXPECT_EQ(renderer->fps, step.fps) << "at " << step.time;
    }
}

TEST_F(RendererTest, LostDeviceWaitsThenResetsAndReloadsTheCache)
{
    ASSERT_TRUE(renderer->createDevice(window));
    // The resources come from the source directory given in the environment, or else from the
    // current directory.
    std::string source = std::getenv("VORLAN_SOURCE_DIR") ? std::getenv("VORLAN_SOURCE_DIR") : ".";
    ZEResourceCache cache(widen(source + "/resources/"), renderer->device, nullptr);
    renderer->resources = &cache;
    // init runs after resources is set, because the pointer texture it loads is checked through
    // the cache below.
    ASSERT_TRUE(renderer->init(window));
    ZETextureHandle* pointer = renderer->pointerTexture;
    ASSERT_NE(pointer, nullptr);
    ASSERT_NE(pointer->texture, nullptr);
    ZEModel* ball = cache.getModel(L"ball.zemt");
    ASSERT_NE(ball, nullptr);
    ASSERT_FALSE(ball->empty());
    // The cache holds objects in the default pool, so a reset has to release them first.
    EXPECT_GT(d3d9DefaultPoolObjects(renderer->device), 0) << "the ball's buffers live in the default pool";

    RecordingScreen screen(renderer);
    renderer->currentScreen = &screen;
    DWORD now = 10000;
    platformSetClock([&] { return now; });
    // With 2 here, the frame below finds the loss, the next two frames stay lost and the third
    // resets.
    d3d9ScriptDeviceLoss(renderer->device, 2);
    renderer->render();
    EXPECT_TRUE(renderer->deviceLost);
    // The frame that finds the loss has already drawn both passes. The screen hears of the loss
    // after them.
    EXPECT_EQ(screen.calls, (std::vector<std::string>{"render 2", "render 3", "lost"}));
    screen.calls.clear();

    renderer->render(); // lost
    renderer->render(); // lost
    EXPECT_TRUE(renderer->deviceLost);
    EXPECT_TRUE(screen.calls.empty()) << "nothing is drawn while the device is lost";
    // Each lost frame sleeps 1 instead of drawing.
    EXPECT_EQ(platformTimeRecord().sleeps, (std::vector<DWORD>{1, 1}));
    int cursorBefore = platformCursorDisplayCount();

    renderer->render(); // not reset: the reset runs within this frame
    EXPECT_FALSE(renderer->deviceLost);
    EXPECT_EQ(screen.calls, std::vector<std::string>{"restored"});
    // A reset that left default-pool objects behind would not come back D3D_OK.
    EXPECT_EQ(renderer->device->TestCooperativeLevel(), D3D_OK) << "the reset found nothing left in the default pool";
    // The reset hides the cursor again, as device creation does.
    EXPECT_EQ(platformCursorDisplayCount(), cursorBefore - 1);
    DWORD zEnable = 0;
    renderer->device->GetRenderState(D3DRS_ZENABLE, &zEnable);
    EXPECT_EQ(zEnable, (DWORD)TRUE);
    // The reset reloads into the existing handle and model, so pointers held before the loss stay
    // valid.
    EXPECT_EQ(renderer->pointerTexture, pointer) << "the same handle";
    EXPECT_NE(pointer->texture, nullptr) << "holding the reloaded texture";
    EXPECT_EQ(cache.getModel(L"ball.zemt"), ball);
    EXPECT_FALSE(ball->empty());
    screen.calls.clear();
    renderer->render();
    EXPECT_FALSE(renderer->deviceLost);
    EXPECT_EQ(screen.calls, (std::vector<std::string>{"render 2", "render 3"}));
    // The screen and the cache are detached and the cache's resources released while the device
    // still exists. Both the screen and the cache are locals.
    renderer->currentScreen = nullptr;
    renderer->resources = nullptr;
    cache.releaseAll();
}

// Alt+Enter's switch between the whole screen and a window goes through the
// lost device's steps: the screen hears of the loss and of the restoration,
// the cache comes back into the same handles, and the window takes the other
// mode while the game still sees a 1024 x 768 window for its projection.
TEST_F(RendererTest, DisplaySwitchResetsTheDeviceIntoTheOtherModeThroughTheLossPath)
{
    ASSERT_TRUE(renderer->createDevice(window));
    std::string source = std::getenv("VORLAN_SOURCE_DIR") ? std::getenv("VORLAN_SOURCE_DIR") : ".";
    ZEResourceCache cache(widen(source + "/resources/"), renderer->device, nullptr);
    renderer->resources = &cache;
    ASSERT_TRUE(renderer->init(window));
    ZETextureHandle* pointer = renderer->pointerTexture;
    ZEModel* ball = cache.getModel(L"ball.zemt");
    ASSERT_NE(ball, nullptr);
    RecordingScreen screen(renderer);
    renderer->currentScreen = &screen;
    SDL_Window* sdl = platformSdlWindow(window);

    struct Case
    {
        bool windowed;
        BOOL presentWindowed;
        bool fullScreenWindow;
    } cases[] = {{true, TRUE, false}, {false, FALSE, true}, {true, TRUE, false}};
    for (const Case& c : cases)
    {
        screen.calls.clear();
        // The switch only flips windowed. The reset waits for the next render, which reports the
        // loss and the restoration and draws nothing.
        renderer->switchDisplayMode();
        EXPECT_EQ(renderer->windowed, c.windowed);
        renderer->render();
        EXPECT_EQ(screen.calls, (std::vector<std::string>{"lost", "restored"})) << "the switch's frame draws nothing";
        EXPECT_FALSE(renderer->deviceLost);
        EXPECT_FALSE(renderer->displaySwitchPending);
        EXPECT_EQ(renderer->device->TestCooperativeLevel(), D3D_OK);
        D3DPRESENT_PARAMETERS parameters;
        renderer->fillPresentParameters(&parameters);
        EXPECT_EQ(parameters.Windowed, c.presentWindowed);
        // The SDL window's full-screen flag has to follow the presentation parameters.
        EXPECT_EQ((SDL_GetWindowFlags(sdl) & SDL_WINDOW_FULLSCREEN) != 0, c.fullScreenWindow);
        RECT rect = {};
        ASSERT_TRUE(GetWindowRect(window, &rect));
        // In both modes the window measures 1024 x 768.
        EXPECT_EQ(rect.right - rect.left, 1024);
        EXPECT_EQ(rect.bottom - rect.top, 768);
        EXPECT_EQ(renderer->pointerTexture, pointer);
        EXPECT_NE(pointer->texture, nullptr) << "the texture came back";
        EXPECT_FALSE(ball->empty()) << "the model came back";

        screen.calls.clear();
        renderer->render();
        EXPECT_EQ(screen.calls, (std::vector<std::string>{"render 2", "render 3"}));
        std::vector<uint8_t> pixels;
        UINT width = 0, height = 0;
        ASSERT_TRUE(d3d9ReadPresentedFrame(renderer->device, pixels, &width, &height));
        EXPECT_EQ(width, 1024u);
        EXPECT_EQ(height, 768u);
        // Pixel (150, 60) lies inside RecordingScreen's box. Bytes 0 and 1 are red and green, as
        // in the pixel lambda above.
        const uint8_t* box = pixels.data() + ((size_t)60 * width + 150) * 4;
        EXPECT_EQ(box[0], 0xFF) << "the screen's drawing is in the frame again";
        EXPECT_EQ(box[1], 0xCC);
    }
    renderer->currentScreen = nullptr;
    renderer->resources = nullptr;
    cache.releaseAll();
}

TEST(Camera, ViewMatrixMovesThenTurns)
{
    ZECamera camera;
    D3DXQuaternionRotationYawPitchRoll(&camera.orientation, 0.3f, 1.28f, 0);
    camera.position = D3DXVECTOR3(0, 114, -32);
    // viewMatrix stores the matrix in the camera and returns its address.
    D3DXMATRIX* view = camera.viewMatrix();
    EXPECT_EQ(view, &camera.view);
    D3DXVECTOR3 inView;
    D3DXVec3TransformCoord(&inView, &camera.position, view);
    // The camera's own position must map to the view's origin.
    EXPECT_NEAR(D3DXVec3Length(&inView), 0, 1e-4f);
    // The camera's own axes, turned by its orientation, come out as the view's axes.
    D3DXMATRIX turn;
    D3DXMatrixRotationQuaternion(&turn, &camera.orientation);
    D3DXVECTOR3 forward, ahead;
    D3DXVECTOR3 z(0, 0, 1);
    // TransformNormal ignores translation, so forward is just the z axis turned by the
    // orientation. A point 50 along it must land at (0, 0, 50) in view space.
    D3DXVec3TransformNormal(&forward, &z, &turn);
    ahead = camera.position + forward * 50;
    D3DXVec3TransformCoord(&inView, &ahead, view);
    EXPECT_NEAR(inView.x, 0, 1e-3f);
    EXPECT_NEAR(inView.y, 0, 1e-3f);
    EXPECT_NEAR(inView.z, 50, 1e-3f);
}

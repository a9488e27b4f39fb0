#include "game/app/FoosballGame.h"

#include "engine/gui/ZEScreen.h"
#include "game/match/MatchScreen.h"
#include "game/screens/BestAchievementsScreen.h"
#include "game/screens/CreatorsScreen.h"
#include "game/screens/DeleteProfileScreen.h"
#include "game/screens/HelpScreen.h"
#include "game/screens/InitScreen.h"
#include "game/screens/NewProfileScreen.h"
#include "game/screens/PlayerScreen.h"
#include "game/screens/ProfilesScreen.h"
#include "game/screens/SettingsScreen.h"
#include "game/screens/WinnerScreen.h"
#include "game/widgets/GuiSounds.h"
#include "game/widgets/VLFontBig.h"
#include "game/widgets/VLFontSmall.h"
#include "game/widgets/VLSkin.h"
#include "platform/D3DX9Texture.h"
#include "platform/MMSystem.h"
#include "platform/PlatformFrameMarks.h"
#include "table/ai/Opponent.h"

#include "engine/util/ZEError.h"
#include "engine/util/ZEString.h"

#include <cstdlib>
#include <ctime>
#include <string>

FoosballGame* theGame = nullptr;

namespace
{
template <class Screen>
void releaseScreen(Screen*& screen)
{
    delete screen;
    screen = nullptr;
}

// The GUI sheet and the two fonts' pictures: without any of them no menu
// can be drawn. Each that did not load has its line in the log already.
// Seconds on the performance counter.
double clockSeconds()
{
    LARGE_INTEGER count, frequency;
    QueryPerformanceCounter(&count);
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(count.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// The display's refresh rate in Hz as the adapter reports it; 0 when it does
// not say.
double displayRefreshRate(IDirect3D9* direct3d)
{
    D3DDISPLAYMODE mode = {};
    if (!direct3d || FAILED(direct3d->GetAdapterDisplayMode(D3DADAPTER_DEFAULT, &mode)))
        return 0.0;
    return mode.RefreshRate;
}

bool menuTexturesLoaded(ZEResourceCache* resources)
{
    bool loaded = true;
    for (const wchar_t* name : {L"gui.png", L"vlfontsmall.png", L"vlfontbig.png"})
        if (resources->getTexture(name)->texture == nullptr)
            loaded = false;
    return loaded;
}
}

void (*FoosballGame::rosterHook)(std::vector<Opponent*>& roster) = nullptr;

FoosballGame::FoosballGame(const CommandLine& commandLine, const GameFolders& folders)
    : commandLine(commandLine), folders(folders)
{
    gameState.filePath = folders.stateFile();
    // The computer opponents' random draws differ from run to run.
    uint64_t randomSeed = static_cast<uint64_t>(std::time(nullptr));
    musicVoice = nullptr;
    skin = nullptr;
    guiSounds = nullptr;
    smallFont = nullptr;
    bigFont = nullptr;
    resources = nullptr;
    renderer = new ZERenderer();
    soundSystem = new ZESoundSystem();
    input = new ZEInput();
    cursorX = screenWidth / 2.0f;
    cursorY = screenHeight / 2.0f;
    lastFrameTime = 0;
    createOpponents(opponents);
    seedOpponents(opponents, randomSeed);
    if (rosterHook)
        rosterHook(opponents);
}

FoosballGame::~FoosballGame()
{
    // Given back even when no match asked for the 1 ms period: it is harmless.
    timeEndPeriod(1);
    // The screens and the menus' pieces first: the match screen's table and
    // the skin use textures, models and the shadow map, which need the device.
    releaseScreens();
    delete guiSounds;
    guiSounds = nullptr;
    delete skin;
    skin = nullptr;
    delete smallFont;
    smallFont = nullptr;
    delete bigFont;
    bigFont = nullptr;
    destroyOpponents(opponents);
    delete input;
    input = nullptr;
    // The cache's textures, effects and models are device objects: they go
    // before the device does.
    if (resources)
        resources->releaseAll();
    delete renderer;
    renderer = nullptr;
    delete pacer;
    pacer = nullptr;
    delete resources;
    resources = nullptr;
    if (musicVoice)
        soundSystem->stopVoice(musicVoice);
    // The sound device is closed here rather than left to the process's end,
    // where OpenAL would complain about a device still open. The voices go
    // with it, the music's among them.
    soundSystem->close();
    musicVoice = nullptr;
    musicBuffer = nullptr;
    delete soundSystem;
    soundSystem = nullptr;
    // The member's own destructor runs after this one; clearing here frees the
    // profiles and achievements at the point of the teardown without
    // destroying the game state a second time.
    gameState.clear();
}

void FoosballGame::prefetchStartUpPictures(const GameFolders& folders)
{
    // The pointer, the menus' skin and fonts, the table's surfaces and the
    // loading screen's own two.
    std::vector<std::wstring> files;
    for (const char* name : {"gui.png", "vlfontsmall.png", "vlfontbig.png", "balltexture.png", "wood.png",
                             "playfield.png", "mousepointer.png", "orangepuppetsmall.png", "loadingpic.png"})
        files.push_back(widenBytes(folders.data + "resources/textures/" + name));
    platformPrefetchTextureFiles(files);
}

bool FoosballGame::init(HWND window, HINSTANCE instance)
{
    // Only what the loading screen draws with (the device, the sprite, the
    // GUI sheet, the fonts, its picture) comes before the window shows, with
    // the player data and the input. Whatever else can wait (the main
    // effect, the table's models and surfaces, the sound device, all sounds,
    // the music, the shadow map, the other screens) is loadResources' work,
    // behind the loading screen's first picture.
    // The device step shows its own message box and logs its own line.
    this->window = window;
    renderer->windowed = commandLine.windowed;
    renderer->waitForVerticalBlank = commandLine.frameLimit;
    if (!renderer->createDevice(window))
        return false;
    if (commandLine.frameLimit)
        pacer = new ZEFramePacer(displayRefreshRate(renderer->direct3d));
    resources = new ZEResourceCache(widenBytes(folders.data + "resources/"), renderer->device, soundSystem);
    renderer->resources = resources;
    renderer->initSprite();
    // The player data, before any screen exists. A missing or damaged file is
    // no failure: the game starts with what could be read. Shadows stay on
    // in a profile only on a device with shader model 3.0.
    gameState.load(renderer->shaderModel3);
    skin = new VLSkin(renderer);
    smallFont = new VLFontSmall(resources);
    bigFont = new VLFontBig(resources);
    if (!menuTexturesLoaded(resources))
        return false;
    if (!input->init(instance, window))
        return false;
    // A first poll, so that the first frame's key presses are measured
    // against a real earlier state.
    input->update();
    tableToLoad = true;
    loadingScreen = new InitScreen(renderer, this);
    showScreen(loadingScreen);
    return true;
}

bool FoosballGame::loadTable()
{
    if (!renderer->loadEffect(window))
        return false;
    // The match screen loads the table's models here: without them the game
    // cannot be played.
    matchScreen = new MatchScreen(renderer, this);
    return matchScreen->init();
}

bool FoosballGame::loadResources()
{
    // What can still stop the game comes first, before the sound device is
    // opened: the main effect and the table. A failure ends the message loop
    // (WinMain then says the game could not start) with nothing saved.
    if (tableToLoad)
    {
        tableToLoad = false;
        if (!loadTable())
        {
            startUpFailed = true;
            PostQuitMessage(1);
            return false;
        }
    }
    // Without a sound device the game plays silent; the sound system has
    // said so in the log. Every sound is asked for after this. (A game put
    // together piece by piece, as the tests do, may bring its own sound and
    // no match screen; what it brings is kept.)
    if (!guiSounds)
    {
        soundSystem->init();
        guiSounds = new GuiSounds(resources, soundSystem);
    }
    // The match sounds, and the shadow map, which settles the renderer's
    // shader-model-3.0 flag before the settings screen asks it.
    if (matchScreen)
        matchScreen->finishLoading();
    musicBuffer = resources->getMusic(L"precalc.dat");
    // No free voice: no music. Music that did not load: the voice is kept
    // (the settings still set its gain) but nothing plays on it.
    musicVoice = soundSystem->createVoice(ZEVector3{0.0f, 0.0f, 0.0f});
    soundSystem->play(musicVoice, musicBuffer, false, musicGain, true);
    applySoundSettings(gameState);

    profilesScreen = new ProfilesScreen(renderer, this);
    newProfileScreen = new NewProfileScreen(renderer, this);
    deleteProfileScreen = new DeleteProfileScreen(renderer, this);
    playerScreen = new PlayerScreen(renderer, this);
    settingsScreen = new SettingsScreen(renderer, this);
    bestAchievementsScreen = new BestAchievementsScreen(renderer, this);
    creatorsScreen = new CreatorsScreen(renderer, this);
    helpScreen = new HelpScreen(renderer, this);
    winnerScreen = new WinnerScreen(renderer, this);
    return true;
}

void FoosballGame::showScreen(ZEScreen* screen)
{
    if (renderer->currentScreen)
        renderer->currentScreen->onLeave();
    renderer->currentScreen = screen;
    screen->onEnter();
}

void FoosballGame::releaseScreens()
{
    renderer->currentScreen = nullptr;
    releaseScreen(loadingScreen);
    releaseScreen(profilesScreen);
    releaseScreen(newProfileScreen);
    releaseScreen(matchScreen);
    releaseScreen(playerScreen);
    releaseScreen(settingsScreen);
    releaseScreen(bestAchievementsScreen);
    releaseScreen(creatorsScreen);
    releaseScreen(helpScreen);
    releaseScreen(winnerScreen);
    releaseScreen(deleteProfileScreen);
}

float FoosballGame::measureFrameTime()
{
    if (lastFrameTime == 0)
        lastFrameTime = timeGetTime();
    uint32_t now = timeGetTime();
    uint32_t elapsed = now - lastFrameTime;  // modulo 2^32
    lastFrameTime = now;
    return static_cast<float>(elapsed / 1000.0);
}

void FoosballGame::moveCursor(LONG dx, LONG dy)
{
    cursorX += static_cast<float>(dx);
    cursorY += static_cast<float>(dy);
    if (cursorX < 0.0f)
        cursorX = 0.0f;
    if (cursorX > screenWidth)
        cursorX = screenWidth;
    if (cursorY < 0.0f)
        cursorY = 0.0f;
    if (cursorY > screenHeight)
        cursorY = screenHeight;
}

void FoosballGame::updateCursor()
{
    bool pointerMoved = input->pointerKnown &&
                        (!pointerFollowed || input->pointerX != followedPointerX || input->pointerY != followedPointerY);
    if (!pointerMoved)
    {
        moveCursor(input->mouseState.lX, input->mouseState.lY);
        return;
    }
    pointerFollowed = true;
    followedPointerX = input->pointerX;
    followedPointerY = input->pointerY;
    cursorX = input->pointerX;
    cursorY = input->pointerY;
    moveCursor(0, 0);  // a pointer on a bar puts the cursor on the picture's edge
}

void FoosballGame::pointCursorByPad(float x, float y)
{
    cursorX = x;
    cursorY = y;
    moveCursor(0, 0);
    padPointing = true;
    padCursorX = cursorX;
    padCursorY = cursorY;
}

void FoosballGame::noticeMouse()
{
    if (padPointing && (cursorX != padCursorX || cursorY != padCursorY))
        padPointing = false;
}

bool FoosballGame::holdsPointer() const
{
    if (!renderer->windowed)
        return true;
    return matchScreen != nullptr && renderer->currentScreen == matchScreen && !matchScreen->paused;
}

bool FoosballGame::readyForFrame()
{
    if (window && (IsIconic(window) || !IsWindowVisible(window)))
    {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, awayWakeInterval, QS_ALLINPUT);
        return false;
    }
    if (!pacer)
        return true;
    double wait = pacer->waitBefore(clockSeconds());
    if (wait <= 0.0)
        return true;
    // Whole milliseconds while more than one and a half remain, then the
    // shortest waits the system gives, so the frame starts within a fraction
    // of a millisecond of its time without spinning.
    platformMarkFrame("pace_wait");
    Sleep(wait > 0.0015 ? static_cast<DWORD>((wait - 0.001) * 1000.0) : 0);
    return false;
}

void FoosballGame::onFocusLost()
{
    if (renderer->currentScreen)
        renderer->currentScreen->onFocusLost();
}

void FoosballGame::frame()
{
    if (pacer)
        pacer->frameStarted(clockSeconds());
    float dt = measureFrameTime();
    input->holdMouse(holdsPointer());
    input->update();
    updateCursor();
    renderer->cursorX = cursorX;
    renderer->cursorY = cursorY;
    ZEScreen* shownBefore = renderer->currentScreen;
    if (renderer->currentScreen)
        renderer->currentScreen->update(dt);
    renderer->render();
    // A screen entered in this frame starts its time at its first picture.
    // Entering it and drawing it the first time can take seconds on a slow
    // machine (the match's first picture builds the table's shaders), and
    // its first update would otherwise play them through unseen: a match
    // under way before the player sees it, a fade-in over before it shows.
    if (renderer->currentScreen != shownBefore)
        lastFrameTime = timeGetTime();
}

ZETextureHandle* FoosballGame::opponentPicture(int index)
{
    if (index < 0 || index >= static_cast<int>(opponents.size()) || resources == nullptr)
        return nullptr;
    return resources->getTexture(L"opponent" + std::to_wstring(index) + L".png");
}

void FoosballGame::applySoundSettings(const SoundSettings& settings)
{
    soundSystem->masterVolume = (settings.sound ? 1.0f : 0.0f) * settings.soundVolume / 15.0f;
    if (musicVoice)
    {
        float gain = settings.musicVolume / 15.0f * (settings.music ? 1.0f : 0.0f) * musicGain;
        soundSystem->setVoiceUnscaled(musicVoice, ZEVector3{0.0f, 0.0f, 0.0f}, gain);
    }
}

Opponent* FoosballGame::currentOpponent()
{
    int level = gameState.currentLevel;
    if (level < 0 || level >= static_cast<int>(opponents.size()))
        return nullptr;
    return opponents[level];
}

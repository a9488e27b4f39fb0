/*
 * Drives the game's menus the way a player would, inside a scratch directory. create() prepares
 * and enters the directory, builds the game over MenuSoundRig and watches the directory for
 * writes. start() runs the loading screen until some screen is fully shown. Each input helper only
 * changes the held keys, the button, the mouse target or the virtual pad, then calls frame(),
 * which turns them into one scripted poll, a cursor move and a screen update. destroy() frees the
 * game, closes the watch and returns to the starting directory.
 */
#include "support/MenuDriver.h"

#include "engine/cache/ZEResourceCache.h"
#include "engine/input/ZEInput.h"
#include "engine/render/ZERenderer.h"
#include "game/app/FoosballGame.h"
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
#include "game/widgets/VLFontBig.h"
#include "game/widgets/VLFontSmall.h"
#include "platform/DInput8.h"
#include "platform/GamePad.h"

#include <climits>
#include <filesystem>
#include <fstream>

#include <fcntl.h>
#include <sys/inotify.h>
#include <unistd.h>

bool MenuDriver::create(const std::string& stateFile)
{
    std::error_code ignored;
    // Recorded before the chdir below so destroy() can return here; on error the path is empty,
    // and destroy() then skips the chdir.
    previousDirectory = std::filesystem::current_path(ignored).string();
    // absolute() resolves against the starting directory, so it must run before the chdir; the
    // error from a link left by an earlier case lands in `ignored`.
    std::filesystem::create_directory_symlink(std::filesystem::absolute("resources"), scratch.file("resources"),
                                              ignored);
    // A fixture may run several cases in one directory.
    std::filesystem::remove(scratch.file("gamestate.dat"), ignored);
    std::filesystem::remove(scratch.file("lastprofile"), ignored);
    // With an empty stateFile the directory has no gamestate.dat, so the game starts without a
    // stored state.
    if (!stateFile.empty())
    {
        std::ofstream out(scratch.file("gamestate.dat"), std::ios::binary);
        out << stateFile;
    }
    if (::chdir(scratch.path().c_str()) != 0)
        return false;
    // Non-blocking so savesSince() can drain events without waiting; if this fails, watch stays
    // negative and savesSince() answers -1.
    watch = inotify_init1(IN_NONBLOCK);
    if (watch >= 0)
        inotify_add_watch(watch, scratch.path().c_str(), IN_MOVED_TO | IN_CLOSE_WRITE);
    if (!rig.create())
        return false;
    game = rig.game;
    // Widths only: no device, no pictures.
    game->smallFont = new VLFontSmall(nullptr);
    game->bigFont = new VLFontBig(nullptr);
    return true;
}

void MenuDriver::destroy()
{
    // The pad is pulled before the pad system is closed, and gamePadClose runs only while padsRead
    // is set.
    unplugPad();
    if (padsRead)
        gamePadClose();
    padsRead = false;
    if (game)
    {
        // The loading screen, the other screens and the fonts are the game's
        // to delete, with the cache.
        rig.destroy();
        loadingScreen = nullptr;
        game = nullptr;
    }
    if (watch >= 0)
        ::close(watch);
    watch = -1;
    // Going back lets later fixtures resolve relative paths as before; a failed chdir clears the
    // recorded path.
    if (!previousDirectory.empty() && ::chdir(previousDirectory.c_str()) != 0)
        previousDirectory.clear();
}

InitScreen* MenuDriver::showLoadingScreen()
{
    // The state is read from the scratch directory create() entered, before the loading screen
    // exists.
    game->gameState.load(true);
    loadingScreen = new InitScreen(game->renderer, game);
    game->loadingScreen = loadingScreen;
    game->showScreen(loadingScreen);
    return loadingScreen;
}

void MenuDriver::start()
{
    showLoadingScreen();
    // The renderer would draw it in both passes before the next update.
    loadingScreen->render(2);
    loadingScreen->render(3);
    // One frame runs the loading screen's update; settle() then runs frames until the current
    // screen reports shown.
    frame();
    settle();
}

void MenuDriver::frame(float dt)
{
    // The mouse reports relative motion: the delta is the target minus the game cursor, so cursor
    // (512,384) and target (600,400) give lX 88 and lY 16.
    DIMOUSESTATE mouse = {};
    if (padsRead)
    {
        // The hand is off the mouse: it stays where the pad put the cursor.
        targetX = (int)game->cursorX;
        targetY = (int)game->cursorY;
    }
    mouse.lX = targetX - (int)game->cursorX;
    mouse.lY = targetY - (int)game->cursorY;
    // 0x80 is DirectInput's pressed bit, the same value typeKey and holdKey put in keys.
    mouse.rgbButtons[0] = buttonDown ? 0x80 : 0;
    GAMEPADSTATE padState = {};
    if (padsRead)
        gamePadRead(&padState);
    game->input->updateScripted(keys, mouse, padState);
    // The cursor moves by the deltas the poll left in mouseState, and the renderer's cursor is
    // kept equal to the game's.
    game->moveCursor(game->input->mouseState.lX, game->input->mouseState.lY);
    game->renderer->cursorX = game->cursorX;
    game->renderer->cursorY = game->cursorY;
    // With no current screen, only the input and the cursor advance.
    if (game->renderer->currentScreen)
        game->renderer->currentScreen->update(dt);
}

void MenuDriver::settle()
{
    // 100 frames of 0.05 s bound the wait at 5 s. It returns at once when the screen is already
    // shown, and after the bound it simply stops.
    for (int i = 0; i < 100; ++i)
    {
        VLScreen* screen = current();
        if (screen && screen->transitionState == VLScreen::shown)
            return;
        frame(0.05f);
    }
}

void MenuDriver::moveTo(int x, int y)
{
    targetX = x;
    targetY = y;
    frame();
}

void MenuDriver::click(int x, int y)
{
    moveTo(x, y);
    // The press comes one frame after the cursor arrives, so it happens at (x, y); the release
    // follows on a third frame.
    buttonDown = true;
    frame();
    buttonDown = false;
    frame();
}

void MenuDriver::typeKey(int dikCode)
{
    keys[dikCode] = 0x80;
    frame();
    keys[dikCode] = 0;
    frame();
}

void MenuDriver::type(const std::string& text)
{
    static const int letters[26] = {DIK_A, DIK_B, DIK_C, DIK_D, DIK_E, DIK_F, DIK_G, DIK_H, DIK_I,
                                    DIK_J, DIK_K, DIK_L, DIK_M, DIK_N, DIK_O, DIK_P, DIK_Q, DIK_R,
                                    DIK_S, DIK_T, DIK_U, DIK_V, DIK_W, DIK_X, DIK_Y, DIK_Z};
    static const int digits[10] = {DIK_0, DIK_1, DIK_2, DIK_3, DIK_4, DIK_5, DIK_6, DIK_7, DIK_8, DIK_9};
    for (char c : text)
    {
        // Lowercase letters and any character other than A-Z, 0-9 and space type nothing; each
        // typed character costs two frames.
        if (c >= 'A' && c <= 'Z')
            typeKey(letters[c - 'A']);
        else if (c >= '0' && c <= '9')
            typeKey(digits[c - '0']);
        else if (c == ' ')
            typeKey(DIK_SPACE);
    }
}

void MenuDriver::holdKey(int dikCode, bool down)
{
    // Takes effect only on the next frame(), which the caller must run.
    keys[dikCode] = down ? 0x80 : 0;
}

void MenuDriver::holdButton(bool down)
{
    buttonDown = down;
}

int MenuDriver::plugPad()
{
    // A negative handle means no pad was plugged: padsRead stays false and frame() keeps using the
    // mouse.
    pad = gamePadTestPlug();
    padsRead = pad >= 0;
    frame();
    return pad;
}

void MenuDriver::unplugPad()
{
    if (pad >= 0)
        gamePadTestUnplug(pad);
    pad = -1;
}

void MenuDriver::pressPad(int button)
{
    holdPad(button, true);
    frame();
    holdPad(button, false);
    frame();
}

void MenuDriver::holdPad(int button, bool down)
{
    gamePadTestSetButton(pad, button, down);
}

void MenuDriver::setPadAxis(int axis, int value)
{
    // The value is narrowed to int16_t, so it has to lie within -32768..32767 to arrive unchanged.
    gamePadTestSetAxis(pad, axis, (int16_t)value);
}

VLScreen* MenuDriver::current() const
{
    // Assumes the renderer's current screen is a VLScreen.
    return static_cast<VLScreen*>(game->renderer->currentScreen);
}

std::string MenuDriver::stateFile() const
{
    return readFile(scratch.file("gamestate.dat"));
}

bool MenuDriver::stateFileExists() const
{
    return std::filesystem::exists(scratch.file("gamestate.dat"));
}

int MenuDriver::savesSince()
{
    int saves = 0;
    // -1 tells a missing watch apart from zero saves.
    if (watch < 0)
        return -1;
    // Aligned so the headers cast from the buffer below are read at a proper alignment.
    alignas(inotify_event) char buffer[4096];
    for (;;)
    {
        // The descriptor is non-blocking, so read returns -1 once the queue is empty; every event
        // queued since the last call is consumed.
        ssize_t length = ::read(watch, buffer, sizeof buffer);
        if (length <= 0)
            break;
        // One read may hold several events. Each is a fixed header followed by len bytes of name,
        // so a 16-byte name advances p by sizeof(inotify_event) + 16.
        for (char* p = buffer; p < buffer + length;)
        {
            const inotify_event* event = reinterpret_cast<const inotify_event*>(p);
            // Events without a name concern the watched directory itself. A rename onto
            // gamestate.dat and a closing write of it each count.
            if (event->len > 0 && std::string(event->name) == "gamestate.dat")
                ++saves;
            p += sizeof(inotify_event) + event->len;
        }
    }
    return saves;
}

// FoosballGame: the application object. Made once by WinMain before the
// window exists and reached through theGame; it creates, owns and connects
// the engine objects and the game-wide objects, and runs one frame at a time
// for the message loop. Valid from construction until WinMain deletes it; its
// destructor gives back everything it made.
#pragma once

#include "engine/audio/ZESoundSystem.h"
#include "engine/audio/ZESoundVoice.h"
#include "engine/cache/ZEResourceCache.h"
#include "engine/input/ZEInput.h"
#include "engine/render/ZEFramePacer.h"
#include "engine/render/ZERenderer.h"
#include "game/app/CommandLine.h"
#include "game/app/GameFolders.h"
#include "game/state/GameState.h"
#include "platform/Win32.h"

#include <cstdint>
#include <string>
#include <vector>

class BestAchievementsScreen;
class CreatorsScreen;
class DeleteProfileScreen;
class GuiSounds;
class HelpScreen;
class MatchScreen;
class NewProfileScreen;
class PlayerScreen;
class ProfilesScreen;
class SettingsScreen;
class VLFontBig;
class VLFontSmall;
class VLSkin;
class WinnerScreen;
struct Opponent;

class FoosballGame
{
public:
    // The game's cursor lives in a fixed 1024 x 768 screen space; both edges
    // are allowed positions (1024 is one pixel past the last column).
    static constexpr float screenWidth = 1024.0f;   // pixels
    static constexpr float screenHeight = 768.0f;   // pixels
    // The music's gain at full music volume; the effects' master volume does
    // not scale it.
    static constexpr float musicGain = 0.6f;
    // While the window is minimised or out of sight the loop draws nothing
    // and wakes this often to look again (or at once for a message).
    static constexpr DWORD awayWakeInterval = 250;  // ms

    // Run once on the roster by the constructor, right after it is built and
    // seeded; null in the game. Only the test build of the game sets it,
    // before anything is made, to put its end-to-end switches in; the
    // player's binary holds none of them.
    static void (*rosterHook)(std::vector<Opponent*>& roster);

    // Every pointer below is owned by the game and deleted by its destructor
    // (the renderer's device and the sound device with them).
    ZESoundSystem* soundSystem;  // initialised by loadResources; silent until then
    GuiSounds* guiSounds;        // the menus' sounds; made by loadResources
    ZEResourceCache* resources;  // made by init once the device exists; also the renderer's
    ZEInput* input;              // keyboard and mouse reader; polled from init's end on
    ZERenderer* renderer;        // its device is made by init
    // The screens. The loading screen is made by init, the others by
    // loadResources; null until then.
    ZEScreen* loadingScreen = nullptr;
    ProfilesScreen* profilesScreen = nullptr;   // the main menu
    NewProfileScreen* newProfileScreen = nullptr;
    MatchScreen* matchScreen = nullptr;
    PlayerScreen* playerScreen = nullptr;
    SettingsScreen* settingsScreen = nullptr;
    BestAchievementsScreen* bestAchievementsScreen = nullptr;
    CreatorsScreen* creatorsScreen = nullptr;
    HelpScreen* helpScreen = nullptr;
    WinnerScreen* winnerScreen = nullptr;
    DeleteProfileScreen* deleteProfileScreen = nullptr;
    VLFontSmall* smallFont;      // made by init
    VLFontBig* bigFont;          // made by init
    float cursorX;               // game cursor, 0..1024 pixels
    float cursorY;               // game cursor, 0..768 pixels
    VLSkin* skin;                // the menus' colours and shapes; made by init
    GameState gameState;         // the player data, saved in "gamestate.dat"
    ZESoundVoice* musicVoice;    // the looping background music's voice; null when none
    uint32_t lastFrameTime;      // timeGetTime of the previous frame in ms; 0 = no frame yet
    std::vector<Opponent*> opponents;  // the roster, weakest first (index = level), with the opponents' controls
    ZESoundHandle* musicBuffer = nullptr; // the decoded music "precalc.dat"; set by loadResources; belongs to the cache
    CommandLine commandLine;     // what the player asked for at start (a window or full screen)
    GameFolders folders;         // where the data tree and the game state are; as chosen at start-up
    HWND window = nullptr;       // the game's window, from init on
    bool tableToLoad = false;    // init has left the main effect and the table to loadResources
    ZEFramePacer* pacer = nullptr; // spaces the frames at the display's rate; made by init unless --no-frame-limit

    // The game state is read from and saved to folders' state file.
    explicit FoosballGame(const CommandLine& commandLine = CommandLine(), const GameFolders& folders = GameFolders());
    ~FoosballGame();
    FoosballGame(const FoosballGame&) = delete;
    FoosballGame& operator=(const FoosballGame&) = delete;

    // Starts reading, on threads of their own, the pictures that init and the
    // loading screen's first frame draw with, from folders' data tree, so
    // that they are decoded while the window and the device are made; init
    // then takes them as if it read them itself. WinMain calls it before it
    // makes the window.
    static void prefetchStartUpPictures(const GameFolders& folders);

    // First start-up stage, with the (still hidden) window: the device, what
    // the loading screen draws with (the sprite, the GUI sheet, the fonts,
    // its picture), the player data and the input, ending with the loading
    // screen current. Returns false at the first step that fails; that step
    // has logged its own message and nothing made before it is undone.
    bool init(HWND window, HINSTANCE instance);

    // Second start-up stage, run once by the loading screen after it has been
    // drawn. First what init left that can still stop the game, the main
    // effect and the table's models (loadTable): when one fails, it has
    // logged its line, startUpFailed is set, the message loop is asked to
    // end and false comes back. Then the sound device, the menus' and the
    // match's sounds, the shadow map, the looping music, the sound settings
    // in force, and the nine other screens; none of these stops the game:
    // without a sound device or the music it only plays silent.
    bool loadResources();
    bool startUpFailed = false;  // loadResources could not load the effect or the table

    // Makes screen current at once, without a fade: the current screen (if
    // any) is left, then screen is entered.
    void showScreen(ZEScreen* screen);

    // Deletes the loading screen, the match screen and the nine menu screens
    // and clears their fields; no screen is current afterwards. The
    // destructor calls it; tests that give a game screens of their own call
    // it before they drop the other pieces they lent it.
    void releaseScreens();

    // One frame: measures dt, moves the cursor by the mouse, updates and
    // draws the current screen.
    void frame();

    // Asked by the message loop when no message is waiting. True: run a frame
    // now. False: it has waited a little (the next frame is not due yet, or
    // the window is minimised or out of sight), and the loop takes the
    // messages that came meanwhile before it asks again, so the frame reads
    // the input of the moment it starts.
    bool readyForFrame();

    // The window lost the keyboard focus: the current screen hears of it.
    void onFocusLost();

    // Seconds since the previous frame from the millisecond timer, taken as an
    // unsigned 32-bit difference so the counter's wrap gives the true small
    // value. The first call gives 0. Neither clamped nor smoothed.
    float measureFrameTime();

    // The roster entry of the coming match (GameState::currentLevel); null
    // in free practice.
    Opponent* currentOpponent();

    // The portrait of roster entry index (0..7, "opponent0.png" and on) from
    // the cache; null for -1, free practice.
    ZETextureHandle* opponentPicture(int index);

    // Puts the four sound settings of the game state or of a profile in force:
    // the effects' master volume at once, and the music's own gain (which the
    // master volume does not scale) when the music plays.
    void applySoundSettings(const SoundSettings& settings);

    // Whether the game's window holds the system pointer now: always on the
    // whole screen; in a window only while a match runs (not paused), so that
    // in the menus the pointer may leave the window and come back.
    bool holdsPointer() const;

    // Moves the game cursor by raw mouse counts (one count = one pixel) and
    // keeps it inside 0..1024 and 0..768.
    void moveCursor(LONG dx, LONG dy);

    // The game cursor after a poll of the input: on the pointer's point of the
    // picture when the pointer stands somewhere other than where the cursor
    // last took it from (a pointer moved to an absolute position brings no
    // relative motion), else moved by the mouse's motion as moveCursor does.
    // Kept inside 0..1024 and 0..768 either way.
    void updateCursor();

    // The game pad in the menus puts the cursor on the focused widget
    // (VLScreen); the mouse takes it back by moving it.
    bool padPointing = false;  // the cursor stands where the pad put it
    void pointCursorByPad(float x, float y);
    // padPointing goes when the cursor is no longer where the pad put it.
    void noticeMouse();

private:
    // The main effect, then the match screen with the table's models and
    // surfaces; false at the first that fails (it has logged its line).
    bool loadTable();

    float padCursorX = 0.0f;       // where the pad put the cursor, pixels
    float padCursorY = 0.0f;
    bool pointerFollowed = false; // the cursor has been put on the pointer once
    float followedPointerX = 0.0f; // where the pointer stood then, picture pixels
    float followedPointerY = 0.0f;
};

// The one application object; null before WinMain makes it and after it is deleted.
extern FoosballGame* theGame;

// PlatformWindow: what a window handle (HWND) is inside the platform layer:
// the SDL window behind it and the bookkeeping the Win32 calls need. For the
// rest of the platform layer only (the Direct3D device presents into the SDL
// window; DirectInput reads SDL's keyboard and mouse state). A window lives
// from CreateWindowExW until DestroyWindow; handles are checked against the
// live windows before use.
#pragma once

#include "platform/Win32.h"

#include <SDL.h>

struct PlatformWindow
{
    SDL_Window* sdl;        // the window on screen, OpenGL-capable, created hidden
    SDL_Window* drawable = nullptr; // the GL's window inside it (platformMakeDrawableWindow), or null
    Uint32 sdlId;           // SDL's id for matching events to this window
    WNDPROC windowProc;     // from the window's class
    HINSTANCE instance;
    std::wstring className;
    bool needsPaint;        // WM_PAINT is due until ValidateRect
    bool hasReportedSize;   // GetWindowRect reports reportedWidth x reportedHeight
    int reportedWidth;
    int reportedHeight;
    bool destroying;        // inside DestroyWindow
    // Placement by a device (platformPlaceWindow), until platformUnplaceWindow.
    bool placed = false;
    bool fullScreen = false; // across its whole display, as last placed
    // Where it stood and how large it was when it last went from a window to
    // full screen, in screen pixels; w 0 until then.
    SDL_Rect windowedPlace{0, 0, 0, 0};
    // The largest size in a window (platformSetWindowMaximumSize); 0 for none.
    int maximumWidth = 0;
    int maximumHeight = 0;
};

// An icon resource: the same picture at one or more sizes, 32-bit RGBA rows
// from the top. Icons live until the process ends.
struct PlatformIcon
{
    struct Image
    {
        int width;
        int height;
        std::vector<unsigned char> rgba;
    };
    std::vector<Image> images;  // largest first
};

// Brings up SDL video with the explicitly chosen driver (see Win32.h); true
// when video is usable. Cheap after the first call. When video was already
// initialised by someone else, that is kept.
bool platformInitVideo();

// From now on a broken connection to the X server ends the process through
// the display-lost handler (see Win32.h). For SDL's x11 driver; called once
// its video is up.
void platformWatchX11Connection();

// The size in pixels the GL gives the window's drawable at its next draw or
// swap. Under X that is the server's size of the window, asked for afresh: a
// window resized from outside has its new size there before SDL hears of it.
void platformDrawableSize(SDL_Window* window, int* width, int* height);

// The GL's drawable under X: a window inside the game's window, of the
// game's visual, that takes no input, so that its size is only ever the one
// the game gives it. The game's window may be resized from outside to any
// size X allows, past the window manager and between two looks at it; the
// GL sizes its buffers by its drawable's size as the server has it, and the
// drawable's is always within what the GL can draw into. Null where the
// video driver is not X11 or the window cannot be made: the GL then draws
// into the game's window itself.
SDL_Window* platformCreateDrawableWindow(SDL_Window* window);
// Gives the drawable window the game's window's size as the server has it,
// no larger than mostWidth x mostHeight (0: no limit), and tells that size.
void platformFitDrawableWindow(SDL_Window* drawable, SDL_Window* window, int mostWidth, int mostHeight, int* width,
                               int* height);
void platformDestroyDrawableWindow(SDL_Window* drawable);
// The window's drawable window, made at the first call (null where none can
// be). It lives as long as the window: DestroyWindow takes it first, while
// SDL still knows the window inside.
SDL_Window* platformMakeDrawableWindow(HWND window);
// The window's drawable window if it has one; null for a destroyed window.
SDL_Window* platformDrawableWindow(HWND window);
// Takes the window's drawable window away (the GL could not draw into it).
void platformDropDrawableWindow(HWND window);

// The largest size the window may take in a window, in pixels: what the GL
// can draw into, and no more than the displays together cover. The window
// manager is told, and a window made larger all the same (by a resize from
// outside) is brought back within it.
void platformSetWindowMaximumSize(HWND window, int width, int height);
// That largest size, within the displays; 0 x 0 before one is set.
void platformWindowLargestSize(HWND window, int* width, int* height);

// The SDL window behind a window handle; null for a null, destroyed or
// unknown handle.
SDL_Window* platformSdlWindow(HWND window);

// Where a picture of pictureWidth x pictureHeight pixels shows in an area of
// areaWidth x areaHeight (a window's drawable): the largest rectangle of the
// picture's shape that fits, centred, with black bars on the two other sides.
// Rows count from the top. The one rule for where the picture lies, for
// drawing it and for anything that maps a point of the window onto it.
RECT platformPictureRect(int areaWidth, int areaHeight, int pictureWidth, int pictureHeight);

// From now on GetWindowRect reports (0, 0, width, height): the device renders
// the game at a fixed size whatever the window's frame on screen measures.
void platformSetReportedWindowSize(HWND window, int width, int height);

// Places the window for a device that shows frames of frameWidth x
// frameHeight pixels, scaled into it; called at the device's creation and at
// every reset. Full screen: across the whole display, its mode unchanged, not
// resizable. In a window: resizable, never smaller than 512 x 384, where the
// player last had it before it went full screen, or at first the frame's own
// size (the largest of its shape where the desktop has no room for that)
// centred on the display. Either way GetWindowRect reports the frame's size
// from now on (platformSetReportedWindowSize), as the game builds its
// projection from it.
void platformPlaceWindow(HWND window, bool fullScreen, int frameWidth, int frameHeight);
// The device lets the window go: a full-screen window becomes a window
// again, and where it stood before is forgotten.
void platformUnplaceWindow(HWND window);

// The system pointer (PlatformPointer.cpp). Tracking starts with the video
// (platformInitVideo) and runs until the process ends.
void platformTrackPointer();
// The pointer's last known position: the SDL window it was in and its place
// there in pixels from the top left. False while none was seen yet.
bool platformPointerPosition(Uint32* windowId, int* x, int* y);
// Gives the pointer motion, in pixels, that came with no relative motion since
// the last call (pointer moves to absolute positions, which SDL's relative
// mode does not see), and starts counting afresh. Either pointer may be null.
void platformTakeAbsolutePointerMotion(int* dx, int* dy);

// The one test for the chord that switches between the whole screen and a
// window: a key going down that is Return or the keypad's Enter with either
// Alt held, not a repeat of a held key. The window layer turns it into
// WM_SYSKEYDOWN and DirectInput counts it as no press.
bool platformIsAltEnter(const SDL_KeyboardEvent& key);

// Whether the key is held for a window message rather than for the game (the
// Enter of Alt+Enter, from its press until its release): DirectInput reads it
// as up meanwhile.
bool platformKeySwallowed(SDL_Scancode scancode);

// Test hook: forgets (and frees) every icon loaded so far, so the next
// LoadIconW reads the pictures again. Handles given out before are invalid.
void platformForgetLoadedIcons();

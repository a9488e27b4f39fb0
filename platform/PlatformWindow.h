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
    Uint32 sdlId;           // SDL's id for matching events to this window
    WNDPROC windowProc;     // from the window's class
    HINSTANCE instance;
    std::wstring className;
    bool needsPaint;        // WM_PAINT is due until ValidateRect
    bool hasReportedSize;   // GetWindowRect reports reportedWidth x reportedHeight
    int reportedWidth;
    int reportedHeight;
    bool destroying;        // inside DestroyWindow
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

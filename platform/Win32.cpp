#include "platform/Win32.h"
#include "platform/PlatformPaths.h"
#include "platform/PlatformText.h"

#include "platform/MMSystem.h"
#include "platform/PlatformWindow.h"
#include "platform/X11MessageBox.h"

#include <png.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <cstring>
#include <deque>
#include <map>
#include <memory>

#include <unistd.h>

struct PlatformModule
{
    int unused;
};

namespace {

PlatformModule programModule;

// The desktop is a window handle the game only passes on as a parent.
PlatformWindow desktopWindow;

struct RegisteredClass
{
    std::wstring name;
    WNDCLASSEXW info;
};

std::vector<RegisteredClass> classes;
ATOM lastAtom = 0;

// The windows not yet destroyed. A process may end with its window still
// open (the game leaves its loop on WM_QUIT and only minimises the window);
// Windows then takes the window away without a message, and so does this
// list: its records go with it at the process's end, their SDL windows with
// SDL.
struct WindowList : std::vector<PlatformWindow*>
{
    ~WindowList()
    {
        for (PlatformWindow* window : *this)
            delete window;
    }
};
WindowList liveWindows;
std::deque<MSG> postedMessages;
bool quitPosted = false;
int quitCode = 0;

// Set by the hang-up signal (the terminal closing); the next pump turns it
// into the same quit as SIGTERM.
volatile std::sig_atomic_t hangUpPending = 0;

void onHangUp(int)
{
    hangUpPending = 1;
}

// Like SDL with SIGINT and SIGTERM, only where nobody chose otherwise: a game
// started under nohup keeps ignoring the hang-up.
void catchHangUp()
{
    struct sigaction current;
    if (sigaction(SIGHUP, nullptr, &current) != 0 || current.sa_handler != SIG_DFL)
        return;
    struct sigaction action = {};
    action.sa_handler = onHangUp;
    sigemptyset(&action.sa_mask);
    sigaction(SIGHUP, &action, nullptr);
}

// SIGTERM's and SIGINT's handling from before a message box showed.
struct EndSignals
{
    struct sigaction term;
    struct sigaction interrupt;
};

// A box waits in a loop of its own that no quit message reaches, and what it
// says is already on standard error and in the log: a player who ends the
// program from the terminal meanwhile means it to end now. _exit alone is
// safe inside a handler.
void endAtOnce(int)
{
    _exit(1);
}

// Like SDL, a signal that was ignored when the program started (a game
// started in the background) stays ignored.
void endAtOnceOnSignals(EndSignals& before)
{
    struct sigaction action = {};
    action.sa_handler = endAtOnce;
    sigemptyset(&action.sa_mask);
    if (sigaction(SIGTERM, nullptr, &before.term) == 0 && before.term.sa_handler != SIG_IGN)
        sigaction(SIGTERM, &action, nullptr);
    if (sigaction(SIGINT, nullptr, &before.interrupt) == 0 && before.interrupt.sa_handler != SIG_IGN)
        sigaction(SIGINT, &action, nullptr);
}

void restoreEndSignals(const EndSignals& before)
{
    sigaction(SIGTERM, &before.term, nullptr);
    sigaction(SIGINT, &before.interrupt, nullptr);
}

// The Enter keys pressed with Alt, until they are released.
std::vector<SDL_Scancode> swallowedKeys;

std::vector<PlatformMessageBox> messageBoxes;
int cursorDisplayCount = 0;

// Icon resources by number, and the pictures (in the data tree below the
// data folder) that make them up.
struct IconResource
{
    WORD id;
    const char* files[3];
};
const IconResource iconResources[] = {
    {1, {"resources/textures/icon48.png", "resources/textures/icon32.png", "resources/textures/icon16.png"}},
};
// Kept for the whole run, like Windows' shared icons.
std::map<WORD, std::unique_ptr<PlatformIcon>> loadedIcons;
std::map<std::pair<WORD, int>, std::unique_ptr<PlatformIcon>> sizedIcons;
// What the last reading of an icon resource could not use.
std::vector<PlatformFileProblem> iconProblems;

bool isIntResource(LPCWSTR name)
{
    return (reinterpret_cast<uintptr_t>(name) >> 16) == 0;
}

WORD resourceId(LPCWSTR name)
{
    return static_cast<WORD>(reinterpret_cast<uintptr_t>(name));
}

// Why a picture that libpng refused could not be read: the system's reason
// when the file cannot be opened, else its content.
std::string whyNotAPicture(const char* path)
{
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr)
        return std::strerror(errno);
    std::fclose(file);
    return "not a readable PNG image";
}

bool readPng(const char* path, PlatformIcon::Image& image)
{
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path))
        return false;
    png.format = PNG_FORMAT_RGBA;
    // Icons are small; refuse anything that is plainly not one.
    if (png.width == 0 || png.height == 0 || png.width > 1024 || png.height > 1024)
    {
        png_image_free(&png);
        return false;
    }
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    image.rgba.resize(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, image.rgba.data(), 0, nullptr))
    {
        png_image_free(&png);
        return false;
    }
    return true;
}

PlatformIcon* loadIconResource(WORD id)
{
    auto found = loadedIcons.find(id);
    if (found != loadedIcons.end())
        return found->second.get();
    std::unique_ptr<PlatformIcon> icon;
    for (const IconResource& resource : iconResources)
    {
        if (resource.id != id)
            continue;
        std::unique_ptr<PlatformIcon> candidate(new PlatformIcon);
        iconProblems.clear();
        for (const char* file : resource.files)
        {
            PlatformIcon::Image image;
            const std::string path = platformDataFolder() + file;
            if (readPng(path.c_str(), image))
                candidate->images.push_back(std::move(image));
            else
                iconProblems.push_back({path, whyNotAPicture(path.c_str())});
        }
        if (!candidate->images.empty())
        {
            std::stable_sort(candidate->images.begin(), candidate->images.end(),
                [](const PlatformIcon::Image& a, const PlatformIcon::Image& b) { return a.width > b.width; });
            icon = std::move(candidate);
        }
    }
    // A missing icon is not remembered: the pictures may still appear.
    if (!icon)
        return nullptr;
    PlatformIcon* result = icon.get();
    loadedIcons[id] = std::move(icon);
    return result;
}

RegisteredClass* findClass(LPCWSTR name)
{
    if (!name)
        return nullptr;
    for (RegisteredClass& c : classes)
        if (c.name == name)
            return &c;
    return nullptr;
}

bool isLive(HWND window)
{
    return window && std::find(liveWindows.begin(), liveWindows.end(), window) != liveWindows.end();
}

PlatformWindow* windowForSdlId(Uint32 id)
{
    for (PlatformWindow* w : liveWindows)
        if (w->sdlId == id)
            return w;
    return nullptr;
}

void post(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    MSG msg;
    std::memset(&msg, 0, sizeof msg);
    msg.hwnd = window;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    msg.time = timeGetTime();
    postedMessages.push_back(msg);
}

void setWindowIcon(PlatformWindow* window, HICON icon)
{
    if (!icon || icon->images.empty())
        return;
    // SDL takes one picture; the window manager scales it for the task bar.
    PlatformIcon::Image& image = icon->images.front();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        image.rgba.data(), image.width, image.height, 32, image.width * 4, SDL_PIXELFORMAT_ABGR8888);
    if (!surface)
        return;
    SDL_SetWindowIcon(window->sdl, surface);
    SDL_FreeSurface(surface);
}

// SIGTERM, SIGINT, a hang-up or the session ending: close the main window
// like the player would, so the game saves on the way out.
void quitRequested()
{
    if (!liveWindows.empty())
        post(liveWindows.front(), WM_CLOSE, 0, 0);
    else
        PostQuitMessage(0);
}

// A window is never made smaller than half the 1024 x 768 picture, in
// pixels: below that the small font's letters shrink under four pixels and
// the menus and the HUD can no longer be read.
constexpr int minimumWindowWidth = 512;
constexpr int minimumWindowHeight = 384;

// The largest a window in a window may be: what the GL can draw into, and
// no larger than all the displays together cover. No part beyond them can
// be seen, and a window at the GL's own limit (16384 pixels square under
// Mesa's software GL) takes the software GL more than 20 s a frame.
SDL_Point largestWindowSize(const PlatformWindow* window)
{
    SDL_Point most{window->maximumWidth, window->maximumHeight};
    SDL_Rect desktop{0, 0, 0, 0};
    for (int display = 0; display < SDL_GetNumVideoDisplays(); ++display)
    {
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(display, &bounds) == 0)
            SDL_UnionRect(&desktop, &bounds, &desktop);
    }
    if (desktop.w > 0 && desktop.h > 0)
    {
        most.x = std::min(most.x, std::max(desktop.w, minimumWindowWidth));
        most.y = std::min(most.y, std::max(desktop.h, minimumWindowHeight));
    }
    return most;
}

// Tells the window manager the window's largest size, and brings a window in
// a window that is larger all the same back within it: the X server takes
// any size it is told (a resize from outside, past the window manager), and
// the GL would be asked to draw into all of it.
void keepWithinMaximumSize(PlatformWindow* window)
{
    if (window->maximumWidth <= 0 || window->maximumHeight <= 0)
        return;
    SDL_Point most = largestWindowSize(window);
    int setWidth = 0, setHeight = 0;
    SDL_GetWindowMaximumSize(window->sdl, &setWidth, &setHeight);
    if (setWidth != most.x || setHeight != most.y)
        SDL_SetWindowMaximumSize(window->sdl, most.x, most.y);
    if (!window->placed || window->fullScreen)
        return;
    int width = 0, height = 0;
    platformDrawableSize(window->sdl, &width, &height);
    if (width > most.x || height > most.y)
        SDL_SetWindowSize(window->sdl, std::min(width, most.x), std::min(height, most.y));
}

// Turns SDL's events into the messages the game's window procedure expects.
void pumpEvents()
{
    if (!SDL_WasInit(SDL_INIT_VIDEO))
        return;
    if (hangUpPending)
    {
        hangUpPending = 0;
        quitRequested();
    }
    SDL_Event event;
    while (SDL_PollEvent(&event))
    {
        if (event.type == SDL_QUIT)
        {
            quitRequested();
        }
        else if (event.type == SDL_WINDOWEVENT)
        {
            PlatformWindow* window = windowForSdlId(event.window.windowID);
            if (!window)
                continue;
            if (event.window.event == SDL_WINDOWEVENT_EXPOSED)
                window->needsPaint = true;
            else if (event.window.event == SDL_WINDOWEVENT_CLOSE)
                post(window, WM_CLOSE, 0, 0);
            else if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                keepWithinMaximumSize(window);
            else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                post(window, WM_KILLFOCUS, 0, 0);
            else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
            {
                // SDL holds the pointer in the window's rectangle only when
                // it is set while the window has the focus.
                if (const SDL_Rect* room = SDL_GetWindowMouseRect(window->sdl))
                {
                    SDL_Rect kept = *room;
                    SDL_SetWindowMouseRect(window->sdl, &kept);
                }
                post(window, WM_SETFOCUS, 0, 0);
            }
        }
        else if (event.type == SDL_DISPLAYEVENT)
        {
            // A display came or went: the desktop's size, and with it the
            // windows' largest, may have changed.
            for (PlatformWindow* window : liveWindows)
                keepWithinMaximumSize(window);
        }
        else if (platformIsAltEnter(event.key))
        {
            PlatformWindow* window = windowForSdlId(event.key.windowID);
            if (!window)
                continue;
            if (!platformKeySwallowed(event.key.keysym.scancode))
                swallowedKeys.push_back(event.key.keysym.scancode);
            post(window, WM_SYSKEYDOWN, VK_RETURN, KF_ALTDOWN_BIT | 1);
        }
        else if (event.type == SDL_KEYUP)
        {
            swallowedKeys.erase(std::remove(swallowedKeys.begin(), swallowedKeys.end(), event.key.keysym.scancode),
                                swallowedKeys.end());
        }
    }
}

// The window across the whole display (its mode unchanged), the system
// pointer kept on the frame's picture: on a display of another shape, motion
// into a black bar would move the pointer where the game's cursor cannot
// follow, and coming back would first have to cross the bar again.
void showFullScreen(SDL_Window* sdl, int frameWidth, int frameHeight)
{
    SDL_SetWindowResizable(sdl, SDL_FALSE);
    SDL_Rect bounds{0, 0, 0, 0};
    int display = std::max(SDL_GetWindowDisplayIndex(sdl), 0);
    if (SDL_GetDisplayBounds(display, &bounds) == 0)
    {
        SDL_SetWindowPosition(sdl, bounds.x, bounds.y);
        SDL_SetWindowSize(sdl, bounds.w, bounds.h);
    }
    SDL_SetWindowFullscreen(sdl, SDL_WINDOW_FULLSCREEN_DESKTOP);
    RECT picture = platformPictureRect(bounds.w, bounds.h, frameWidth, frameHeight);
    SDL_Rect pointerRoom{picture.left, picture.top, picture.right - picture.left, picture.bottom - picture.top};
    SDL_SetWindowMouseRect(sdl, pointerRoom.w > 0 && pointerRoom.h > 0 ? &pointerRoom : nullptr);
}

// A resizable window: at `place`, or where w is 0 the frame's size (smaller
// where the desktop has no room for it) centred on the display.
void showInWindow(SDL_Window* sdl, SDL_Rect place, int frameWidth, int frameHeight)
{
    SDL_SetWindowFullscreen(sdl, 0);
    SDL_SetWindowMouseRect(sdl, nullptr);
    SDL_SetWindowResizable(sdl, SDL_TRUE);
    SDL_SetWindowMinimumSize(sdl, minimumWindowWidth, minimumWindowHeight);
    if (place.w <= 0 || place.h <= 0)
    {
        // First time in a window: the frame at its own size where the
        // desktop has room for it, else the largest of its shape that fits;
        // centred on the display.
        int display = std::max(SDL_GetWindowDisplayIndex(sdl), 0);
        SDL_Rect room;
        if (SDL_GetDisplayUsableBounds(display, &room) != 0 && SDL_GetDisplayBounds(display, &room) != 0)
            room = {0, 0, frameWidth, frameHeight};
        int top = 0, left = 0, bottom = 0, right = 0;
        SDL_GetWindowBordersSize(sdl, &top, &left, &bottom, &right);
        int roomWidth = std::max(room.w - left - right, minimumWindowWidth);
        int roomHeight = std::max(room.h - top - bottom, minimumWindowHeight);
        place.w = frameWidth;
        place.h = frameHeight;
        if (place.w > roomWidth || place.h > roomHeight)
        {
            RECT fitted = platformPictureRect(roomWidth, roomHeight, frameWidth, frameHeight);
            place.w = fitted.right - fitted.left;
            place.h = fitted.bottom - fitted.top;
        }
        place.x = room.x + (room.w - place.w) / 2;
        place.y = room.y + (room.h - place.h) / 2;
    }
    SDL_SetWindowSize(sdl, place.w, place.h);
    SDL_SetWindowPosition(sdl, place.x, place.y);
}

bool matches(const MSG& msg, HWND window, UINT filterMin, UINT filterMax)
{
    if (window && msg.hwnd != window)
        return false;
    if (filterMin == 0 && filterMax == 0)
        return true;
    return msg.message >= filterMin && msg.message <= filterMax;
}

const char* chooseVideoDriver()
{
    const char* forced = std::getenv("SDL_VIDEODRIVER");
    if (forced && *forced)
        return forced;
    const char* display = std::getenv("DISPLAY");
    if (display && *display)
        return "x11";
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (wayland && *wayland)
        return "wayland";
    return nullptr;
}

bool hasRealDisplay()
{
    if (!platformInitVideo())
        return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && (std::strcmp(driver, "x11") == 0 || std::strcmp(driver, "wayland") == 0);
}

}  // namespace

bool platformInitVideo()
{
    if (SDL_WasInit(SDL_INIT_VIDEO))
    {
        platformTrackPointer();
        return true;
    }
    const char* driver = chooseVideoDriver();
    if (!driver)
    {
        // Every later try would find the same; once is enough for the terminal.
        static bool told = false;
        if (!told)
            std::fprintf(stderr, "Vorlan: no display (neither DISPLAY nor WAYLAND_DISPLAY is set)\n");
        told = true;
        return false;
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
    // One window; its close request is handled as WM_CLOSE, not as a quit.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    {
        std::fprintf(stderr, "Vorlan: video driver %s not available: %s\n", driver, SDL_GetError());
        return false;
    }
    catchHangUp();
    const char* current = SDL_GetCurrentVideoDriver();
    if (current && std::strcmp(current, "x11") == 0)
        platformWatchX11Connection();
    platformTrackPointer();
    return true;
}

SDL_Window* platformSdlWindow(HWND window)
{
    return isLive(window) ? window->sdl : nullptr;
}

RECT platformPictureRect(int areaWidth, int areaHeight, int pictureWidth, int pictureHeight)
{
    if (areaWidth <= 0 || areaHeight <= 0 || pictureWidth <= 0 || pictureHeight <= 0)
        return RECT{0, 0, 0, 0};
    int width = areaWidth, height = areaHeight;
    if ((long long)areaWidth * pictureHeight > (long long)areaHeight * pictureWidth)
        width = (int)((long long)areaHeight * pictureWidth / pictureHeight);
    else
        height = (int)((long long)areaWidth * pictureHeight / pictureWidth);
    int left = (areaWidth - width) / 2, top = (areaHeight - height) / 2;
    return RECT{left, top, left + width, top + height};
}

void platformSetReportedWindowSize(HWND window, int width, int height)
{
    if (!isLive(window))
        return;
    window->hasReportedSize = true;
    window->reportedWidth = width;
    window->reportedHeight = height;
}

void platformSetWindowMaximumSize(HWND window, int width, int height)
{
    if (!isLive(window) || width <= 0 || height <= 0)
        return;
    window->maximumWidth = width;
    window->maximumHeight = height;
    keepWithinMaximumSize(window);
}

void platformWindowLargestSize(HWND window, int* width, int* height)
{
    *width = *height = 0;
    if (!isLive(window) || window->maximumWidth <= 0 || window->maximumHeight <= 0)
        return;
    SDL_Point most = largestWindowSize(window);
    *width = most.x;
    *height = most.y;
}

void platformPlaceWindow(HWND window, bool fullScreen, int frameWidth, int frameHeight)
{
    if (!isLive(window))
        return;
    SDL_Window* sdl = window->sdl;
    // A window the player may have moved or resized: it comes back there.
    if (window->placed && !window->fullScreen && fullScreen)
    {
        SDL_GetWindowPosition(sdl, &window->windowedPlace.x, &window->windowedPlace.y);
        SDL_GetWindowSize(sdl, &window->windowedPlace.w, &window->windowedPlace.h);
    }
    window->placed = true;
    window->fullScreen = fullScreen;
    if (fullScreen)
        showFullScreen(sdl, frameWidth, frameHeight);
    else
        showInWindow(sdl, window->windowedPlace, frameWidth, frameHeight);
    platformSetReportedWindowSize(window, frameWidth, frameHeight);
}

void platformUnplaceWindow(HWND window)
{
    if (!isLive(window) || !window->placed)
        return;
    if (window->fullScreen)
    {
        SDL_SetWindowFullscreen(window->sdl, 0);
        SDL_SetWindowMouseRect(window->sdl, nullptr);
    }
    window->placed = false;
    window->fullScreen = false;
    window->windowedPlace = SDL_Rect{0, 0, 0, 0};
}

bool platformKeySwallowed(SDL_Scancode scancode)
{
    return std::find(swallowedKeys.begin(), swallowedKeys.end(), scancode) != swallowedKeys.end();
}

bool platformIsAltEnter(const SDL_KeyboardEvent& key)
{
    // Callers may hand over any event's bytes as a key event: look at the
    // type first, since the rest of the union is not a key's then.
    if (key.type != SDL_KEYDOWN)
        return false;
    SDL_Scancode scancode = key.keysym.scancode;
    return !key.repeat && (key.keysym.mod & KMOD_ALT) != 0 &&
           (scancode == SDL_SCANCODE_RETURN || scancode == SDL_SCANCODE_KP_ENTER);
}

HMODULE GetModuleHandleW(LPCWSTR moduleName)
{
    return moduleName ? nullptr : &programModule;
}

HICON LoadIconW(HINSTANCE instance, LPCWSTR name)
{
    if (instance != &programModule || !isIntResource(name))
        return nullptr;
    return loadIconResource(resourceId(name));
}

HANDLE LoadImageW(HINSTANCE instance, LPCWSTR name, UINT type, int width, int height, UINT)
{
    if (type != IMAGE_ICON)
        return nullptr;
    PlatformIcon* all = LoadIconW(instance, name);
    if (!all)
        return nullptr;
    // The picture nearest the asked size stands for the whole icon.
    auto key = std::make_pair(resourceId(name), width * 10000 + height);
    auto found = sizedIcons.find(key);
    if (found != sizedIcons.end())
        return found->second.get();
    const PlatformIcon::Image* best = &all->images.front();
    for (const PlatformIcon::Image& image : all->images)
        if (std::abs(image.width - width) + std::abs(image.height - height) < std::abs(best->width - width) + std::abs(best->height - height))
            best = &image;
    std::unique_ptr<PlatformIcon> sized(new PlatformIcon);
    sized->images.push_back(*best);
    PlatformIcon* result = sized.get();
    sizedIcons[key] = std::move(sized);
    return result;
}

ATOM RegisterClassExW(const WNDCLASSEXW* windowClass)
{
    if (!windowClass || !windowClass->lpszClassName || !windowClass->lpfnWndProc || findClass(windowClass->lpszClassName))
        return 0;
    RegisteredClass c;
    c.name = windowClass->lpszClassName;
    c.info = *windowClass;
    c.info.lpszClassName = nullptr;  // the copy in name outlives the caller's string
    classes.push_back(c);
    return ++lastAtom;
}

BOOL UnregisterClassW(LPCWSTR className, HINSTANCE)
{
    RegisteredClass* c = findClass(className);
    if (!c)
        return FALSE;
    for (PlatformWindow* w : liveWindows)
        if (w->className == c->name)
            return FALSE;
    classes.erase(classes.begin() + (c - classes.data()));
    return TRUE;
}

HWND GetDesktopWindow()
{
    return &desktopWindow;
}

HWND CreateWindowExW(DWORD, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y, int width, int height,
    HWND, HMENU, HINSTANCE instance, LPVOID)
{
    RegisteredClass* c = findClass(className);
    if (!c || !platformInitVideo())
        return nullptr;
    std::string title = platformUtf8(windowName ? windowName : L"");
    int left = x == CW_USEDEFAULT ? static_cast<int>(SDL_WINDOWPOS_UNDEFINED) : x;
    int top = y == CW_USEDEFAULT ? static_cast<int>(SDL_WINDOWPOS_UNDEFINED) : y;
    int w = width == CW_USEDEFAULT ? 640 : width;
    int h = height == CW_USEDEFAULT ? 480 : height;
    SDL_Window* sdl = SDL_CreateWindow(title.c_str(), left, top, w, h, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!sdl)
    {
        std::fprintf(stderr, "Vorlan: could not create the window: %s\n", SDL_GetError());
        return nullptr;
    }
    PlatformWindow* window = new PlatformWindow();
    window->sdl = sdl;
    window->sdlId = SDL_GetWindowID(sdl);
    window->windowProc = c->info.lpfnWndProc;
    window->instance = instance;
    window->className = c->name;
    window->needsPaint = false;
    window->hasReportedSize = false;
    window->reportedWidth = 0;
    window->reportedHeight = 0;
    window->destroying = false;
    setWindowIcon(window, c->info.hIcon ? c->info.hIcon : c->info.hIconSm);
    liveWindows.push_back(window);
    if (window->windowProc(window, WM_CREATE, 0, 0) == -1)
    {
        DestroyWindow(window);
        return nullptr;
    }
    if (style & WS_VISIBLE)
        ShowWindow(window, SW_SHOW);
    return window;
}

BOOL ShowWindow(HWND window, int command)
{
    if (!isLive(window))
        return FALSE;
    BOOL wasVisible = (SDL_GetWindowFlags(window->sdl) & SDL_WINDOW_SHOWN) ? TRUE : FALSE;
    switch (command)
    {
    case SW_HIDE:
        SDL_HideWindow(window->sdl);
        break;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
        SDL_ShowWindow(window->sdl);
        SDL_MinimizeWindow(window->sdl);
        break;
    default:
        SDL_ShowWindow(window->sdl);
        SDL_RaiseWindow(window->sdl);
        window->needsPaint = true;  // a window that appears has everything to draw
        break;
    }
    return wasVisible;
}

BOOL CloseWindow(HWND window)
{
    if (!isLive(window))
        return FALSE;
    SDL_MinimizeWindow(window->sdl);
    return TRUE;
}

BOOL DestroyWindow(HWND window)
{
    if (!isLive(window))
        return FALSE;
    // The window still exists while its procedure sees WM_DESTROY; destroying
    // it again from there does nothing.
    if (window->destroying)
        return FALSE;
    window->destroying = true;
    window->windowProc(window, WM_DESTROY, 0, 0);
    liveWindows.erase(std::find(liveWindows.begin(), liveWindows.end(), window));
    postedMessages.erase(std::remove_if(postedMessages.begin(), postedMessages.end(),
                             [window](const MSG& m) { return m.hwnd == window; }),
        postedMessages.end());
    if (window->drawable)
        platformDestroyDrawableWindow(window->drawable);
    SDL_DestroyWindow(window->sdl);
    delete window;
    return TRUE;
}

SDL_Window* platformMakeDrawableWindow(HWND window)
{
    if (!isLive(window))
        return nullptr;
    if (!window->drawable)
        window->drawable = platformCreateDrawableWindow(window->sdl);
    return window->drawable;
}

SDL_Window* platformDrawableWindow(HWND window)
{
    return isLive(window) ? window->drawable : nullptr;
}

void platformDropDrawableWindow(HWND window)
{
    if (!isLive(window) || !window->drawable)
        return;
    platformDestroyDrawableWindow(window->drawable);
    window->drawable = nullptr;
}

BOOL IsWindow(HWND window)
{
    return isLive(window) ? TRUE : FALSE;
}

BOOL GetWindowRect(HWND window, RECT* rect)
{
    if (!rect)
        return FALSE;
    if (window == &desktopWindow)
    {
        SDL_Rect bounds = {0, 0, 1024, 768};
        if (SDL_WasInit(SDL_INIT_VIDEO))
            SDL_GetDisplayBounds(0, &bounds);
        *rect = {bounds.x, bounds.y, bounds.x + bounds.w, bounds.y + bounds.h};
        return TRUE;
    }
    if (!isLive(window))
        return FALSE;
    if (window->hasReportedSize)
    {
        *rect = {0, 0, window->reportedWidth, window->reportedHeight};
        return TRUE;
    }
    int x = 0, y = 0, w = 0, h = 0;
    SDL_GetWindowPosition(window->sdl, &x, &y);
    SDL_GetWindowSize(window->sdl, &w, &h);
    *rect = {x, y, x + w, y + h};
    return TRUE;
}

BOOL IsIconic(HWND window)
{
    if (!isLive(window))
        return FALSE;
    return (SDL_GetWindowFlags(window->sdl) & SDL_WINDOW_MINIMIZED) ? TRUE : FALSE;
}

BOOL IsWindowVisible(HWND window)
{
    if (!isLive(window))
        return FALSE;
    // SDL marks a window hidden when the desktop unmaps it, too.
    return (SDL_GetWindowFlags(window->sdl) & SDL_WINDOW_HIDDEN) ? FALSE : TRUE;
}

DWORD MsgWaitForMultipleObjects(DWORD count, const HANDLE*, BOOL, DWORD milliseconds, DWORD)
{
    if (count != 0 || !postedMessages.empty() || quitPosted)
        return WAIT_OBJECT_0;
    for (PlatformWindow* w : liveWindows)
        if (w->needsPaint)
            return WAIT_OBJECT_0;
    if (!SDL_WasInit(SDL_INIT_VIDEO))
    {
        Sleep(milliseconds);
        return WAIT_TIMEOUT;
    }
    // The event stays in SDL's queue for the next PeekMessageW.
    int timeout = milliseconds > 0x7FFFFFFFu ? 0x7FFFFFFF : static_cast<int>(milliseconds);
    return SDL_WaitEventTimeout(nullptr, timeout) ? WAIT_OBJECT_0 : WAIT_TIMEOUT;
}

BOOL PeekMessageW(MSG* message, HWND window, UINT filterMin, UINT filterMax, UINT removeMessage)
{
    if (!message)
        return FALSE;
    pumpEvents();
    bool remove = (removeMessage & PM_REMOVE) != 0;
    for (auto it = postedMessages.begin(); it != postedMessages.end(); ++it)
    {
        if (!matches(*it, window, filterMin, filterMax))
            continue;
        *message = *it;
        if (remove)
            postedMessages.erase(it);
        return TRUE;
    }
    bool wantsQuit = (filterMin == 0 && filterMax == 0) || (WM_QUIT >= filterMin && WM_QUIT <= filterMax);
    if (quitPosted && wantsQuit)
    {
        std::memset(message, 0, sizeof *message);
        message->message = WM_QUIT;
        message->wParam = static_cast<WPARAM>(quitCode);
        message->time = timeGetTime();
        if (remove)
            quitPosted = false;
        return TRUE;
    }
    bool wantsPaint = (filterMin == 0 && filterMax == 0) || (WM_PAINT >= filterMin && WM_PAINT <= filterMax);
    if (wantsPaint)
    {
        for (PlatformWindow* w : liveWindows)
        {
            if (!w->needsPaint || (window && w != window))
                continue;
            // Like Windows, WM_PAINT stays due until the window is validated.
            std::memset(message, 0, sizeof *message);
            message->hwnd = w;
            message->message = WM_PAINT;
            message->time = timeGetTime();
            return TRUE;
        }
    }
    return FALSE;
}

BOOL TranslateMessage(const MSG*)
{
    // No keyboard messages are produced, so there is nothing to translate.
    return FALSE;
}

LRESULT DispatchMessageW(const MSG* message)
{
    if (!message || !isLive(message->hwnd))
        return 0;
    return message->hwnd->windowProc(message->hwnd, message->message, message->wParam, message->lParam);
}

LRESULT DefWindowProcW(HWND window, UINT message, WPARAM, LPARAM)
{
    switch (message)
    {
    case WM_CLOSE:
        DestroyWindow(window);
        return 0;
    case WM_PAINT:
        ValidateRect(window, nullptr);
        return 0;
    default:
        return 0;
    }
}

BOOL PostMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (window && !isLive(window))
        return FALSE;
    post(window, message, wParam, lParam);
    return TRUE;
}

BOOL ValidateRect(HWND window, const RECT*)
{
    if (!isLive(window))
        return FALSE;
    window->needsPaint = false;
    return TRUE;
}

BOOL InvalidateRect(HWND window, const RECT*, BOOL)
{
    if (!isLive(window))
        return FALSE;
    window->needsPaint = true;
    return TRUE;
}

void PostQuitMessage(int exitCode)
{
    quitPosted = true;
    quitCode = exitCode;
}

int MessageBoxA(HWND, LPCSTR text, LPCSTR caption, UINT type)
{
    PlatformMessageBox box;
    box.text = text ? text : "";
    box.caption = caption ? caption : "";
    box.type = type;
    messageBoxes.push_back(box);
    std::fprintf(stderr, "%s: %s\n", box.caption.c_str(), box.text.c_str());
    if (hasRealDisplay())
    {
        EndSignals before;
        endAtOnceOnSignals(before);
        const char* driver = SDL_GetCurrentVideoDriver();
        const bool shown = driver && std::strcmp(driver, "x11") == 0 && platformShowX11MessageBox(box.caption, box.text);
        if (!shown)
        {
            Uint32 flags = SDL_MESSAGEBOX_INFORMATION;
            if ((type & 0xF0u) == MB_ICONHAND)
                flags = SDL_MESSAGEBOX_ERROR;
            else if ((type & 0xF0u) == MB_ICONWARNING)
                flags = SDL_MESSAGEBOX_WARNING;
            SDL_ShowSimpleMessageBox(flags, box.caption.c_str(), box.text.c_str(), nullptr);
        }
        restoreEndSignals(before);
    }
    return IDOK;
}

int ShowCursor(BOOL show)
{
    cursorDisplayCount += show ? 1 : -1;
    if (SDL_WasInit(SDL_INIT_VIDEO))
        SDL_ShowCursor(cursorDisplayCount >= 0 ? SDL_ENABLE : SDL_DISABLE);
    return cursorDisplayCount;
}

const std::vector<PlatformMessageBox>& platformRecordedMessageBoxes()
{
    return messageBoxes;
}

void platformClearRecordedMessageBoxes()
{
    messageBoxes.clear();
}

BOOL GetCursorPos(POINT* point)
{
    Uint32 windowId = 0;
    int x = 0, y = 0;
    if (!point || !platformPointerPosition(&windowId, &x, &y))
        return FALSE;
    SDL_Window* window = SDL_GetWindowFromID(windowId);
    if (!window)
        return FALSE;
    int left = 0, top = 0;
    SDL_GetWindowPosition(window, &left, &top);
    *point = {left + x, top + y};
    return TRUE;
}

BOOL ScreenToClient(HWND window, POINT* point)
{
    if (!point || !isLive(window))
        return FALSE;
    int left = 0, top = 0, width = 0, height = 0;
    SDL_GetWindowPosition(window->sdl, &left, &top);
    SDL_GetWindowSize(window->sdl, &width, &height);
    double x = point->x - left, y = point->y - top;
    if (window->hasReportedSize)
    {
        RECT shown = platformPictureRect(width, height, window->reportedWidth, window->reportedHeight);
        if (shown.right <= shown.left || shown.bottom <= shown.top)
            return FALSE;
        x = (x - shown.left) * window->reportedWidth / (shown.right - shown.left);
        y = (y - shown.top) * window->reportedHeight / (shown.bottom - shown.top);
    }
    *point = {(LONG)std::floor(x), (LONG)std::floor(y)};
    return TRUE;
}

int platformCursorDisplayCount()
{
    return cursorDisplayCount;
}

const std::vector<PlatformFileProblem>& platformIconProblems()
{
    return iconProblems;
}

void platformForgetLoadedIcons()
{
    loadedIcons.clear();
    sizedIcons.clear();
}

void platformDiscardMessages()
{
    postedMessages.clear();
    swallowedKeys.clear();
    quitPosted = false;
    quitCode = 0;
}


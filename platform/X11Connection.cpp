// The connection to the X server behind SDL's x11 driver: what happens when
// it breaks (declared in PlatformWindow.h and Win32.h), the size the server
// gives a window's GL drawable, and the window inside the game's window that
// holds the GL's drawable. Xlib calls its I/O
// error handler once the server is gone and ends the process when the
// handler returns; the default handler only prints a line and exits with 1,
// so the player's data would not be saved and the error log would say nothing.
#include "platform/PlatformWindow.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <string>

#include <unistd.h>

namespace
{
PlatformDisplayLostHandler displayLostHandler = nullptr;

// Runs inside whatever Xlib call found the connection broken. It must not
// return (Xlib would exit) and must not call Xlib again (the connection is
// unusable); the game's handler keeps to that.
int onConnectionLost(Display*)
{
    // A second call can only come from inside the first; it ends at once.
    static bool lost = false;
    if (!lost)
    {
        lost = true;
        if (displayLostHandler)
            displayLostHandler();
    }
    // _exit, not exit: exit would run the teardown of SDL, GL and the
    // game's windows, all of which would talk to the server that is gone.
    _exit(1);
}
} // namespace

void platformSetDisplayLostHandler(PlatformDisplayLostHandler handler)
{
    displayLostHandler = handler;
}

void platformWatchX11Connection()
{
    XSetIOErrorHandler(onConnectionLost);
}

namespace
{
bool x11Window(SDL_Window* window, Display** display, Window* handle)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return false;
    *display = info.info.x11.display;
    *handle = info.info.x11.window;
    return true;
}

int ignoreError(Display*, XErrorEvent*)
{
    return 0;
}

bool serverSize(Display* display, Window handle, int* width, int* height)
{
    Window root;
    int x = 0, y = 0;
    unsigned int w = 0, h = 0, border = 0, depth = 0;
    if (!XGetGeometry(display, handle, &root, &x, &y, &w, &h, &border, &depth))
        return false;
    *width = (int)w;
    *height = (int)h;
    return true;
}
} // namespace

void platformDrawableSize(SDL_Window* window, int* width, int* height)
{
    SDL_GL_GetDrawableSize(window, width, height);
    // The server's own answer: SDL learns of a resize only when its event
    // comes in, and the GL sizes the window's buffers by the server's size.
    Display* display = nullptr;
    Window handle = 0;
    if (x11Window(window, &display, &handle))
        serverSize(display, handle, width, height);
}

SDL_Window* platformCreateDrawableWindow(SDL_Window* window)
{
    Display* display = nullptr;
    Window parent = 0;
    int width = 0, height = 0;
    if (!x11Window(window, &display, &parent) || !serverSize(display, parent, &width, &height))
        return nullptr;
    // The game's visual, which the GL's context was chosen for. It selects
    // no input: the pointer's and the keys' events go on to the game's
    // window, as if this one were not there.
    XSetWindowAttributes attributes{};
    attributes.background_pixel = BlackPixel(display, DefaultScreen(display));
    attributes.event_mask = NoEventMask;
    Window child = XCreateWindow(display, parent, 0, 0, (unsigned)std::max(width, 1), (unsigned)std::max(height, 1), 0,
                                 CopyFromParent, InputOutput, CopyFromParent, CWBackPixel | CWEventMask, &attributes);
    if (!child)
        return nullptr;
    XMapWindow(display, child);
    XSync(display, False);
    const char* previous = SDL_GetHint(SDL_HINT_VIDEO_FOREIGN_WINDOW_OPENGL);
    std::string kept = previous ? previous : "";
    SDL_SetHint(SDL_HINT_VIDEO_FOREIGN_WINDOW_OPENGL, "1");
    SDL_Window* drawable = SDL_CreateWindowFrom(reinterpret_cast<void*>(child));
    SDL_SetHint(SDL_HINT_VIDEO_FOREIGN_WINDOW_OPENGL, previous ? kept.c_str() : nullptr);
    if (!drawable)
    {
        XDestroyWindow(display, child);
        XSync(display, False);
    }
    return drawable;
}

void platformFitDrawableWindow(SDL_Window* drawable, SDL_Window* window, int mostWidth, int mostHeight, int* width,
                               int* height)
{
    Display* display = nullptr;
    Window child = 0, parent = 0;
    int w = 0, h = 0;
    if (!x11Window(drawable, &display, &child) || !x11Window(window, &display, &parent) ||
        !serverSize(display, parent, &w, &h))
    {
        *width = *height = 0;
        return;
    }
    if (mostWidth > 0 && mostHeight > 0)
    {
        w = std::min(w, mostWidth);
        h = std::min(h, mostHeight);
    }
    w = std::max(w, 1);
    h = std::max(h, 1);
    int now = 0, nowHeight = 0;
    if (!serverSize(display, child, &now, &nowHeight) || now != w || nowHeight != h)
    {
        XResizeWindow(display, child, (unsigned)w, (unsigned)h);
        XFlush(display);
    }
    *width = w;
    *height = h;
}

void platformDestroyDrawableWindow(SDL_Window* drawable)
{
    Display* display = nullptr;
    Window child = 0;
    bool x11 = x11Window(drawable, &display, &child);
    if (drawable)
        SDL_DestroyWindow(drawable);
    if (x11)
    {
        // The window layer takes this window before the game's; should it
        // ever be gone already, the server's BadWindow must not end the
        // process (Xlib's default handler exits).
        XSync(display, False);
        XErrorHandler previous = XSetErrorHandler(ignoreError);
        XDestroyWindow(display, child);
        XSync(display, False);
        XSetErrorHandler(previous);
    }
}

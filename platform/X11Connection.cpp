// The connection to the X server behind SDL's x11 driver: what happens when
// it breaks (declared in PlatformWindow.h and Win32.h), and the size the
// server gives a window's GL drawable. Xlib calls its I/O
// error handler once the server is gone and ends the process when the
// handler returns; the default handler only prints a line and exits with 1,
// so the player's data would not be saved and the error log would say nothing.
#include "platform/PlatformWindow.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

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

void platformDrawableSize(SDL_Window* window, int* width, int* height)
{
    SDL_GL_GetDrawableSize(window, width, height);
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return;
    // The server's own answer: SDL learns of a resize only when its event
    // comes in, and the GL sizes the window's buffers by the server's size.
    Window root;
    int x = 0, y = 0;
    unsigned int w = 0, h = 0, border = 0, depth = 0;
    if (XGetGeometry(info.info.x11.display, info.info.x11.window, &root, &x, &y, &w, &h, &border, &depth))
    {
        *width = (int)w;
        *height = (int)h;
    }
}

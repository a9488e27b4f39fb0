// PlatformPointer: where the system pointer is, and how far it moved without
// any relative motion. See PlatformWindow.h.
//
// While the mouse is held in SDL's relative mode, SDL reports only the
// relative motion X's raw events carry: pointer moves made to absolute
// positions (a virtual machine's or remote desktop's pointer, a tablet,
// xdotool's mousemove) bring no raw event, and SDL shows nothing of them. X
// still moves the pointer and sends its XInput2 motion event, so this watch
// reads those: a motion event whose time matches a raw event's is a relative
// device's (SDL counts it already), any other was an absolute move, and its
// distance from the last position is added to the absolute motion. Outside
// relative mode SDL's own motion events carry the pointer's position.
#include "platform/PlatformEvents.h"
#include "platform/PlatformWindow.h"

#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11) && __has_include(<X11/extensions/XInput2.h>)
#include <X11/extensions/XInput2.h>
#define VORLAN_POINTER_XINPUT2 1
#endif

#include <algorithm>
#include <cmath>

namespace
{

struct PointerTrack
{
    bool known = false;       // a position was seen
    Uint32 windowId = 0;      // the SDL window it was seen in
    int x = 0;                // in that window, pixels from its top left
    int y = 0;
    unsigned long lastRawTime = 0; // X server time of the last raw motion
    bool rawSeen = false;
    int absoluteDx = 0;       // pointer motion with no relative motion, pixels
    int absoluteDy = 0;
};

PointerTrack track;

// A new position in the window; counted as absolute motion when asked.
void seePosition(Uint32 windowId, int x, int y, bool absolute)
{
    if (absolute && track.known && track.windowId == windowId)
    {
        track.absoluteDx += x - track.x;
        track.absoluteDy += y - track.y;
    }
    track.known = true;
    track.windowId = windowId;
    track.x = x;
    track.y = y;
}

#ifdef VORLAN_POINTER_XINPUT2
// The SDL window whose X window is the given one, or null.
SDL_Window* windowForX11(unsigned long xwindow)
{
    SDL_Window* focus = SDL_GetMouseFocus();
    SDL_Window* candidates[] = {focus, SDL_GetKeyboardFocus()};
    for (SDL_Window* window : candidates)
    {
        if (!window)
            continue;
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11 &&
            info.info.x11.window == xwindow)
            return window;
    }
    return nullptr;
}

void watchX11(const XEvent& event)
{
    if (event.type != GenericEvent)
        return;
    const XGenericEventCookie& cookie = event.xcookie;
    if (!cookie.data)
        return;
    if (cookie.evtype == XI_RawMotion)
    {
        track.lastRawTime = static_cast<const XIRawEvent*>(cookie.data)->time;
        track.rawSeen = true;
    }
    else if (cookie.evtype == XI_Motion)
    {
        const XIDeviceEvent* motion = static_cast<const XIDeviceEvent*>(cookie.data);
        SDL_Window* window = windowForX11(motion->event);
        if (!window)
            return;
        bool relative = track.rawSeen && motion->time == track.lastRawTime;
        seePosition(SDL_GetWindowID(window), (int)std::floor(motion->event_x), (int)std::floor(motion->event_y),
                    !relative);
    }
}
#endif

void watchPointer(const SDL_Event& event, void*)
{
    if (event.type == SDL_MOUSEMOTION && !SDL_GetRelativeMouseMode())
    {
        // SDL's own position; the relative motion that goes with it is SDL's
        // to report.
        seePosition(event.motion.windowID, event.motion.x, event.motion.y, false);
    }
#ifdef VORLAN_POINTER_XINPUT2
    else if (event.type == SDL_SYSWMEVENT && event.syswm.msg && event.syswm.msg->subsystem == SDL_SYSWM_X11)
    {
        watchX11(event.syswm.msg->msg.x11.event);
    }
#endif
}

} // namespace

void platformTrackPointer()
{
    // X's events reach the watch (with their XInput2 data) only this way.
    // Both are done at every start of the video: a restarted SDL has them
    // off and has forgotten its watches.
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    platformWatchEvents(watchPointer, nullptr);
}

bool platformPointerPosition(Uint32* windowId, int* x, int* y)
{
    if (!track.known)
        return false;
    *windowId = track.windowId;
    *x = track.x;
    *y = track.y;
    return true;
}

void platformTakeAbsolutePointerMotion(int* dx, int* dy)
{
    if (dx)
        *dx = track.absoluteDx;
    if (dy)
        *dy = track.absoluteDy;
    track.absoluteDx = 0;
    track.absoluteDy = 0;
}

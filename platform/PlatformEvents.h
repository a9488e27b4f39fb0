// PlatformEvents: the platform layer's one watch on SDL's events. Every part
// of the layer that must see events as SDL takes them in (DirectInput's
// presses and wheel, the Direct3D device's focus and minimising, the pointer
// tracker's absolute moves, the game pads' presses) subscribes here; nothing else in the program
// calls SDL_AddEventWatch. For the platform layer only.
//
// How to subscribe:
//
//     void onEvent(const SDL_Event& event, void* user) { ... }
//     platformWatchEvents(onEvent, this);    // from now on onEvent sees every event
//     platformUnwatchEvents(onEvent, this);  // before `this` goes away
//
// A watcher sees each event once, at the moment SDL takes it in: from the
// pump inside PeekMessageW, or from SDL_PushEvent. That is before the message
// queue turns it into a window message, and whether or not anybody takes it
// from SDL's queue later. Watchers are called in the order they subscribed.
// The same watcher and user subscribed twice is called once. A watcher may
// subscribe or unsubscribe (itself or another) while it is being called: one
// unsubscribed is not called again, even for the event at hand; one
// subscribed sees the next event. Everything runs on the thread that pushes
// the event, which in this game is always the frame loop's thread.
#pragma once

#include <SDL.h>

typedef void (*PlatformEventWatch)(const SDL_Event& event, void* user);

void platformWatchEvents(PlatformEventWatch watch, void* user);
void platformUnwatchEvents(PlatformEventWatch watch, void* user);

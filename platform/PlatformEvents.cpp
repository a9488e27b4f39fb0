// The platform layer's one watch on SDL's events: see PlatformEvents.h.
#include "platform/PlatformEvents.h"

#include <algorithm>
#include <vector>

namespace
{

struct Watcher
{
    PlatformEventWatch watch; // null once unsubscribed during a dispatch
    void* user;
};

std::vector<Watcher> watchers;
// How many dispatches are running (a watcher may push an event of its own).
int dispatching = 0;

int SDLCALL dispatch(void*, SDL_Event* event)
{
    ++dispatching;
    // Watchers subscribed by a watcher start with the next event.
    size_t count = watchers.size();
    for (size_t i = 0; i < count; ++i)
    {
        Watcher watcher = watchers[i];
        if (watcher.watch)
            watcher.watch(*event, watcher.user);
    }
    if (--dispatching == 0)
        watchers.erase(std::remove_if(watchers.begin(), watchers.end(), [](const Watcher& w) { return !w.watch; }),
                       watchers.end());
    return 1;
}

std::vector<Watcher>::iterator find(PlatformEventWatch watch, void* user)
{
    return std::find_if(watchers.begin(), watchers.end(),
                        [&](const Watcher& w) { return w.watch == watch && w.user == user; });
}

} // namespace

void platformWatchEvents(PlatformEventWatch watch, void* user)
{
    if (!watch)
        return;
    if (find(watch, user) == watchers.end())
        watchers.push_back({watch, user});
    // SDL forgets its watches when its event loop stops (the last
    // SDL_QuitSubSystem of video or events), so the dispatch is put back on
    // every subscription, a repeated one too, rather than once. Inside a
    // dispatch it is there.
    if (dispatching == 0)
    {
        SDL_DelEventWatch(dispatch, nullptr);
        SDL_AddEventWatch(dispatch, nullptr);
    }
}

void platformUnwatchEvents(PlatformEventWatch watch, void* user)
{
    auto found = find(watch, user);
    if (found == watchers.end())
        return;
    if (dispatching > 0)
        found->watch = nullptr;
    else
        watchers.erase(found);
}

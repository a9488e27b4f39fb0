#include "platform/PlatformEvents.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// What the watchers saw, as "<watcher><event code>" in the order they saw it.
std::vector<std::string> seen;

struct Watcher
{
    char name;
    // Run on the next event this watcher sees, then forgotten.
    void (*action)(Watcher* self) = nullptr;
    Watcher* other = nullptr;
};

void record(const SDL_Event& event, void* user)
{
    Watcher* watcher = static_cast<Watcher*>(user);
    seen.push_back(std::string(1, watcher->name) + std::to_string(event.user.code));
    if (auto action = watcher->action)
    {
        watcher->action = nullptr;
        action(watcher);
    }
}

class PlatformEventsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
        seen.clear();
        eventType = SDL_RegisterEvents(1);
        ASSERT_NE(eventType, (Uint32)-1);
    }
    void TearDown() override
    {
        for (Watcher* w : {&a, &b, &c})
            platformUnwatchEvents(record, w);
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
    }
    void push(int code)
    {
        SDL_Event event = {};
        event.type = eventType;
        event.user.code = code;
        SDL_PushEvent(&event);
    }
    Uint32 eventType = 0;
    Watcher a{'a'}, b{'b'}, c{'c'};
};

TEST_F(PlatformEventsTest, WatchersSeeEachEventOnceInTheOrderTheySubscribed)
{
    platformWatchEvents(record, &b);
    platformWatchEvents(record, &a);
    platformWatchEvents(record, &b); // twice is still once
    push(1);
    platformUnwatchEvents(record, &b);
    push(2);
    EXPECT_EQ(seen, (std::vector<std::string>{"b1", "a1", "a2"}));
}

TEST_F(PlatformEventsTest, AWatcherMayUnsubscribeOrSubscribeWhileBeingCalled)
{
    // a takes b away before b's turn and brings c in; c starts with the next event.
    a.other = &b;
    a.action = [](Watcher* self) {
        platformUnwatchEvents(record, self->other);
        platformWatchEvents(record, self->other->other);
    };
    b.other = &c;
    platformWatchEvents(record, &a);
    platformWatchEvents(record, &b);
    push(1);
    push(2);
    EXPECT_EQ(seen, (std::vector<std::string>{"a1", "a2", "c2"}));

    // A watcher that leaves during its own call is not called again.
    seen.clear();
    c.action = [](Watcher* self) { platformUnwatchEvents(record, self); };
    push(3);
    push(4);
    EXPECT_EQ(seen, (std::vector<std::string>{"a3", "c3", "a4"}));
}

TEST_F(PlatformEventsTest, WatchersOutliveARestartOfSdlsEventLoop)
{
    // SDL drops its own watches when its event loop stops; the next
    // subscription puts the one dispatch back for every watcher.
    platformWatchEvents(record, &a);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    platformWatchEvents(record, &b);
    push(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"a1", "b1"}));
}

}  // namespace

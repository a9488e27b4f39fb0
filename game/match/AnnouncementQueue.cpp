/*
 * Plays the queued announcements one at a time. When idle, update takes the oldest waiting one; on
 * later updates it advances that one's time and derives alpha from the fade constants until the
 * time passes end.
 */
#include "game/match/AnnouncementQueue.h"

// time is set here because clear leaves it as it was.
AnnouncementQueue::AnnouncementQueue() : active(false), alpha(0.0f), time(0.0f)
{
    clear();
}

void AnnouncementQueue::push(const std::string& text, ZEImage* picture)
{
    pending.push_back(Announcement(text, picture));
}

void AnnouncementQueue::update(float dt)
{
    if (!active)
    {
        if (pending.empty())
            return;
        current = pending.front();
        pending.erase(pending.begin());
        active = true;
        time = 0.0f;
        return;
    }
    time += dt;
    if (time > end)
    {
        // Alpha keeps its last value: close to 0 after the fade-out.
        time = 0.0f;
        active = false;
        current = Announcement();
        return;
    }
    // For example, at time 2.4 s alpha is (2.7 - 2.4) / 0.6 = 0.5.
    if (time < fadeInEnd)
        alpha = time / fadeInEnd;
    else if (time < fadeOutStart)
        alpha = 1.0f;
    else
        alpha = (end - time) / fadeOutLength;
}

void AnnouncementQueue::clear()
{
    active = false;
    current = Announcement();
    alpha = 0.0f;
    pending.clear();
}

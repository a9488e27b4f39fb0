// AnnouncementQueue: the match screen's messages, shown one at a time: each
// fades in for 0.7 s, stays until 2.1 s, fades out until 2.7 s, and the next
// waiting one starts on the update after it ended. Embedded in the match
// screen, which pushes goals and dead balls, updates it once per unpaused
// frame (so a paused match freezes it) and clears it when the match is left.
// The HUD reads active, current and alpha.
#pragma once

#include <vector>

#include "game/match/Announcement.h"

class AnnouncementQueue
{
public:
    static constexpr float fadeInEnd = 0.7f;   // seconds: alpha rises to 1 until here
    static constexpr float fadeOutStart = 2.1f; // seconds: fully shown until here
    static constexpr float end = 2.7f;          // seconds: the announcement's whole length
    static constexpr float fadeOutLength = 0.6f; // seconds, end - fadeOutStart

    bool active;                    // an announcement is being shown
    Announcement current;           // the one shown; empty text and no picture when idle
    float alpha;                    // opacity 0..1 of the current one
    std::vector<Announcement> pending; // waiting ones, oldest first; unbounded
    float time;                     // seconds since the current one started

    // An empty queue.
    AnnouncementQueue();

    // Appends a message to the waiting ones.
    void push(const std::string& text, ZEImage* picture);

    // Idle: starts the oldest waiting one (alpha stays as it was on this
    // update). Active: advances the time by dt seconds and sets alpha, or ends
    // the announcement once it is past its length.
    void update(float dt);

    // Back to idle at once, the waiting ones dropped; time stays as it was.
    void clear();
};

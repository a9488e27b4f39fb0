// ScreenTimer: a named countdown held by value in a screen's timer list. When
// it runs out the screen's onTimer receives it once and the screen drops it.
#pragma once

#include <string>

struct ScreenTimer
{
    std::string name;     // how the screen's onTimer tells its timers apart
    float seconds = 0.0f; // time left, seconds
    bool fired = false;   // ran out in the current update

    ScreenTimer(const std::string& name, float seconds) : name(name), seconds(seconds) {}
};

// ZEScreen: the base of every screen. Exactly one screen is current (the
// renderer's currentScreen): the frame calls its update once per frame and the
// renderer its render in both sprite passes. The default update counts the
// screen's timers down and turns the game cursor and the left mouse button into
// per-component events and focus changes; the default render draws the
// components. A screen owns its components and timers; screens are made at
// start-up and live for the whole run.
#pragma once

#include <string>
#include <vector>

#include "engine/gui/GUIComponent.h"
#include "engine/gui/ScreenTimer.h"

class ZERenderer;
class ZEInput;

class ZEScreen
{
public:
    ZERenderer* renderer;                     // draws; its cursor position is read by update
    bool showPointer = true;                  // the renderer draws the mouse pointer after pass 2
    GUIComponent* focusedComponent = nullptr; // holds the keyboard focus, or null
    ZEInput* input;                           // left button for update; keys for screens and widgets
    std::vector<GUIComponent*> components;    // owned; hit-test and drawing order = order of adding
    GUIComponent* hoveredComponent = nullptr; // under the cursor at the last update
    bool lastButtonDown = false;              // left button as the last update saw it
    int lastCursorX = 0;                      // cursor as the last update saw it
    int lastCursorY = 0;
    int pressX = 0;                           // cursor at the last press of the left button
    int pressY = 0;
    std::vector<ScreenTimer> timers;          // running timers in the order they were started

    ZEScreen(ZERenderer* renderer, ZEInput* input);
    ZEScreen(const ZEScreen&) = delete;
    ZEScreen& operator=(const ZEScreen&) = delete;
    // Deletes every component.
    virtual ~ZEScreen();

    // Timers, then the mouse events and focus, then every component's update.
    virtual void update(float dt);
    // Pass 2 draws every component in list order; other passes draw nothing.
    virtual void render(int pass);
    virtual void onEnter() {}
    virtual void onLeave() {}
    virtual void onDeviceLost() {}
    virtual void onDeviceRestored() {}
    // The game's window lost the keyboard focus (another window, the
    // desktop's overview): the player has turned to something else.
    virtual void onFocusLost() {}
    // A widget of this screen reports an event under its action name.
    virtual void onAction(const std::string& name) { (void)name; }
    // Whether the screen takes its widgets' actions at the moment: true here;
    // a derived screen may refuse them for a while (a game screen on its way
    // out has acted for the last time).
    virtual bool takesActions() const { return true; }
    // A timer of this screen ran out. The reference is valid until the
    // handler starts another timer.
    virtual void onTimer(ScreenTimer& timer) { (void)timer; }

    // How a widget reports an action: handed to onAction while the screen
    // takesActions, dropped otherwise.
    void takeAction(const std::string& name);

    // The first component in list order containing the point, or null.
    GUIComponent* componentAt(int x, int y);
    // Counts every timer down and calls onTimer for those that ran out.
    void updateTimers(float dt);
};

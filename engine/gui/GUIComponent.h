// GUIComponent: a rectangle on one screen that receives the mouse events the
// screen works out for it (positions relative to its top-left corner) and is
// updated and drawn by the screen once per frame. The base of every widget.
// Created on the heap by the screen that shows it and owned by that screen
// from when it is added to the screen's component list.
#pragma once

class ZEScreen;

class GUIComponent
{
public:
    int x = 0;               // top-left corner, screen pixels
    int y = 0;
    int width = 0;           // size, pixels
    int height = 0;
    ZEScreen* owner = nullptr; // the screen that holds the component
    bool focused = false;    // holds the keyboard focus

    GUIComponent() = default;
    GUIComponent(const GUIComponent&) = delete;
    GUIComponent& operator=(const GUIComponent&) = delete;
    virtual ~GUIComponent() = default;

    virtual void update(float dt) { (void)dt; }
    virtual void render() {}
    virtual void onMouseMove(int x, int y) { (void)x; (void)y; }
    virtual void onMouseLeave() {}
    virtual void onMouseDown(int x, int y) { (void)x; (void)y; }
    virtual void onMouseUp(int x, int y) { (void)x; (void)y; }
    virtual void onClick(int x, int y) { (void)x; (void)y; }
};

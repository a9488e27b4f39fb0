/*
 * Runs a screen each frame. update counts the timers down, then compares the cursor and left
 * button with what the previous update saw to raise move, down, up and click events on the
 * component under the cursor, and then updates the components. render draws them only in pass 2.
 * Because edges come from lastButtonDown, a press held over many frames gives a single
 * onMouseDown.
 */
#include "engine/gui/ZEScreen.h"

#include "engine/input/ZEInput.h"
#include "engine/render/ZERenderer.h"

ZEScreen::ZEScreen(ZERenderer* renderer, ZEInput* input) : renderer(renderer), input(input)
{
}

void ZEScreen::takeAction(const std::string& name)
{
    if (takesActions())
        onAction(name);
}

ZEScreen::~ZEScreen()
{
    for (GUIComponent* component : components)
        delete component;
    components.clear();
}

void ZEScreen::update(float dt)
{
    updateTimers(dt);

    int cx = (int)renderer->cursorX;
    int cy = (int)renderer->cursorY;
    // DirectInput sets the high bit of a button's byte while that button is held.
    bool buttonDown = (input->mouseState.rgbButtons[0] & 0x80) != 0;
    bool wentDown = buttonDown && !lastButtonDown;
    bool wentUp = !buttonDown && lastButtonDown;

    GUIComponent* hit = componentAt(cx, cy);

    // A press anywhere but on the focused component takes the focus away.
    if (wentDown && focusedComponent != nullptr && focusedComponent != hit)
    {
        GUIComponent* losing = focusedComponent;
        losing->focused = false;
        if (losing->owner != nullptr)
            losing->owner->focusedComponent = nullptr;
        focusedComponent = nullptr;
    }

    // The old component gets onMouseLeave before the new one gets any event.
    if (hoveredComponent != nullptr && hoveredComponent != hit)
        hoveredComponent->onMouseLeave();

    if (wentDown)
    {
        pressX = cx;
        pressY = cy;
    }

    if (hit != nullptr)
    {
        // The events use coordinates relative to the component: a cursor at (110, 50) over a
        // component at (100, 40) gives (10, 10).
        int rx = cx - hit->x;
        int ry = cy - hit->y;
        if (cx != lastCursorX || cy != lastCursorY)
            hit->onMouseMove(rx, ry);
        if (wentDown)
            hit->onMouseDown(rx, ry);
        if (wentUp)
        {
            hit->onMouseUp(rx, ry);
            // A click needs the press and the release on the same component.
            if (componentAt(pressX, pressY) == hit)
                hit->onClick(rx, ry);
        }
    }

    hoveredComponent = hit;
    lastCursorX = cx;
    lastCursorY = cy;
    lastButtonDown = buttonDown;

    // Handlers may add components; those wait for the next frame.
    size_t n = components.size();
    for (size_t i = 0; i < n; ++i)
        components[i]->update(dt);
}

void ZEScreen::render(int pass)
{
    if (pass != 2)
        return;
    size_t n = components.size();
    for (size_t i = 0; i < n; ++i)
        components[i]->render();
}

GUIComponent* ZEScreen::componentAt(int x, int y)
{
    for (GUIComponent* c : components)
    {
        // Half-open on the right and bottom edges; when components overlap, the one added first
        // wins.
        if (c->x <= x && x < c->x + c->width && c->y <= y && y < c->y + c->height)
            return c;
    }
    return nullptr;
}

void ZEScreen::updateTimers(float dt)
{
    // Timers started by a handler during this pass are appended behind n and
    // first count down in the next update.
    size_t n = timers.size();
    bool anyFired = false;
    for (size_t i = 0; i < n; ++i)
    {
        // A large dt can take a timer below zero; it still fires only once, because it is dropped
        // below.
        timers[i].seconds = timers[i].seconds - dt;
        if (timers[i].seconds <= 0.0f)
        {
            timers[i].fired = true;
            anyFired = true;
            // Indexing rather than iterators keeps the loop valid when onTimer starts a timer and
            // the vector reallocates.
            onTimer(timers[i]);
        }
    }
    if (!anyFired)
        return;
    // The list is rebuilt from the timers that have not fired, which includes any started during
    // this pass.
    std::vector<ScreenTimer> running;
    for (const ScreenTimer& timer : timers)
    {
        if (!timer.fired)
            running.push_back(timer);
    }
    timers.swap(running);
}

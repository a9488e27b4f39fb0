// VLSelector: a value chooser with an arrow plate at each end and the current
// option's text centred between them (every setting of the settings screen).
// Pressing an active arrow steps to the previous or next option with the
// click sound and reports the selector's action name; there is no
// wrap-around, so the arrow at an end is drawn in the panel colour and stays
// silent and still. Made and owned by its screen, which fills `options`, sets
// the value with setValue before showing it and reads `value`.
#pragma once

#include "game/widgets/VLGUIComponent.h"

#include <string>
#include <vector>

class ZEFont;

class VLSelector : public VLGUIComponent
{
public:
    static constexpr int selectorHeight = 32; // pixels
    static constexpr int arrowWidth = 20;     // each end's plate, which takes presses, pixels

    std::string name;                 // action name given to the screen's onAction
    ZEFont* font;                     // font of the shown option; not owned
    std::string caption;              // text of the current option
    int captionX = 0;                 // caption offset from the left edge, pixels
    std::vector<std::string> options; // the option texts, filled by the owner
    int value = 0;                    // index of the current option
    bool leftHovered = false;         // the cursor is over the active left arrow
    bool rightHovered = false;        // the cursor is over the active right arrow

    // 32 pixels high and `width` wide, without options yet.
    VLSelector(ZEScreen* owner, VLSkin* skin, GuiSounds* guiSounds, ZEFont* font, int width, const std::string& name);

    // Makes the option at index (0 .. options - 1) current and centres its
    // text; no sound, no action. Any other index is a caller's mistake that
    // leaves the selector as it was.
    void setValue(int index);
    // The option at index with the click sound, then the action.
    void select(int index);

    void render() override;
    void onMouseMove(int x, int y) override;
    void onMouseLeave() override;
    void onMouseDown(int x, int y) override;

    // The pad: a selector takes the focus; left and right step the value as
    // the arrows do, the pointer standing on the arrow last used. At an end,
    // a new press (not a held, repeating one) leaves the selector.
    bool padFocusable() const override { return true; }
    void padPoint(int& px, int& py) const override;
    bool padStep(int direction, bool fromDPad, bool repeated) override;

private:
    int padArrow = 0; // the arrow the pad used last: -1 left, 1 right, 0 none

    // Whether a point x pixels from the left edge is on an arrow that can
    // still step the value.
    bool onActiveLeft(int x) const;
    bool onActiveRight(int x) const;
};

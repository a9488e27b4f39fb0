// VLSignedMeter: a steel plate with a white centre line and a bar that grows
// right of it for a positive value and left of it for a negative one (the
// match screen's ball spin). It only draws the value its owner writes; it
// takes no mouse events. Made by its screen, which places and sizes it, and
// owned by that screen.
#pragma once

#include "game/widgets/VLGUIComponent.h"

class VLSignedMeter : public VLGUIComponent
{
public:
    float value = 0.0f; // the shown value, -1..1; written by the owner

    // No size yet: the owner sets position, width and height.
    VLSignedMeter(ZEScreen* owner, VLSkin* skin);

    // The bar's signed length for the value, pixels: the half-width inside
    // the frame's ends ((width - 13) / 2) times the value, truncated toward
    // zero, so a value too small for a pixel draws no bar.
    int barLength() const;

    void render() override;
};

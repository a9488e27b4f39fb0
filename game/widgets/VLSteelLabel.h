// VLSteelLabel: a steel plate with a one-line caption in the small font, in
// white (the match screen's "BALL SPIN:"). It only draws; it takes no mouse
// events and reports nothing. Made and owned by its screen.
#pragma once

#include "game/widgets/VLGUIComponent.h"

#include <string>

class ZEFont;

class VLSteelLabel : public VLGUIComponent
{
public:
    static constexpr int labelHeight = 22;  // pixels
    static constexpr int captionMargin = 5; // caption inset from the left edge; the width leaves it on both sides, pixels

    ZEFont* font;        // the caption's font (the small font); not owned
    std::string caption; // the text

    // 22 pixels high and as wide as the caption in its font plus 10; the
    // owner places it and may set another width.
    VLSteelLabel(ZEScreen* owner, VLSkin* skin, ZEFont* font, const std::string& caption);

    void render() override;
};

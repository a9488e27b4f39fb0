// VLButton: the push button of the menu screens: a bar with a centred
// caption (and an optional icon at its left end) that lights up under the
// cursor and, when clicked while enabled, plays the click sound and reports
// its action name to its screen. Made by VLScreen::addButton and owned by
// that screen.
#pragma once

#include "game/widgets/VLGUIComponent.h"

#include <string>

class ZEFont;
struct ZEImage;

class VLButton : public VLGUIComponent
{
public:
    static constexpr int buttonHeight = 32; // pixels

    bool enabled = true;      // a disabled button shows its caption in the panel colour and ignores clicks
    std::string name;         // action name given to the screen's onAction
    std::string caption;      // text drawn on the button
    bool hovered = false;     // the cursor is over the button
    ZEFont* font;             // caption font; not owned
    int captionX;             // caption offset from the left edge, pixels (negative when the caption is wider)
    ZEImage* icon = nullptr;  // optional picture at the left end; not owned

    // 32 pixels high, `width` wide, the caption centred.
    VLButton(ZEScreen* owner, VLSkin* skin, GuiSounds* guiSounds, const std::string& name, const std::string& caption,
             ZEFont* font, int width);

    void render() override;
    void onMouseMove(int x, int y) override;
    void onMouseLeave() override;
    void onClick(int x, int y) override;
    // The pad's focus rests on an enabled button.
    bool padFocusable() const override { return enabled; }
};

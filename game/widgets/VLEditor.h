// VLEditor: the one-line text field in which a new profile's name is typed.
// Pressing the left button on it takes the keyboard focus (the screen takes
// it away on a press elsewhere); while focused it shows a caret and, once per
// frame, appends the capital letters, digits and spaces pressed in that
// frame (in that fixed order, not the order typed) and then honours
// Backspace. A character that would not fit the field is dropped silently.
// Made and owned by its screen, which places it and reads and clears `text`.
#pragma once

#include "game/widgets/VLGUIComponent.h"

#include <string>

class ZEFont;

class VLEditor : public VLGUIComponent
{
public:
    static constexpr int editorWidth = 180; // pixels
    static constexpr int editorHeight = 20; // pixels
    // Room kept beside the text for the caret, pixels: a text fits while its
    // width plus this stays below the field's width.
    static constexpr int caretRoom = 13;

    std::string text; // the edited text; read and cleared by the owner
    ZEFont* font;     // text font; not owned

    // 180 x 20, unfocused, showing the text.
    VLEditor(ZEScreen* owner, VLSkin* skin, const std::string& text, ZEFont* font);

    // Adds the character when the text still fits the field with it; else
    // drops it.
    void appendChar(char c);

    void update(float dt) override;
    void render() override;
    void onMouseDown(int x, int y) override;
};

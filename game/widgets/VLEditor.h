// VLEditor: the one-line text field in which a new profile's name is typed.
// Pressing the left button on it takes the keyboard focus (the screen takes
// it away on a press elsewhere); while focused it shows a caret and, once per
// frame, appends the capital letters, digits and spaces pressed in that
// frame (in that fixed order, not the order typed) and then honours
// Backspace. A character that would not fit the field is dropped silently.
// Made and owned by its screen, which places it and reads and clears `text`.
//
// Without a keyboard the game pad writes: D-pad up and down step the
// character at the caret through the characters the field takes (up from an
// empty place gives A, then B .. Z, 0 .. 9, space; down goes the other way),
// right fixes it and moves the caret on, X takes the last character back as
// Backspace does. The character being stepped is already part of `text`.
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

    // The characters the pad steps through, in order.
    static constexpr const char* padCharacters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 ";
    // Steps the character at the caret one place on (+1) or back (-1); an
    // empty place takes the first (A) or the last (space) character, when
    // it fits the field.
    void stepChar(int step);
    // Fixes the stepped character: the caret moves on to an empty place.
    void fixChar();
    // Backspace: the last character goes, the caret stands on an empty place.
    void takeBack();

    bool padFocusable() const override { return true; }
    bool padStep(int direction, bool fromDPad, bool repeated) override;
    bool padButton(int button) override;

    bool stepping = false; // the caret stands on the text's last character, which the pad steps
};

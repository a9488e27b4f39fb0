/*
 * Keeps a one-line text that grows from keyboard presses polled each frame and from D-pad
 * stepping, both passed through appendChar's width test against the font so the text never
 * outgrows the field. The stepping flag ties the pad methods to render: while it is set, the last
 * character of text is the one being stepped and the caret is drawn behind it. Typing, fixing and
 * taking back clear the flag. Focus is set by a mouse press and read by update and render.
 */
#include "game/widgets/VLEditor.h"

#include "engine/gui/ZEFont.h"
#include "engine/gui/ZEScreen.h"
#include "engine/input/ZEInput.h"
#include "engine/render/ZERenderer.h"
#include "game/widgets/VLSkin.h"

namespace
{
struct TypedKey
{
    int code; // DIK code
    char typed;
};

// The keys the field takes, in the order in which one frame's presses are
// appended: the letters, the top-row digits, then the space bar.
const TypedKey typedKeys[] = {
    {DIK_A, 'A'}, {DIK_B, 'B'}, {DIK_C, 'C'}, {DIK_D, 'D'}, {DIK_E, 'E'}, {DIK_F, 'F'}, {DIK_G, 'G'},
    {DIK_H, 'H'}, {DIK_I, 'I'}, {DIK_J, 'J'}, {DIK_K, 'K'}, {DIK_L, 'L'}, {DIK_M, 'M'}, {DIK_N, 'N'},
    {DIK_O, 'O'}, {DIK_P, 'P'}, {DIK_Q, 'Q'}, {DIK_R, 'R'}, {DIK_S, 'S'}, {DIK_T, 'T'}, {DIK_U, 'U'},
    {DIK_V, 'V'}, {DIK_W, 'W'}, {DIK_X, 'X'}, {DIK_Y, 'Y'}, {DIK_Z, 'Z'}, {DIK_0, '0'}, {DIK_1, '1'},
    {DIK_2, '2'}, {DIK_3, '3'}, {DIK_4, '4'}, {DIK_5, '5'}, {DIK_6, '6'}, {DIK_7, '7'}, {DIK_8, '8'},
    {DIK_9, '9'}, {DIK_SPACE, ' '},
};

// Text and caret inside the field, pixels.
constexpr int textLeft = 2;
constexpr int textTop = 4;
constexpr int caretGap = 3; // between the text's end and the caret
constexpr int caretTop = 2;
constexpr int caretWidth = 10;
constexpr int caretHeight = 15;
} // namespace

VLEditor::VLEditor(ZEScreen* owner, VLSkin* skin, const std::string& text, ZEFont* font)
    : VLGUIComponent(owner, skin, nullptr), text(text), font(font)
{
    width = editorWidth;
    height = editorHeight;
}

void VLEditor::appendChar(char c)
{
    std::string candidate = text + c;
    int candidateWidth = font ? font->textWidth(candidate) : 0;
    // A character fits while the text's width plus caretRoom stays below the width: in the
    // 180-pixel field the text may be at most 166 pixels wide. Without a font every character
    // fits.
    if (candidateWidth + caretRoom < width)
        text = candidate;
}

void VLEditor::update(float dt)
{
    (void)dt;
    ZEInput* input = owner->input;
    if (!focused || !input)
        return;
    for (const TypedKey& key : typedKeys)
        if (input->keyPressed(key.code))
        {
            appendChar(key.typed);
            // A typed key ends any pad stepping, so the next D-pad step starts a fresh place
            // instead of changing the typed character.
            stepping = false;
        }
    if (input->keyPressed(DIK_BACK))
        takeBack();
}

void VLEditor::stepChar(int step)
{
    const std::string characters = padCharacters;
    int count = (int)characters.size();
    if (!stepping || text.empty())
    {
        size_t before = text.size();
        appendChar(step > 0 ? characters.front() : characters.back());
        // Stepping starts only if the first character fitted; otherwise the next step tries again
        // from an empty place.
        stepping = text.size() > before;
        return;
    }
    size_t at = characters.find(text.back());
    // A last character not among padCharacters steps as if it were A.
    int index = at == std::string::npos ? 0 : (int)at;
    // The next character that fits the field, going round.
    for (int tried = 1; tried < count; ++tried)
    {
        // The double modulo keeps the index in range for down steps: from A (index 0), step -1,
        // tried 1 gives (-1 % 37 + 37) % 37 = 36, the space. If none of the other 36 characters
        // fits, the text stays as it was.
        char next = characters[((index + step * tried) % count + count) % count];
        std::string candidate = text.substr(0, text.size() - 1) + next;
        if (!font || font->textWidth(candidate) + caretRoom < width)
        {
            text = candidate;
            return;
        }
    }
}

void VLEditor::fixChar()
{
    stepping = false;
}

void VLEditor::takeBack()
{
    if (!text.empty())
        text.pop_back();
    stepping = false;
}

bool VLEditor::padStep(int direction, bool fromDPad, bool repeated)
{
    (void)repeated;
    // The stick moves the focus; the D-pad writes.
    if (!fromDPad)
        return false;
    if (direction == padUp)
        stepChar(1);
    else if (direction == padDown)
        stepChar(-1);
    else if (direction == padRight)
        fixChar();
    else
        return false;
    return true;
}

bool VLEditor::padButton(int button)
{
    if (button != GAMEPAD_X)
        return false;
    takeBack();
    return true;
}

void VLEditor::render()
{
    if (!skin)
        return;
    skin->fill(x, y, width, height, skin->altRowColor);
    skin->drawRect(x, y, width, height, skin->outlineColor, skin->textColor);
    if (!font)
        return;
    // The caret stands behind the character the pad steps, or after the text.
    if (focused && stepping && !text.empty())
    {
        // The highlight starts one pixel left of the last character and spans its width plus one,
        // that width being the text's width with the character minus its width without it.
        int before = font->textWidth(text.substr(0, text.size() - 1));
        int charWidth = font->textWidth(text) - before;
        skin->fill(x + textLeft + before - 1, y + caretTop, charWidth + 1, caretHeight, skin->highlightColor);
    }
    skin->renderer->drawText(*font, x + textLeft, y + textTop, text, skin->textColor);
    // Without stepping, the block caret stands caretGap pixels past the text's measured width.
    if (focused && !(stepping && !text.empty()))
        skin->fill(x + font->textWidth(text) + caretGap, y + caretTop, caretWidth, caretHeight, skin->highlightColor);
}

void VLEditor::onMouseDown(int x, int y)
{
    (void)x;
    (void)y;
    // Only takes the focus; giving it up on a press elsewhere is left to the screen.
    owner->focusedComponent = this;
    focused = true;
}

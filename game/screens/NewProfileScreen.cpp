#include "game/screens/NewProfileScreen.h"

#include "engine/input/ZEInput.h"
#include "engine/render/ZERenderer.h"
#include "game/app/FoosballGame.h"
#include "game/screens/PlayerScreen.h"
#include "game/screens/ProfilesScreen.h"
#include "game/widgets/VLButton.h"
#include "game/widgets/VLEditor.h"
#include "game/widgets/VLFontSmall.h"
#include "game/widgets/VLSkin.h"

namespace
{
constexpr int labelX = 359;        // "PROFILE NAME." top-left corner, pixels
constexpr int labelY = 304;
constexpr int messageY = 480;      // the refusal, centred on the screen
constexpr int screenCentre = 512;  // pixels
} // namespace

NewProfileScreen::NewProfileScreen(ZERenderer* renderer, FoosballGame* app) : VLScreen(renderer, app)
{
    framed = true;
    setTitle("NEW PROFILE");
    editor = new VLEditor(this, app->skin, "", app->smallFont);
    editor->x = 485;
    editor->y = 300;
    components.push_back(editor);
    playButton = addButton("play", "PLAY", 359, 340, 116);
    addButton("cancel", "CANCEL", 485, 340, 180);
    padBackAction = "cancel";
    padStartAction = "play";
}

VLGUIComponent* NewProfileScreen::padFirstFocus()
{
    return editor;
}

void NewProfileScreen::startAfresh()
{
    editor->text.clear();
    errorMessage.clear();
    refusedName.clear();
    // A new player types a name first; a field that waited for a click
    // swallowed the first letters typed.
    focusEditor();
}

void NewProfileScreen::onApproach()
{
    // The name is typed straight after the click on NEW PROFILE; a field
    // that waited for the fades swallowed its first letters.
    startAfresh();
    approached = true;
}

void NewProfileScreen::updateApproach(float dt)
{
    editor->update(dt);
}

void NewProfileScreen::onEnter()
{
    if (approached)
        focusEditor();
    else
        startAfresh();
    approached = false;
}

void NewProfileScreen::focusEditor()
{
    focusedComponent = editor;
    editor->focused = true;
}

void NewProfileScreen::refuse(const char* message)
{
    errorMessage = message;
    refusedName = editor->text;
    // "PLAY" was clicked, which took the keys from the field.
    focusEditor();
}

void NewProfileScreen::update(float dt)
{
    // The field is the screen's only place for keys: a click beside it
    // does not leave the player typing into nothing.
    if (focusedComponent == nullptr)
        focusEditor();
    VLScreen::update(dt);
    if (focusedComponent == editor && (input->keyPressed(DIK_RETURN) || input->keyPressed(DIK_NUMPADENTER)))
        playButton->onClick(0, 0);
    if (!errorMessage.empty() && editor->text != refusedName)
        errorMessage.clear();
}

void NewProfileScreen::render(int pass)
{
    VLScreen::render(pass);
    VLFontSmall* font = app->smallFont;
    VLSkin* skin = app->skin;
    if (pass != 2 || !font || !skin)
        return;
    renderer->drawText(*font, labelX, labelY, "PROFILE NAME.", skin->darkGreenColor);
    if (!errorMessage.empty())
    {
        int w = font->textWidth(errorMessage);
        renderer->drawText(*font, screenCentre - w / 2, messageY, errorMessage, skin->darkRedColor);
    }
}

void NewProfileScreen::onAction(const std::string& name)
{
    if (name == "play")
    {
        // Taken as typed: the editor gives capitals, digits and spaces only,
        // and a name of spaces is a name.
        std::string profileName = editor->text;
        GameState& state = app->gameState;
        // The main menu offers this screen only while there is room, but the
        // count is taken again here, when the profile would be made: the
        // menus make at most 11 however this screen was reached.
        if (!app->profilesScreen->roomForAnotherProfile())
            return;
        if (profileName.empty())
        {
            refuse(emptyNameMessage);
            return;
        }
        if (state.findProfile(profileName))
        {
            refuse(takenNameMessage);
            return;
        }
        Profile* profile = new Profile(profileName);
        static_cast<SoundSettings&>(*profile) = static_cast<const SoundSettings&>(state);
        state.profiles.push_back(profile);
        state.setCurrentProfile(profile);
        app->applySoundSettings(*profile);
        state.save();
        state.rememberLastProfile(profileName);
        // The message stays until the next visit clears it.
        switchTo(app->playerScreen);
    }
    else if (name == "cancel")
    {
        switchTo(app->profilesScreen);
    }
}

// NewProfileScreen: asks for a new profile's name in a one-line editor,
// refuses an empty or taken name with a message, and otherwise creates the
// profile with the default settings and the sound settings in force, makes it
// current, writes "gamestate.dat" and goes on to the player menu. Made by the
// application object and owned by it until the game is deleted.
#pragma once

#include "game/screens/VLScreen.h"

#include <string>

class VLEditor;

class NewProfileScreen : public VLScreen
{
public:
    static constexpr const char* emptyNameMessage = "Profile name cannot be empty.";
    static constexpr const char* takenNameMessage = "A profile with this name already exists.";

    VLEditor* editor;         // the name field; owned by the component list
    std::string errorMessage; // the last refusal, shown under the buttons; empty = none

    // Framed, titled "NEW PROFILE", with the editor and the buttons "PLAY"
    // and "CANCEL".
    NewProfileScreen(ZERenderer* renderer, FoosballGame* app);

    // Pass 2: the field's label and the refusal, if any.
    void render(int pass) override;
    // An empty field and no message; the field gets the keys only once clicked.
    void onEnter() override;
    // "play": checks the name and creates the profile, unless the menus'
    // 11 profiles are already made (then nothing); "cancel": back to the
    // main menu.
    void onAction(const std::string& name) override;
    // The pad starts on the name field (B cancels, Start plays).
    VLGUIComponent* padFirstFocus() override;
};

// NewProfileScreen: asks for a new profile's name in a one-line editor,
// refuses an empty or taken name with a message, and otherwise creates the
// profile with the default settings and the sound settings in force, makes it
// current, writes "gamestate.dat" and goes on to the player menu. The field
// takes the keys from the moment NEW PROFILE is clicked, through both fades,
// Enter acts as "PLAY" once the screen is entered, and a refusal stays on the
// screen only until the name is changed. Made by the application object and
// owned by it until the game is deleted.
#pragma once

#include "game/screens/VLScreen.h"

#include <string>

class VLButton;
class VLEditor;

class NewProfileScreen : public VLScreen
{
public:
    static constexpr const char* emptyNameMessage = "Profile name cannot be empty.";
    static constexpr const char* takenNameMessage = "A profile with this name already exists.";

    VLEditor* editor;         // the name field; owned by the component list
    VLButton* playButton;     // "PLAY", which Enter presses too; owned by the component list
    std::string errorMessage; // the last refusal, shown under the buttons; empty = none
    std::string refusedName;  // the name errorMessage answered; another name takes the message away

    // Framed, titled "NEW PROFILE", with the editor and the buttons "PLAY"
    // and "CANCEL".
    NewProfileScreen(ZERenderer* renderer, FoosballGame* app);

    // Pass 2: the field's label and the refusal, if any.
    void render(int pass) override;
    // An empty field that takes the keys, and no message: the main menu has
    // started its fade-out toward this screen.
    void onApproach() override;
    // The keys typed while the main menu fades out go into the field.
    void updateApproach(float dt) override;
    // The field as the approach left it (else empty, with no message),
    // taking the keys.
    void onEnter() override;
    // The widgets (the field types while it holds the keys, which it gets
    // back whenever nothing else holds them), then Enter or the keypad's
    // Enter as a press of "PLAY" while the field holds the keys, and a
    // refusal dropped once the name differs from the one refused.
    void update(float dt) override;
    // "play": checks the name and creates the profile, unless the menus'
    // 11 profiles are already made (then nothing); "cancel": back to the
    // main menu.
    void onAction(const std::string& name) override;
    // The pad starts on the name field (B cancels, Start plays).
    VLGUIComponent* padFirstFocus() override;

private:
    // An empty field that takes the keys, no message.
    void startAfresh();
    // The field takes the keys.
    void focusEditor();
    // Shows the message for the name in the field; the field keeps the keys.
    void refuse(const char* message);

    bool approached = false; // onApproach has made the field ready since the last entry
};

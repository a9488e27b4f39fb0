// DeleteProfileScreen: asks whether to delete a profile, showing its name.
// "YES" has the main menu delete that very profile (not whichever has its
// name: a file can hold two of one name); both answers return to the main
// menu. Made by the application object and owned by it
// until the game is deleted.
#pragma once

#include "game/screens/VLScreen.h"

#include <string>

struct Profile;

class DeleteProfileScreen : public VLScreen
{
public:
    std::string profileName; // the name shown in the question; written by the main menu, never cleared
    Profile* profile = nullptr; // the profile the question stands for; null once deleted. Not owned

    // Framed, titled "DELETE PROFILE", with the buttons "YES" and "NO".
    DeleteProfileScreen(ZERenderer* renderer, FoosballGame* app);

    // Pass 2: the question, centred, the name highlighted.
    void render(int pass) override;
    // "yes": the main menu deletes the profile asked about, at most once,
    // then back to it; "no": back to the main menu.
    void onAction(const std::string& name) override;
    // The pad starts on NO, which B presses too.
    VLGUIComponent* padFirstFocus() override;
    VLButton* noButton; // "NO"; owned through the components

    // The question about p: its name shown, and p the profile "YES" deletes.
    void askAbout(Profile* p);

    // The question as drawn, the name between brackets.
    std::string question() const;
};

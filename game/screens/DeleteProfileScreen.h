// DeleteProfileScreen: asks whether to delete a profile, showing its name.
// "YES" has the main menu delete the profile of that name; both answers
// return to the main menu. Made by the application object and owned by it
// until the game is deleted.
#pragma once

#include "game/screens/VLScreen.h"

#include <string>

class DeleteProfileScreen : public VLScreen
{
public:
    std::string profileName; // the name shown in the question; written by the main menu, never cleared

    // Framed, titled "DELETE PROFILE", with the buttons "YES" and "NO".
    DeleteProfileScreen(ZERenderer* renderer, FoosballGame* app);

    // Pass 2: the question, centred, the name highlighted.
    void render(int pass) override;
    // "yes": the main menu deletes the profile named in the question, then
    // back to it; "no": back to the main menu.
    void onAction(const std::string& name) override;

    // The question as drawn, the name between brackets.
    std::string question() const;
};

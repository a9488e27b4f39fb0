// ProfilesScreen: the main menu, the hub of the menus. Lists the profiles of
// the game state and offers playing the selected one, a new profile, deleting
// the selected one, the best achievements, the credits, the help pages and
// quitting. Made by the application object and owned by it until the
// process ends; entered after the loading screen and whenever a screen goes
// back to it.
#pragma once

#include "engine/render/ZEImage.h"
#include "game/screens/VLScreen.h"

#include <string>

class VLList;
struct Profile;

class ProfilesScreen : public VLScreen
{
public:
    // Shown under the buttons while the game keeps its hands off a
    // "gamestate.dat" it could not read (GameState::fileUnreadable).
    static constexpr const char* unreadableFileMessage =
        "The saved profiles could not be read. Nothing will be saved over them.";

    VLButton* playButton;   // "play"; owned by the component list, like every widget here
    VLButton* newButton;    // "new"
    VLButton* deleteButton; // "delete"
    VLList* profileList;    // "profileslist"; row i is GameState::profiles[i]
    ZEImage profileIcon;    // drawn in front of every profile name; "gui.png" (4, 41), 27 x 19

    // Framed, titled "MAIN MENU", with the list and the seven buttons.
    ProfilesScreen(ZERenderer* renderer, FoosballGame* app);

    // The list rebuilt from the game state with the profile played last
    // selected (none when it is not among them), then the buttons.
    void onEnter() override;
    // The frame and widgets; under them, the line about an unreadable file.
    void render(int pass) override;
    void onAction(const std::string& name) override;
    // The pad starts on PLAY SELECTED PROFILE when it can be pressed, else
    // on NEW PROFILE. B does nothing here.
    VLGUIComponent* padFirstFocus() override;

    // One row per profile, in list order; the selection becomes none.
    void fillProfileList();
    // "play" and "delete" only with a selected row; "new" only while the list
    // has room for another profile.
    void updateButtons();
    // Deletes the profile (the one the delete question asked about), writes
    // "gamestate.dat" and rebuilds the list; when it was the profile played
    // last and no other has its name, that is forgotten too. Does nothing
    // when the profile is no longer in the game state's list.
    void deleteProfile(Profile* profile);
    // Whether the menus may make another profile: they make at most 11, one
    // per row of the list.
    bool roomForAnotherProfile() const;

    // The profile of the selected row, or null.
    Profile* selectedProfile() const;
};

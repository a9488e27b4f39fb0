/*
 * Runs the main menu. The constructor lays out the profile list and seven buttons. onEnter
 * rebuilds the list from GameState::profiles and reselects the profile named by lastProfileName.
 * The list's selection changes and the button presses all arrive in onAction by name. Row i of the
 * list stands for GameState::profiles[i], so deleteProfile rebuilds the list before updateButtons
 * reads the selection. PLAY makes the selected profile current, remembers it and applies its sound
 * settings, then switches to the player screen.
 */
#include "game/screens/ProfilesScreen.h"

#include "game/app/FoosballGame.h"
#include "game/screens/BestAchievementsScreen.h"
#include "game/screens/CreatorsScreen.h"
#include "game/screens/DeleteProfileScreen.h"
#include "game/screens/HelpScreen.h"
#include "game/screens/NewProfileScreen.h"
#include "game/screens/PlayerScreen.h"
#include "game/widgets/VLButton.h"
#include "game/widgets/VLFontSmall.h"
#include "game/widgets/VLList.h"
#include "game/widgets/VLListItem.h"
#include "game/widgets/VLSkin.h"
#include "platform/Win32.h"

#include <algorithm>

namespace
{
constexpr int listX = 270;         // pixels
constexpr int listY = 222;
constexpr int columnX = 540;       // the column of buttons right of the list
constexpr int columnWidth = 200;
constexpr int messageY = 576;      // the line about an unreadable file, centred below "play"
constexpr int screenCentre = 512;  // pixels
} // namespace

ProfilesScreen::ProfilesScreen(ZERenderer* renderer, FoosballGame* app) : VLScreen(renderer, app)
{
    framed = true;
    setTitle("MAIN MENU");
    profileIcon.texture = guiTexture;
    profileIcon.left = 4;
    profileIcon.top = 41;
    profileIcon.width = 27;
    profileIcon.height = 19;

    profileList = new VLList(this, app->skin, app->guiSounds, "profileslist", "PROFILES", app->smallFont, false);
    profileList->x = listX;
    profileList->y = listY;
    components.push_back(profileList);
    // Starts at listX and is 470 wide, so it ends at 740, the right edge of the button column (540
    // + 200).
    playButton = addButton("play", "PLAY SELECTED PROFILE", 270, 520, 470);
    newButton = addButton("new", "NEW PROFILE", columnX, 222, columnWidth);
    deleteButton = addButton("delete", "DELETE PROFILE", columnX, 269, columnWidth);
    addButton("best", "BEST ACHIEVEMENTS", columnX, 316, columnWidth);
    addButton("creators", "CREATORS", columnX, 364, columnWidth);
    addButton("help", "HELP", columnX, 412, columnWidth);
    addButton("quit", "QUIT GAME", columnX, 460, columnWidth);
}

void ProfilesScreen::onEnter()
{
    fillProfileList();
    // The profile played last is selected, also after a restart: PLAY
    // SELECTED PROFILE at once is where the player left off.
    const GameState& state = app->gameState;
    // Rows follow the order of GameState::profiles, so the index of the first profile with the
    // remembered name is its row; with no match the selection stays as fillProfileList left it.
    for (size_t row = 0; row < state.profiles.size(); ++row)
        if (state.profiles[row]->name == state.lastProfileName && !state.lastProfileName.empty())
        {
            profileList->selected = (int)row;
            break;
        }
    // Runs after the selection is set, since it reads profileList->selected.
    updateButtons();
}

void ProfilesScreen::render(int pass)
{
    VLScreen::render(pass);
    VLFontSmall* font = app->smallFont;
    VLSkin* skin = app->skin;
    // Drawn only on pass 2 and after the base render, so the line lies over the frame.
    if (pass != 2 || !font || !skin || !app->gameState.fileUnreadable())
        return;
    // Centred on x 512: a message 400 pixels wide starts at 512 - 200 = 312.
    int w = font->textWidth(unreadableFileMessage);
    renderer->drawText(*font, screenCentre - w / 2, messageY, unreadableFileMessage, skin->darkRedColor);
}

void ProfilesScreen::fillProfileList()
{
    profileList->clear();
    for (const Profile* profile : app->gameState.profiles)
    {
        VLListItem item;
        item.text = profile->name;
        item.icon = &profileIcon;
        item.badge = nullptr;
        profileList->items.push_back(item);
    }
}

void ProfilesScreen::updateButtons()
{
    // -1 is the list's "no selection".
    bool selected = profileList->selected != -1;
    playButton->enabled = selected;
    deleteButton->enabled = selected;
    newButton->enabled = roomForAnotherProfile();
}

Profile* ProfilesScreen::selectedProfile() const
{
    const std::vector<Profile*>& profiles = app->gameState.profiles;
    int row = profileList->selected;
    // Covers both -1 and a selection left beyond the end of the profiles.
    if (row < 0 || row >= static_cast<int>(profiles.size()))
        return nullptr;
    return profiles[row];
}

void ProfilesScreen::onAction(const std::string& name)
{
    if (name == "profileslist")
    {
        updateButtons();
    }
    else if (name == "new")
    {
        switchTo(app->newProfileScreen);
    }
    else if (name == "delete")
    {
        // The button is enabled only with a selected row.
        if (Profile* profile = selectedProfile())
        {
            // The delete screen is told which profile before the switch, since its question and
            // its answer need it.
            app->deleteProfileScreen->askAbout(profile);
            switchTo(app->deleteProfileScreen);
        }
    }
    else if (name == "play")
    {
        if (Profile* profile = selectedProfile())
        {
            // The player screen needs a current profile, so it is set before switching; the
            // remembered name and the sound settings follow it.
            app->gameState.setCurrentProfile(profile);
            app->gameState.rememberLastProfile(profile->name);
            app->applySoundSettings(*profile);
            switchTo(app->playerScreen);
        }
    }
    else if (name == "best")
    {
        // Set before the switch so that the screen's "back" returns to this menu.
        app->bestAchievementsScreen->backScreen = this;
        switchTo(app->bestAchievementsScreen);
    }
    else if (name == "creators")
    {
        app->creatorsScreen->backScreen = this;
        switchTo(app->creatorsScreen);
    }
    else if (name == "help")
    {
        app->helpScreen->backScreen = this;
        switchTo(app->helpScreen);
    }
    else if (name == "quit")
    {
        // No fade: the loop ends at its next look at the queue.
        app->gameState.save();
        // The state is saved first, because the message loop ends once it takes the quit message.
        PostQuitMessage(0);
    }
}

void ProfilesScreen::deleteProfile(Profile* profile)
{
    const std::vector<Profile*>& profiles = app->gameState.profiles;
    // A profile no longer in the list is left alone, so a stale pointer changes nothing.
    if (std::find(profiles.begin(), profiles.end(), profile) == profiles.end())
        return;
    GameState& state = app->gameState;
    // A copy taken before removeProfile, so the check below does not read through the pointer
    // after the removal.
    const std::string name = profile->name;
    // Also forgets it as the current profile when it was that.
    state.removeProfile(profile);
    state.save();
    // The file of the profile played last would go on naming it; another
    // profile of the same name is still the one it names.
    if (!state.lastProfileName.empty() && name == state.lastProfileName && !state.findProfile(name))
        state.forgetLastProfile();
    // The rebuild leaves no selection, so "play" and "delete" become disabled.
    fillProfileList();
    updateButtons();
}

bool ProfilesScreen::roomForAnotherProfile() const
{
    // With 11 visible rows and 11 profiles, 11 < 11 is false and NEW PROFILE is disabled.
    return static_cast<int>(app->gameState.profiles.size()) < profileList->visibleRows;
}

VLGUIComponent* ProfilesScreen::padFirstFocus()
{
    if (playButton->enabled)
        return playButton;
    if (newButton->enabled)
        return newButton;
    return VLScreen::padFirstFocus();
}

// PlayerScreen: the player menu: the current profile's summary (name, level,
// best achievement), the eight computer opponents with their availability,
// the selected opponent's name, biography and picture, and the ways into a
// match, free practice, the help pages, the profile's settings and back to
// the main menu. Holds the rule of progress: opponent i is open once the
// profile has beaten opponent i - 1. Made by the application object and owned
// by it until the game is deleted; needs a current profile while it is shown.
#pragma once

#include "engine/render/ZEImage.h"
#include "game/screens/VLScreen.h"

#include <string>
#include <vector>

class VLButton;
class VLList;
struct Opponent;
struct Profile;
struct ZETextureHandle;

class PlayerScreen : public VLScreen
{
public:
    // The opponent's picture and its frame, pixels.
    static constexpr int pictureX = 786;
    static constexpr int pictureY = 200;
    static constexpr int pictureSize = 128;

    // Line widths of the biography, pixels: six lines beside the picture,
    // three under it; later lines do not wrap.
    std::vector<int> bioWidths = {390, 390, 390, 390, 390, 390, 540, 540, 540};
    VLList* opponentList;              // "opponentslist"; owned through the components
    int selectedOpponent = -1;         // roster index of the selected row, -1 none
    Opponent* selectedRecord = nullptr;        // roster entry of the selected row; not owned
    ZETextureHandle* selectedPicture = nullptr; // its picture; belongs to the resource cache
    ZEImage opponentIcon;              // the icon of every row
    ZEImage lockedIcon;                // badge of an opponent not yet open, and the icon of "NOT AVAILABLE YET"
    ZEImage availableIcon;             // badge of an open opponent, and the icon of "PLAY!"
    VLButton* playButton;              // "play"; owned through the components

    PlayerScreen(ZERenderer* renderer, FoosballGame* app);

    // The frame, then on pass 2 the profile's summary and the selected opponent.
    void render(int pass) override;
    // Rebuilds the list from the roster and the profile's progress and
    // selects the opponent of the last match (GameState::currentLevel) when
    // there is one, else nothing.
    void onEnter() override;
    void onAction(const std::string& name) override;
    // The pad starts on the opponent list, its selection kept (the opponent
    // just played) or, with none, the strongest opponent the profile may
    // play selected; A there starts the match as PLAY! does, B quits to the
    // main menu.
    VLGUIComponent* padFirstFocus() override;
    bool onPadAccept(VLGUIComponent* focus) override;

    // One row per roster entry, badged by its availability; no selection.
    void fillOpponentList();
    // Takes the selected opponent's record and picture and sets "PLAY!" to
    // match: enabled with the available icon for an open opponent, "NOT
    // AVAILABLE YET" with the locked icon for a closed one, plain and
    // disabled without a selection.
    void updatePlayButton();
    // Whether roster index `index` may be played by the current profile.
    bool isAvailable(int index) const;
    // The summary lines for the profile: its level and its best achievement.
    std::string levelText(const Profile& profile) const;
    std::string bestAchievementText(const Profile& profile) const;
};

/*
 * The player menu: a summary of the current profile, the opponent list with a badge on each row,
 * the selected opponent's name, bio and picture, and buttons for a match, free practice, help,
 * player settings and the main menu. onEnter rebuilds the list and reselects the opponent of the
 * last match when it is still available. Every change of selection goes through updatePlayButton,
 * which caches the opponent's record and picture for render and sets PLAY!'s caption, icon and
 * enabled state. An opponent is available up to one index past the profile's best level. The game
 * pad starts on the list, and A there stands for PLAY!.
 */
#include "game/screens/PlayerScreen.h"

#include "engine/gui/ZEFont.h"
#include "engine/render/ZERenderer.h"
#include "engine/util/ZEString.h"
#include "game/app/FoosballGame.h"
#include "game/match/MatchScreen.h"
#include "game/screens/HelpScreen.h"
#include "game/screens/ProfilesScreen.h"
#include "game/screens/SettingsScreen.h"
#include "game/state/Profile.h"
#include "game/widgets/VLButton.h"
#include "game/widgets/VLFontSmall.h"
#include "game/widgets/VLList.h"
#include "game/widgets/VLListItem.h"
#include "game/widgets/VLSkin.h"
#include "table/ai/Opponent.h"

namespace
{
// The label lambda subtracts each label's width from this x, so all three labels end here,
// right-aligned.
constexpr int labelRight = 330;  // the summary labels end here, pixels
constexpr int valueX = 370;      // the summary values and the opponent's texts start here
constexpr int profileY = 80;
constexpr int levelY = 110;
constexpr int achievementY = 140;
constexpr int selectedY = 200;   // "SELECTED OPPONENT:" and the opponent's name
constexpr int selectedNameX = 550;
constexpr int bioY = 240;
// Used in updatePlayButton to leave room for the icon before centring the caption.
constexpr int iconGap = 6;       // the button draws its icon this far in from its left edge

const char* const playCaption = "PLAY!";
const char* const lockedCaption = "NOT AVAILABLE YET";

// A rectangle of the sheet, in pixels, as an image.
ZEImage guiImage(ZETextureHandle* sheet, int left, int top, int width, int height)
{
    ZEImage image;
    image.texture = sheet;
    image.left = left;
    image.top = top;
    image.width = width;
    image.height = height;
    return image;
}
} // namespace

PlayerScreen::PlayerScreen(ZERenderer* renderer, FoosballGame* app) : VLScreen(renderer, app)
{
    framed = true;
    setTitle("PLAYER MENU");
    // The rows' icon, then the locked and available badges, which the rows and PLAY! share.
    opponentIcon = guiImage(guiTexture, 4, 18, 27, 19);
    lockedIcon = guiImage(guiTexture, 38, 1, 14, 18);
    availableIcon = guiImage(guiTexture, 38, 21, 19, 18);

    opponentList = new VLList(this, app->skin, app->guiSounds, "opponentslist", "OPPONENTS", app->smallFont, true);
    opponentList->x = 110;
    opponentList->y = 200;
    components.push_back(opponentList);
    playButton = addButton("play", playCaption, 370, 440, 357);
    // Stays off until updatePlayButton sees an available opponent selected.
    playButton->enabled = false;
    addButton("practice", "FREE PRACTICE", 744, 440, 170);
    addButton("help", "HELP", 370, 670, 170);
    addButton("settings", "PLAYER SETTINGS", 557, 670, 170);
    addButton("quit", "QUIT TO MAIN MENU", 744, 670, 170);
    padBackAction = "quit";
}

// With no current profile the level is Profile::kNoLevel. For example, bestLevel 2 makes opponents
// 0 to 3 available and the rest locked.
bool PlayerScreen::isAvailable(int index) const
{
    const Profile* profile = app->gameState.currentProfile;
    int bestLevel = profile ? profile->bestLevel : Profile::kNoLevel;
    return index <= bestLevel + 1;
}

std::string PlayerScreen::levelText(const Profile& profile) const
{
    // bestLevel + 1 is the strongest available opponent's index; shown counted from one, so
    // bestLevel 0 shows 2.
    return toStringWithTerminator(profile.bestLevel + 2);
}

std::string PlayerScreen::bestAchievementText(const Profile& profile) const
{
    int level = profile.bestLevel;
    // Any level outside the opponent table shows "-"; otherwise bestResult 3 at level 1 reads "5-3
    // against " and opponent 1's name.
    if (level < 0 || level >= (int)app->opponents.size())
        return "-";
    return "5-" + toString(profile.bestResult) + " against " + app->opponents[level]->name;
}

void PlayerScreen::fillOpponentList()
{
    // Rebuilt on every entry so the badges follow a bestLevel that a match has just raised.
    opponentList->clear();
    for (size_t i = 0; i < app->opponents.size(); ++i)
    {
        VLListItem item;
        item.text = app->opponents[i]->name;
        item.icon = &opponentIcon;
        item.badge = isAvailable((int)i) ? &availableIcon : &lockedIcon;
        opponentList->items.push_back(item);
    }
}

void PlayerScreen::onEnter()
{
    fillOpponentList();
    // Back from a match the opponent just played stays selected, so that
    // PLAY! at once is the rematch; a profile chosen anew has none
    // (GameState::setCurrentProfile), nor has free practice.
    int level = app->gameState.currentLevel;
    // Free practice leaves -1 here and fails the range check, so nothing is selected.
    bool played = level >= 0 && level < (int)app->opponents.size() && isAvailable(level);
    selectedOpponent = played ? level : -1;
    opponentList->selected = selectedOpponent;
    updatePlayButton();
}

void PlayerScreen::updatePlayButton()
{
    // An out-of-range selection, such as -1, leaves no record or picture, and PLAY! shows its
    // plain caption with no icon, disabled.
    bool valid = selectedOpponent >= 0 && selectedOpponent < (int)app->opponents.size();
    selectedRecord = valid ? app->opponents[selectedOpponent] : nullptr;
    selectedPicture = valid ? app->opponentPicture(selectedOpponent) : nullptr;

    std::string caption = playCaption;
    ZEImage* icon = nullptr;
    bool enabled = false;
    if (selectedRecord)
    {
        if (isAvailable(selectedOpponent))
        {
            icon = &availableIcon;
            enabled = true;
        }
        else
        {
            icon = &lockedIcon;
            caption = lockedCaption;
        }
    }

    // The caption is centred in the room right of the icon.
    playButton->caption = caption;
    playButton->icon = icon;
    // With the available icon (19 wide) start is 25; on the 357-wide button a 60-pixel caption
    // gets captionX = 25 + (357 - 25 - 60) / 2 = 161.
    int start = icon ? icon->width + iconGap : 0;
    int captionWidth = playButton->font ? playButton->font->textWidth(caption) : 0;
    playButton->captionX = start + (playButton->width - start - captionWidth) / 2;
    playButton->enabled = enabled;
}

void PlayerScreen::onAction(const std::string& name)
{
    if (name == "opponentslist")
    {
        selectedOpponent = opponentList->selected;
        updatePlayButton();
    }
    else if (name == "play")
    {
        // The list's selection becomes the match's level; onEnter reselects it on the way back.
        app->gameState.currentLevel = opponentList->selected;
        switchTo(app->matchScreen);
    }
    else if (name == "practice")
    {
        // -1 means no opponent; onEnter then selects nothing.
        app->gameState.currentLevel = -1;
        switchTo(app->matchScreen);
    }
    else if (name == "help")
    {
        // Help's "back" returns here rather than to the main menu.
        app->helpScreen->backScreen = this;
        switchTo(app->helpScreen);
    }
    else if (name == "settings")
        switchTo(app->settingsScreen);
    else if (name == "quit")
        switchTo(app->profilesScreen);
}

void PlayerScreen::render(int pass)
{
    VLScreen::render(pass);
    VLSkin* skin = app->skin;
    ZEFont* font = app->smallFont;
    const Profile* profile = app->gameState.currentProfile;
    // The menu frame is drawn on every pass; the texts only on pass 2, and only with a skin, a
    // font and a current profile.
    if (pass != 2 || !skin || !font || !profile)
        return;

    auto label = [&](const char* text, int y) {
        renderer->drawText(*font, labelRight - font->textWidth(text), y, text, skin->darkGreenColor);
    };
    label("PROFILE:", profileY);
    label("LEVEL:", levelY);
    label("BEST ACHIEVEMENT:", achievementY);
    renderer->drawText(*font, valueX, profileY, profile->name, skin->textColor);
    renderer->drawText(*font, valueX, levelY, levelText(*profile), skin->textColor);
    renderer->drawText(*font, valueX, achievementY, bestAchievementText(*profile), skin->textColor);

    renderer->drawText(*font, valueX, selectedY, "SELECTED OPPONENT:", skin->darkGreenColor);
    if (selectedRecord)
    {
        renderer->drawText(*font, selectedNameX, selectedY, selectedRecord->name, skin->textColor);
        // The bio wraps at bioWidths, using the text colour and the highlight colour.
        renderer->drawWrappedText(selectedRecord->bio, *font, valueX, bioY, skin->textColor, skin->highlightColor,
                                  bioWidths);
    }
    if (selectedPicture)
    {
        renderer->drawTexture(selectedPicture, pictureX, pictureY);
        skin->drawFrame(pictureX, pictureY, pictureSize, pictureSize);
    }
}

VLGUIComponent* PlayerScreen::padFirstFocus()
{
    // A selection already made stays, as it does for the mouse: the
    // opponent just played (onEnter), so that A is the rematch, or a row the
    // mouse chose.
    if (opponentList->selected >= 0)
        return opponentList;
    // The loop keeps the last available index. Availability is every index up to bestLevel + 1, so
    // this is the strongest open opponent.
    int strongest = -1;
    for (int i = 0; i < (int)opponentList->items.size(); ++i)
        if (isAvailable(i))
            strongest = i;
    if (strongest >= 0)
    {
        opponentList->selected = strongest;
        selectedOpponent = strongest;
        // Selecting it here as well as in the list keeps PLAY!, the name and the picture in step
        // with the pad's start.
        updatePlayButton();
    }
    return opponentList;
}

bool PlayerScreen::onPadAccept(VLGUIComponent* focus)
{
    // Any other focused widget gets false.
    if (focus != opponentList)
        return false;
    // On a locked row PLAY! is disabled, so A does nothing, yet the press is still reported as
    // handled.
    if (playButton->enabled)
        playButton->onClick(0, 0);
    return true;
}

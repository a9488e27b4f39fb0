/*
 * Builds every game screen over a MenuSoundRig with a current profile, then drives the current
 * screen with a scripted mouse. create() must succeed before enter(), frame(), click() or
 * finishFades() are used. enter() picks a screen without any fade. frame() places the cursor
 * directly on the renderer, polls input with no keys down and runs the screen's update. destroy()
 * frees everything through the sound rig.
 */
#include "support/MenuScreenRig.h"

#include "engine/input/ZEInput.h"
#include "engine/render/ZERenderer.h"
#include "game/app/FoosballGame.h"
#include "game/match/MatchScreen.h"
#include "game/screens/BestAchievementsScreen.h"
#include "game/screens/CreatorsScreen.h"
#include "game/screens/DeleteProfileScreen.h"
#include "game/screens/HelpScreen.h"
#include "game/screens/NewProfileScreen.h"
#include "game/screens/PlayerScreen.h"
#include "game/screens/ProfilesScreen.h"
#include "game/screens/SettingsScreen.h"
#include "game/screens/WinnerScreen.h"
#include "game/widgets/VLFontBig.h"
#include "game/widgets/VLFontSmall.h"

bool MenuScreenRig::create(const std::string& profileName, bool shaderModel3)
{
    if (!sound.create())
        return false;
    game = sound.game;
    game->smallFont = new VLFontSmall(nullptr); // widths only
    game->bigFont = new VLFontBig(nullptr);
    ZERenderer* renderer = game->renderer;
    renderer->shaderModel3 = shaderModel3;
    game->matchScreen = new MatchScreen(renderer, game);
    game->profilesScreen = new ProfilesScreen(renderer, game);
    game->newProfileScreen = new NewProfileScreen(renderer, game);
    game->deleteProfileScreen = new DeleteProfileScreen(renderer, game);
    game->playerScreen = new PlayerScreen(renderer, game);
    game->settingsScreen = new SettingsScreen(renderer, game);
    game->bestAchievementsScreen = new BestAchievementsScreen(renderer, game);
    game->creatorsScreen = new CreatorsScreen(renderer, game);
    game->helpScreen = new HelpScreen(renderer, game);
    game->winnerScreen = new WinnerScreen(renderer, game);
    // Added to the state's profiles and made current, as a profile the player had chosen would be.
    profile = new Profile(profileName);
    game->gameState.profiles.push_back(profile);
    game->gameState.setCurrentProfile(profile);
    return true;
}

void MenuScreenRig::destroy()
{
    // Does nothing once game is null, so a second call changes nothing.
    if (!game)
        return;
    // The screens and fonts were handed to the game, which deletes them.
    sound.destroy();
    game = nullptr;
    profile = nullptr;
}

void MenuScreenRig::enter(VLScreen* screen)
{
    game->renderer->currentScreen = screen;
    // Marking the screen shown with time zero skips the fade-in, so the very first frame already
    // handles input; onEnter runs last.
    screen->transitionState = VLScreen::shown;
    screen->transitionTime = 0.0f;
    screen->onEnter();
}

void MenuScreenRig::frame(int x, int y, bool down, float dt)
{
    unsigned char keys[256] = {};
    DIMOUSESTATE mouse = {};
    // Only the left button is scripted. Mouse deltas stay zero because the cursor is set on the
    // renderer rather than moved.
    mouse.rgbButtons[0] = down ? 0x80 : 0;
    game->renderer->cursorX = (float)x;
    game->renderer->cursorY = (float)y;
    game->input->updateScripted(keys, mouse);
    // Needs a current screen, so call enter() first.
    game->renderer->currentScreen->update(dt);
}

void MenuScreenRig::click(int x, int y)
{
    // The first frame brings the cursor with the button up, so the second is a fresh press at that
    // spot and the third releases it.
    frame(x, y);
    frame(x, y, true);
    frame(x, y, false);
}

void MenuScreenRig::finishFades()
{
    // A fade-out and the fade-in after it; each ends on the frame after 0.8 s.
    for (int i = 0; i < 8; ++i)
        frame((int)game->renderer->cursorX, (int)game->renderer->cursorY, false, 0.25f);
}

VLScreen* MenuScreenRig::current() const
{
    return static_cast<VLScreen*>(game->renderer->currentScreen);
}

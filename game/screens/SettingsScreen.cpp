/*
 * Keeps the thirteen selectors of the settings screen and the current profile in step. The
 * constructor builds the selectors in two columns, and onEnter copies the profile's fields into
 * their indices through loadFromProfile. BACK TO PLAYER MENU copies the indices back through
 * storeToProfile, makes the profile's sound settings the game state's, saves and returns to the
 * player screen. While the screen is up, the sound and music selectors change the sound system's
 * volumes directly. Each index maps to its field in one of three ways: 0 or 1 for on and off; the
 * index itself for the volumes, the rod selection and the rotation direction; and an offset by
 * Profile::kMinSetting for the sensitivities and the click rotation speed.
 */
#include "game/screens/SettingsScreen.h"

#include "engine/audio/ZESoundSystem.h"
#include "engine/gui/ZEFont.h"
#include "engine/render/ZERenderer.h"
#include "engine/util/ZEString.h"
#include "game/app/FoosballGame.h"
#include "game/screens/PlayerScreen.h"
#include "game/state/Profile.h"
#include "game/widgets/VLFontSmall.h"
#include "game/widgets/VLSelector.h"
#include "game/widgets/VLSkin.h"

namespace
{
constexpr int onOffWidth = 100;  // pixels
constexpr int listWidth = 120;   // pixels
constexpr int profileNameY = 130;
constexpr int lastNumber = 15;   // every number selector ends here

// A label and the selector it names; drawn in this order.
struct Label
{
    const char* text;
    // A pointer to member, so a single table reaches the selectors of the screen that draws it.
    VLSelector* SettingsScreen::*selector;
};
const Label labels[] = {
    {"SOUND:", &SettingsScreen::soundSelector},
    {"SOUND VOLUME:", &SettingsScreen::soundVolumeSelector},
    {"MUSIC:", &SettingsScreen::musicSelector},
    {"MUSIC VOLUME:", &SettingsScreen::musicVolumeSelector},
    {"SHADOWS:", &SettingsScreen::shadowsSelector},
    {"RIM:", &SettingsScreen::rimSelector},
    {"ROTATION BOUNDARIES:", &SettingsScreen::rotBoundariesSelector},
    {"ROD SELECTION:", &SettingsScreen::rodSelectionSelector},
    {"ASSISTED MODE:", &SettingsScreen::assistedModeSelector},
    {"HORIZONTAL MOUSE SENSITIVITY:", &SettingsScreen::horizontalMouseSensSelector},
    {"VERTICAL MOUSE SENSITIVITY:", &SettingsScreen::verticalMouseSensSelector},
    {"CLICK ROTATION SPEED:", &SettingsScreen::clickRotVelSelector},
    {"ROD ROTATION DIRECTION:", &SettingsScreen::rodRotDirSelector},
};

// How a selector's index maps onto its profile field, both ways.
int indexOf(bool value)
{
    return value ? 1 : 0;
}
int indexFromOne(int value)
{
    // A selector built from 1 shows "1" at index 0; the field is the index plus
    // Profile::kMinSetting, and valueFromOne undoes this.
    return value - Profile::kMinSetting;
}
int valueFromOne(int index)
{
    return index + Profile::kMinSetting;
}
} // namespace

SettingsScreen::SettingsScreen(ZERenderer* renderer, FoosballGame* app) : VLScreen(renderer, app)
{
    framed = true;
    setTitle("PLAYER SETTINGS");

    soundSelector = addOnOffSelector(leftColumnX, 180, "sound");
    // Built from 0, so the index equals the volume and the field is passed through unchanged.
    soundVolumeSelector = addNumberSelector(0, leftColumnX, 225, "soundVolume");
    musicSelector = addOnOffSelector(leftColumnX, 270, "music");
    musicVolumeSelector = addNumberSelector(0, leftColumnX, 315, "musicVolume");
    // Either kind sits at (leftColumnX, 405), so the SHADOWS label lines up with both.
    shadowsSelector = renderer->shaderModel3 ? addOnOffSelector(leftColumnX, 405, "shadows")
                                             : addShadowsOffSelector("shadows");
    rimSelector = addOnOffSelector(leftColumnX, 495, "rim");
    rotBoundariesSelector = addOnOffSelector(rightColumnX, 180, "rotBoundaries");
    rodSelectionSelector = addSelector(rightColumnX, 225, listWidth, "rodSelection");
    // The option order is the field's value: rodSelection is stored as the index itself.
    rodSelectionSelector->options = {"MANUAL", "AUTO", "ALL", "BACK"};
    rodSelectionSelector->setValue(0);
    assistedModeSelector = addOnOffSelector(rightColumnX, 270, "assistedMode");
    horizontalMouseSensSelector = addNumberSelector(1, rightColumnX, 315, "horizontalMouseSens");
    verticalMouseSensSelector = addNumberSelector(1, rightColumnX, 360, "verticalMouseSens");
    clickRotVelSelector = addNumberSelector(1, rightColumnX, 405, "clickRotVel");
    rodRotDirSelector = addSelector(rightColumnX, 450, listWidth, "rodRotDir");
    rodRotDirSelector->options = {"NORMAL", "OPPOSITE"};
    rodRotDirSelector->setValue(0);

    addButton("quit", "BACK TO PLAYER MENU", leftColumnX, 610, 200);
    // The pad's B presses the enabled button named "quit", so it also stores and saves the
    // settings.
    padBackAction = "quit";
}

VLSelector* SettingsScreen::addSelector(int x, int y, int width, const std::string& name)
{
    // Added to components like the buttons of addButton, so the base screen draws it and its
    // action comes back by name.
    VLSelector* selector = new VLSelector(this, app->skin, app->guiSounds, app->smallFont, width, name);
    selector->x = x;
    selector->y = y;
    components.push_back(selector);
    return selector;
}

VLSelector* SettingsScreen::addOnOffSelector(int x, int y, const std::string& name)
{
    VLSelector* selector = addSelector(x, y, onOffWidth, name);
    selector->options = {"OFF", "ON"};
    // Starts at OFF; loadFromProfile sets the real value on entering.
    selector->setValue(0);
    return selector;
}

VLSelector* SettingsScreen::addNumberSelector(int firstNumber, int x, int y, const std::string& name)
{
    VLSelector* selector = addSelector(x, y, onOffWidth, name);
    // Inclusive of 15: firstNumber 0 gives 16 options, and 1 gives 15.
    for (int n = firstNumber; n <= lastNumber; ++n)
        selector->options.push_back(toStringWithTerminator(n));
    selector->setValue(0);
    return selector;
}

VLSelector* SettingsScreen::addShadowsOffSelector(const std::string& name)
{
    VLSelector* selector = addSelector(leftColumnX, 405, onOffWidth, name);
    selector->options = {"OFF"};
    selector->setValue(0);
    return selector;
}

bool SettingsScreen::offersShadows() const
{
    // Decided once, when the screen was built: the selector's options and
    // the profile's value must agree, or an index could point past them.
    return shadowsSelector->options.size() > 1;
}

void SettingsScreen::loadFromProfile()
{
    const Profile* p = app->gameState.currentProfile;
    // Without a current profile, the selectors keep what they showed before.
    if (!p)
        return;
    soundSelector->setValue(indexOf(p->sound));
    soundVolumeSelector->setValue(p->soundVolume);
    musicSelector->setValue(indexOf(p->music));
    musicVolumeSelector->setValue(p->musicVolume);
    if (offersShadows())
        shadowsSelector->setValue(indexOf(p->shadows));
    rimSelector->setValue(indexOf(p->rim));
    rotBoundariesSelector->setValue(indexOf(p->rotBoundaries));
    rodSelectionSelector->setValue(p->rodSelection);
    assistedModeSelector->setValue(indexOf(p->assistedMode));
    horizontalMouseSensSelector->setValue(indexFromOne(p->horizontalMouseSens));
    verticalMouseSensSelector->setValue(indexFromOne(p->verticalMouseSens));
    clickRotVelSelector->setValue(indexFromOne(p->clickRotVel));
    rodRotDirSelector->setValue(p->rodRotDir);
}

void SettingsScreen::storeToProfile()
{
    Profile* p = app->gameState.currentProfile;
    if (!p)
        return;
    // Only index 1 ("ON") stores true.
    p->sound = soundSelector->value == 1;
    p->soundVolume = soundVolumeSelector->value;
    p->music = musicSelector->value == 1;
    p->musicVolume = musicVolumeSelector->value;
    if (offersShadows())
        p->shadows = shadowsSelector->value == 1;
    p->rim = rimSelector->value == 1;
    p->rotBoundaries = rotBoundariesSelector->value == 1;
    p->rodSelection = rodSelectionSelector->value;
    p->assistedMode = assistedModeSelector->value == 1;
    // Index 0 stores Profile::kMinSetting.
    p->horizontalMouseSens = valueFromOne(horizontalMouseSensSelector->value);
    p->verticalMouseSens = valueFromOne(verticalMouseSensSelector->value);
    p->clickRotVel = valueFromOne(clickRotVelSelector->value);
    p->rodRotDir = rodRotDirSelector->value;
}

void SettingsScreen::onEnter()
{
    loadFromProfile();
}

void SettingsScreen::onLeave()
{
    // On leaving through "quit", the game state already holds the profile's sound settings, so
    // this applies the settings just chosen.
    app->applySoundSettings(app->gameState);
}

void SettingsScreen::onAction(const std::string& name)
{
    if (name == "quit")
    {
        // The order matters. The slice assignment copies only the SoundSettings part of the
        // profile into the game state, which onLeave applies, and the save that follows writes
        // both.
        storeToProfile();
        GameState& state = app->gameState;
        if (Profile* p = state.currentProfile)
            static_cast<SoundSettings&>(state) = static_cast<const SoundSettings&>(*p);
        state.save();
        switchTo(app->playerScreen);
    }
    else if (name == "sound" || name == "soundVolume")
    {
        // What the selectors show is heard at once; the profile follows on leaving.
        app->soundSystem->masterVolume = soundVolumeSelector->value / (float)Profile::kMaxVolume * soundSelector->value;
    }
    else if (name == "music" || name == "musicVolume")
    {
        // The music selector's index (0 or 1) works as a switch in the product: OFF gives 0
        // whatever the volume, and ON with volume index v gives v / kMaxVolume scaled by
        // musicGain.
        float volume = musicVolumeSelector->value / (float)Profile::kMaxVolume * musicSelector->value * FoosballGame::musicGain;
        // Without a music voice nothing is heard to change; onLeave applies the stored settings
        // later.
        if (app->musicVoice)
            app->soundSystem->setVoiceUnscaled(app->musicVoice, ZEVector3{0.0f, 0.0f, 0.0f}, volume);
    }
}

void SettingsScreen::render(int pass)
{
    VLScreen::render(pass);
    VLSkin* skin = app->skin;
    ZEFont* font = app->smallFont;
    if (pass != 2 || !skin || !font)
        return;
    // Right-aligns text so that it ends at `right`: a label 150 wide before a selector at x 320
    // starts at 320 - 20 - 150 = 150.
    auto rightAligned = [&](const char* text, int right, int y) {
        renderer->drawText(*font, right - font->textWidth(text), y, text, skin->darkGreenColor);
    };
    // The label ends labelGap before leftColumnX, and the name starts there on the same line.
    rightAligned("PROFILE NAME:", leftColumnX - labelGap, profileNameY);
    for (const Label& label : labels)
    {
        const VLSelector* selector = this->*label.selector;
        // Each label follows its selector's position, so moving a selector moves its label.
        rightAligned(label.text, selector->x - labelGap, selector->y + labelDrop);
    }
    if (const Profile* p = app->gameState.currentProfile)
        renderer->drawText(*font, leftColumnX, profileNameY, p->name, skin->textColor);
}

// SettingsScreen: the current profile's settings, one selector each in two
// columns: four sound settings that act on the sound system at once, and
// nine match and display settings. Leaving with "BACK TO PLAYER MENU" copies
// every selector into the profile, makes the profile's sound settings the
// ones in force and writes "gamestate.dat". Shadows are a real choice only on
// a device with shader model 3.0 (and a shadow map); otherwise the selector
// offers "OFF" alone and the profile's own value is left untouched. Made by
// the application object after the match screen and owned by it until the
// process ends; needs a current profile while it is shown.
#pragma once

#include "game/screens/VLScreen.h"

#include <string>

class VLSelector;

class SettingsScreen : public VLScreen
{
public:
    static constexpr int leftColumnX = 320;   // selectors of the sound and display settings, pixels
    static constexpr int rightColumnX = 820;  // selectors of the match settings, pixels
    static constexpr int labelGap = 20;       // a label ends this far left of its selector, pixels
    static constexpr int labelDrop = 10;      // and stands this far below its top, pixels

    VLSelector* soundSelector;
    VLSelector* soundVolumeSelector;
    VLSelector* musicSelector;
    VLSelector* musicVolumeSelector;
    VLSelector* shadowsSelector;
    VLSelector* rotBoundariesSelector;
    VLSelector* rodSelectionSelector;
    VLSelector* assistedModeSelector;
    VLSelector* horizontalMouseSensSelector;
    VLSelector* verticalMouseSensSelector;
    VLSelector* rimSelector;
    VLSelector* clickRotVelSelector;
    VLSelector* rodRotDirSelector;

    // Reads the renderer's shader model 3.0 flag once, to choose the kind of
    // the shadows selector.
    SettingsScreen(ZERenderer* renderer, FoosballGame* app);

    // The frame, then on pass 2 the profile's name and the labels.
    void render(int pass) override;
    // Shows the current profile's values.
    void onEnter() override;
    // The selectors still work while the screen fades out after "quit", but
    // what they change then is not stored: the sound settings in force are
    // heard again, so that what plays is what the profile holds.
    void onLeave() override;
    void onAction(const std::string& name) override;

    // "OFF" / "ON" at (x, y), 100 wide, at "OFF".
    VLSelector* addOnOffSelector(int x, int y, const std::string& name);
    // The numbers firstNumber..15 at (x, y), 100 wide, at the first.
    VLSelector* addNumberSelector(int firstNumber, int x, int y, const std::string& name);
    // The shadows selector of a device without shader model 3.0: "OFF" alone.
    VLSelector* addShadowsOffSelector(const std::string& name);

    // Sets every selector from the current profile without sounds or actions.
    void loadFromProfile();
    // Writes every selector into the current profile.
    void storeToProfile();
    // Whether the shadows selector is a real on/off choice.
    bool offersShadows() const;

private:
    VLSelector* addSelector(int x, int y, int width, const std::string& name);
};

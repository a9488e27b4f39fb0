#include "game/screens/DeleteProfileScreen.h"
#include "game/widgets/VLButton.h"

#include "engine/render/ZERenderer.h"
#include "game/app/FoosballGame.h"
#include "game/screens/ProfilesScreen.h"
#include "game/state/Profile.h"
#include "game/widgets/VLFontSmall.h"
#include "game/widgets/VLSkin.h"

namespace
{
constexpr int questionY = 350;   // pixels
constexpr int screenCentre = 512; // pixels
} // namespace

DeleteProfileScreen::DeleteProfileScreen(ZERenderer* renderer, FoosballGame* app) : VLScreen(renderer, app)
{
    framed = true;
    setTitle("DELETE PROFILE");
    addButton("yes", "YES", 359, 400, 116);
    noButton = addButton("no", "NO", 549, 400, 116);
    padBackAction = "no";
}

void DeleteProfileScreen::askAbout(Profile* p)
{
    profile = p;
    profileName = p->name;
}

std::string DeleteProfileScreen::question() const
{
    return "ARE YOU SURE YOU WANT TO DELETE THE PROFILE [" + profileName + "]?";
}

void DeleteProfileScreen::render(int pass)
{
    VLScreen::render(pass);
    if (pass != 2 || !app->smallFont || !app->skin)
        return;
    // Centred on the width with the brackets, which are measured like
    // characters without a glyph but not drawn.
    std::string text = question();
    int w = app->smallFont->textWidth(text);
    renderer->drawMarkedText(*app->smallFont, screenCentre - w / 2, questionY, text, app->skin->textColor,
                             app->skin->highlightColor);
}

void DeleteProfileScreen::onAction(const std::string& name)
{
    if (name == "yes")
    {
        // The profile asked about, not the main menu's selection (that list
        // keeps taking presses while it fades out) nor the first of its name
        // (a file can hold two). Forgotten once deleted, so that one
        // question deletes one profile.
        if (profile)
            app->profilesScreen->deleteProfile(profile);
        profile = nullptr;
        switchTo(app->profilesScreen);
    }
    else if (name == "no")
    {
        switchTo(app->profilesScreen);
    }
}

VLGUIComponent* DeleteProfileScreen::padFirstFocus()
{
    return noButton;
}

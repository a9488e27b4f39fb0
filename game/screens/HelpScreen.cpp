/*
 * Shows the help text as pages, with PREVIOUS, EXIT and NEXT buttons. page indexes the written
 * pages in helpTexts, plus one extra page at index helpPages that holds the pad controls while a
 * game pad is connected. update recounts the pages every frame from the pad's connection and pulls
 * page back inside the new count, and onAction moves page within 0..pageCount - 1. After any
 * change, updatePageButtons enables the buttons to match, and render draws whatever shownText
 * picks for the current page.
 */
#include "game/screens/HelpScreen.h"

#include "engine/input/ZEInput.h"

#include "engine/render/ZERenderer.h"
#include "game/app/FoosballGame.h"
#include "game/widgets/VLButton.h"
#include "game/widgets/VLFontSmall.h"
#include "game/widgets/VLSkin.h"

namespace
{
// All three buttons share this row and buttonWidth.
constexpr int buttonY = 630;     // the three buttons' row, pixels
constexpr int buttonWidth = 150; // pixels

// The pages as the player reads them. Only the third ends with a line break.
const char* const helpTexts[HelpScreen::helpPages] = {
    // Page 1
    "[INTRODUCTION]\n"
    "|\n"
    "In [Vorlan] you can create your profile and then you can play against 8 different A.I.-controlled opponents. At the beginning you can only choose the first opponent [Bob] to play against, but after you first beat him, the second opponent [Robert] will also be available to you. This way you can play against stronger and stronger opponents (while you can anytime go back to play against the weaker ones). [Free Practice] is always available if you want to practice without an opponent bothering you.:)\n"
    "|\n"
    "[ROD CONTROL]\n"
    "|\n"
    "You can control a rod with the mouse. It is very simple:\n"
    "|\n"
    "-You push and pull the rod by moving the mouse front and back.\n"
    "-You rotate the rod by moving the mouse left and right.\n"
    "|\n"
    "Although moving the mouse is enough to control a rod, you might sometimes also want to use the left and the right mouse button:\n"
    "|\n"
    "-Pressing and releasing the left mouse button you can shoot the ball forward very fast.\n"
    "-Pressing the right mouse button the figures go to a direction where it is easy to trap the ball.",
    // Page 2
    "[ROD SELECTION]\n"
    "|\n"
    "Now that you know how to control a rod, here are the keys you have to press to select [which] rod(s) you want to control:\n"
    "|\n"
    "-[SPACE]: 'AUTO' rod selection mode. It means that the computer chooses the most likely rod you want to control. (It is more or less the rod nearest to the ball, but the ball's direction also matters a bit.) This is the default rod selection mode.\n"
    "-[1]: The first rod is selected.\n"
    "-[2]: The second rod is selected.\n"
    "-[3]: The third rod is selected.\n"
    "-[4]: The fourth rod is selected.\n"
    "-[C]: ALL rods are selected.\n"
    "-[V]: 'BACK' rod selection. It means that all the rods behind the ball are selected.\n"
    "|\n"
    "Selected rod(s) become gold coloured.\n"
    "|\n"
    "[OTHER CONTROLS]\n"
    "|\n"
    "You can also use the following keys during a match:\n"
    "|\n"
    "-[X]: Toggle assisted mode. In assisted mode the non-selected rods are automatically controlled in a very simple but handy way: figures behind the ball are rotated to block the ball, figures above the ball are rotated to release the ball.\n"
    "-[D]: Report dead-ball. When a ball certainly could not be reached by any of the players then dead-ball occurs automatically. Although if a player can theoretically reach the ball, but don't want it for whatever reason, then if the ball is standing still, that player has the right to report dead-ball.\n"
    "-[P]: Pause/Resume match.\n"
    "-[ESC]: Exit match.",
    // Page 3
    "[RULES]\n"
    "|\n"
    "During a match, the first player who reaches 5 goals wins.\n"
    "After a score, the player who was scored upon starts with its 3rd rod (from the middle of the playing field).\n"
    "After a normal dead-ball the player who last touched the ball starts with its goalkeeper.\n"
    "After a 'reported' dead-ball the player who reported the dead-ball starts with its goalkeeper.\n"
    "|\n"
    "[ACHIEVEMENTS]\n"
    "|\n"
    "When you win against a computer opponent that is a so called [achievement]. If it is among the best 10 achievements then it will appear on the [Best Achievements] screen. Achievements are ranked by who the opponent was, and how much he or she was beaten. A lost match is not an achievement even if it was played against a very strong opponent. The weakest theoretically possible achievement is a 5-4 against [Bob], the strongest theoretically possible achievement would be a 5-0 against [John 'the king']. (Oh, that would be an ACHIEVEMENT!)\n"
    "|\n",
    // Page 4
    "[SETTINGS]\n"
    "|\n"
    "[Player Settings] are profile based, so that if you change them for a profile, other profiles remain unaffected. Most of the settings on the [Player Settings] screen are self explanatory. So we discuss only a few of them here:\n"
    "|\n"
    "-[Shadows] (on/off). When turned on (this is the default), then real-time soft-shadow of the figures and the ball is displayed. As it is a computationally expensive effect, on weaker video cards this can drop your frames per second (FPS) down. If it drops under 30, then it is recommended to turn off this feature. Note that on older cards (with shader model 2.0 but without shader model 3.0) this feature is disabled.\n"
    "-[Rim] (on/off). Whether to have rim at the borders of the playing field. Leaving it turned on is good because it prevents most of the dead-balls.\n"
    "-[Rotation boundaries] (on/off). Turned off by default. When turned on then it is not possible to rotate the rods above horizontal figure direction. Turning this on can be good for beginners, as this way it is easier to rotate the rod back into the 'defense angle'. Although this might not fit advanced players, as they cannot shot extremely fast shots this way. (Extremely  fast shots need to be 'almost 360 degree shots' as rods needs some time to gain really great speed.)\n"
    "-[Rod selection] (manual/auto/all/back). This only sets the rod selection mode at the beginning of matches. During a match rod selection mode can be changed anytime. 'manual' means that the 3rd rod will be selected at the beginning of matches.\n"
    "-[Assisted mode] (on/off). This sets whether or not 'assisted mode' will be turned on at the beginning of matches. Assisted mode can be turned off/on anytime during a match.\n"
    "-[Horizontal mouse sensitivity] (1-15). Determines how sensitive rod rotation will be when you control it with the mouse.\n"
    "-[Vertical mouse sensitivity] (1-15). Determines how sensitive rod movement will be when you control it with the mouse.\n"
    "-[Click rotation speed] (1-15). Determines how fast the left-mouse-click shot will be.\n"
    "-[Rod rotation direction] (NORMAL/OPPOSITE). Determines in which direction rods are rotated on horizontal mouse movement.",
};
} // namespace

// lineWidths is built here from wrappedLines and lineWidth, and drawPage hands it to the
// wrapped-text drawer for every page.
HelpScreen::HelpScreen(ZERenderer* renderer, FoosballGame* app)
    : ReturningScreen(renderer, app), lineWidths(wrappedLines, lineWidth)
{
    framed = true;
    setTitle("HELP");
    // Kept as members so that updatePageButtons and padFirstFocus can reach the buttons; "back" is
    // the action name passed on to ReturningScreen.
    previousButton = addButton("previous", "PREVIOUS PAGE", 30, buttonY, buttonWidth);
    exitButton = addButton("back", "EXIT FROM HELP", 437, buttonY, buttonWidth);
    nextButton = addButton("next", "NEXT PAGE", 844, buttonY, buttonWidth);
    // Sets the buttons from the starting page and page count, so they are right before the first
    // update runs.
    updatePageButtons();
}

// The extra page's text; shownText returns it only for page helpPages while pageCount counts the
// pad page, so it never shows without a connected pad.
const char* HelpScreen::padPageText()
{
    return "[GAMEPAD]\n"
           "|\n"
           "Vorlan can be played with a gamepad alone, from the first screen to the winner screen.\n"
           "|\n"
           "[MENUS]\n"
           "|\n"
           "-[D-pad] or [left stick]: move between the buttons, lists and selectors. On a list up and down choose the row, on a selector left and right change the value.\n"
           "-[A]: press what the pointer stands on. On the opponent list it starts the match.\n"
           "-[B]: go back.\n"
           "-Profile name: [D-pad up] and [down] choose the letter, [D-pad right] goes on to the next one, [X] deletes the last one, [START] plays.\n"
           "|\n"
           "[MATCH]\n"
           "|\n"
           "-[Left stick] or [right stick]: move the rods as the mouse does. Left and right turn them, up and down push and pull them. The mouse settings of the profile apply.\n"
           "-[RT]: pull to wind back, let go to shoot the ball forward very fast.\n"
           "-[LT]: hold to turn the figures forward and up.\n"
           "-[LB] and [RB]: select the rod behind or ahead. [A]: 'AUTO'. [B]: ALL rods. [X]: 'BACK'.\n"
           "-[D-pad up]: toggle assisted mode.\n"
           "-[Y]: report dead-ball. A line reminds you when a ball that only you can reach has stood still for 5 s.\n"
           "-[START]: pause/resume match. [BACK]: exit match, answered with [A] (yes) or [B] (no).\n"
           "|\n"
           "Pulling the gamepad out pauses the match. The gamepad rumbles on goals and hard shots while the sound is on.";
}

void HelpScreen::update(float dt)
{
    // A null input counts as no pad. With a pad, the pad page is added as the last page.
    int pages = helpPages + (input != nullptr && input->pad.connected ? 1 : 0);
    if (pages != pageCount)
    {
        pageCount = pages;
        // Unplugging while the pad page is open: pageCount drops from helpPages + 1 to helpPages,
        // so page helpPages is past the end and becomes helpPages - 1, the last written page.
        if (page > pageCount - 1)
            page = pageCount - 1;
        // The buttons change only when the count does, so a reconnect while on the last written
        // page enables NEXT again.
        updatePageButtons();
    }
    ReturningScreen::update(dt);
}

const char* HelpScreen::pageText(int page)
{
    // Any index outside the written pages, including the pad page's index helpPages, gives null
    // rather than reading past helpTexts.
    if (page < 0 || page >= helpPages)
        return nullptr;
    return helpTexts[page];
}

const char* HelpScreen::shownText() const
{
    // Written pages are tried first; only the index just past them can be the pad page.
    if (const char* text = pageText(page))
        return text;
    if (page == helpPages && pageCount > helpPages)
        return padPageText();
    // Null makes render draw no page text, only what VLScreen::render drew.
    return nullptr;
}

void HelpScreen::render(int pass)
{
    VLScreen::render(pass);
    // The page text is drawn on pass 2 only, after the base screen's drawing for that pass.
    if (pass != 2)
        return;
    if (const char* text = shownText())
        drawPage(text);
}

void HelpScreen::onAction(const std::string& name)
{
    if (name == "previous")
    {
        // The guard keeps page at 0 even if a "previous" action arrives on the first page.
        if (page > 0)
        {
            --page;
            updatePageButtons();
        }
    }
    else if (name == "next")
    {
        // Bounded by pageCount, not helpPages, so NEXT reaches the pad page only while a pad is
        // connected.
        if (page < pageCount - 1)
        {
            ++page;
            updatePageButtons();
        }
    }
    else
    {
        // Every other action, such as the "back" of EXIT FROM HELP, goes to ReturningScreen.
        ReturningScreen::onAction(name);
    }
}

void HelpScreen::updatePageButtons()
{
    // Without a pad, page 0 disables PREVIOUS and page helpPages - 1 disables NEXT; with a pad,
    // NEXT stays on at that page and goes off on the pad page.
    previousButton->enabled = page > 0;
    nextButton->enabled = page < pageCount - 1;
}

void HelpScreen::drawPage(const std::string& text)
{
    VLSkin* skin = app->skin;
    // Without the skin or the small font nothing is drawn.
    if (!skin || !app->smallFont)
        return;
    // Every page, written or pad, is laid out from textX, textY with the same lineWidths, in the
    // skin's text and highlight colours.
    renderer->drawWrappedText(text, *app->smallFont, textX, textY, skin->textColor, skin->highlightColor,
                              lineWidths);
}

VLGUIComponent* HelpScreen::padFirstFocus()
{
    // Focus goes to NEXT while it is enabled, so a pad player can page forward with A from the
    // start; on the last page it goes to EXIT.
    if (nextButton->enabled)
        return nextButton;
    return exitButton;
}

// The four help pages word for word, as the player reads them: the lines of a
// page joined by one line break each, "|" standing where an empty line is
// wanted, and only the third page ending with a line break. Compared byte for
// byte, so that a doubled space ("Extremely  fast"), a slash ("Pause/Resume")
// or a closing line break cannot drift unseen. The second page is also read
// off the help screen itself, with and without a pad plugged in.
#include "game/app/FoosballGame.h"
#include "game/screens/HelpScreen.h"
#include "game/screens/ProfilesScreen.h"
#include "platform/GamePad.h"
#include "support/MenuFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
// One inner vector per page, in page order. The "|" entries stay as that character in the expected
// text; joined() adds nothing but line breaks.
const std::vector<std::vector<std::string>> pageLines = {
    // Page 1, 15 lines
    {
        "[INTRODUCTION]",
        "|",
        "In [Vorlan] you can create your profile and then you can play against 8 different A.I.-controlled opponents. At the beginning you can only choose the first opponent [Bob] to play against, but after you first beat him, the second opponent [Robert] will also be available to you. This way you can play against stronger and stronger opponents (while you can anytime go back to play against the weaker ones). [Free Practice] is always available if you want to practice without an opponent bothering you.:)",
        "|",
        "[ROD CONTROL]",
        "|",
        "You can control a rod with the mouse. It is very simple:",
        "|",
        "-You push and pull the rod by moving the mouse front and back.",
        "-You rotate the rod by moving the mouse left and right.",
        "|",
        "Although moving the mouse is enough to control a rod, you might sometimes also want to use the left and the right mouse button:",
        "|",
        "-Pressing and releasing the left mouse button you can shoot the ball forward very fast.",
        "-Pressing the right mouse button the figures go to a direction where it is easy to trap the ball.",
    },
    // Page 2, 22 lines
    {
        "[ROD SELECTION]",
        "|",
        "Now that you know how to control a rod, here are the keys you have to press to select [which] rod(s) you want to control:",
        "|",
        "-[SPACE]: 'AUTO' rod selection mode. It means that the computer chooses the most likely rod you want to control. (It is more or less the rod nearest to the ball, but the ball's direction also matters a bit.) This is the default rod selection mode.",
        "-[1]: The first rod is selected.",
        "-[2]: The second rod is selected.",
        "-[3]: The third rod is selected.",
        "-[4]: The fourth rod is selected.",
        "-[C]: ALL rods are selected.",
        "-[V]: 'BACK' rod selection. It means that all the rods behind the ball are selected.",
        "|",
        "Selected rod(s) become gold coloured.",
        "|",
        "[OTHER CONTROLS]",
        "|",
        "You can also use the following keys during a match:",
        "|",
        "-[X]: Toggle assisted mode. In assisted mode the non-selected rods are automatically controlled in a very simple but handy way: figures behind the ball are rotated to block the ball, figures above the ball are rotated to release the ball.",
        "-[D]: Report dead-ball. When a ball certainly could not be reached by any of the players then dead-ball occurs automatically. Although if a player can theoretically reach the ball, but don't want it for whatever reason, then if the ball is standing still, that player has the right to report dead-ball.",
        "-[P]: Pause/Resume match.",
        "-[ESC]: Exit match.",
    },
    // Page 3, 11 lines
    {
        "[RULES]",
        "|",
        "During a match, the first player who reaches 5 goals wins.",
        "After a score, the player who was scored upon starts with its 3rd rod (from the middle of the playing field).",
        "After a normal dead-ball the player who last touched the ball starts with its goalkeeper.",
        "After a 'reported' dead-ball the player who reported the dead-ball starts with its goalkeeper.",
        "|",
        "[ACHIEVEMENTS]",
        "|",
        "When you win against a computer opponent that is a so called [achievement]. If it is among the best 10 achievements then it will appear on the [Best Achievements] screen. Achievements are ranked by who the opponent was, and how much he or she was beaten. A lost match is not an achievement even if it was played against a very strong opponent. The weakest theoretically possible achievement is a 5-4 against [Bob], the strongest theoretically possible achievement would be a 5-0 against [John 'the king']. (Oh, that would be an ACHIEVEMENT!)",
        "|",
    },
    // Page 4, 13 lines
    {
        "[SETTINGS]",
        "|",
        "[Player Settings] are profile based, so that if you change them for a profile, other profiles remain unaffected. Most of the settings on the [Player Settings] screen are self explanatory. So we discuss only a few of them here:",
        "|",
        "-[Shadows] (on/off). When turned on (this is the default), then real-time soft-shadow of the figures and the ball is displayed. As it is a computationally expensive effect, on weaker video cards this can drop your frames per second (FPS) down. If it drops under 30, then it is recommended to turn off this feature. Note that on older cards (with shader model 2.0 but without shader model 3.0) this feature is disabled.",
        "-[Rim] (on/off). Whether to have rim at the borders of the playing field. Leaving it turned on is good because it prevents most of the dead-balls.",
        "-[Rotation boundaries] (on/off). Turned off by default. When turned on then it is not possible to rotate the rods above horizontal figure direction. Turning this on can be good for beginners, as this way it is easier to rotate the rod back into the 'defense angle'. Although this might not fit advanced players, as they cannot shot extremely fast shots this way. (Extremely  fast shots need to be 'almost 360 degree shots' as rods needs some time to gain really great speed.)",
        "-[Rod selection] (manual/auto/all/back). This only sets the rod selection mode at the beginning of matches. During a match rod selection mode can be changed anytime. 'manual' means that the 3rd rod will be selected at the beginning of matches.",
        "-[Assisted mode] (on/off). This sets whether or not 'assisted mode' will be turned on at the beginning of matches. Assisted mode can be turned off/on anytime during a match.",
        "-[Horizontal mouse sensitivity] (1-15). Determines how sensitive rod rotation will be when you control it with the mouse.",
        "-[Vertical mouse sensitivity] (1-15). Determines how sensitive rod movement will be when you control it with the mouse.",
        "-[Click rotation speed] (1-15). Determines how fast the left-mouse-click shot will be.",
        "-[Rod rotation direction] (NORMAL/OPPOSITE). Determines in which direction rods are rotated on horizontal mouse movement.",
    },
};

// Puts a break before every line except the first, so n lines give n−1 breaks, plus one more when
// closingBreak is set. For example, {"a","|","b"} gives "a\n|\nb", or "a\n|\nb\n" with
// closingBreak. An empty vector gives "" or "\n".
std::string joined(const std::vector<std::string>& lines, bool closingBreak)
{
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i)
    {
        if (i > 0)
            text += '\n';
        text += lines[i];
    }
    if (closingBreak)
        text += '\n';
    return text;
}

// Each case takes pageText's zero-based index, checks it against the table's page at that index,
// and checks whether the text ends in a break.
TEST(HelpPages, EachPageReadsWordForWord)
{
    struct Case
    {
        int page;
        size_t lines;
        bool closingBreak;
    };
    // Only page index 2 ends with a break. Its last table line is "|", so its text ends in "|\n".
    const Case cases[] = {{0, 15, false}, {1, 22, false}, {2, 11, true}, {3, 13, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE("page " + std::to_string(c.page + 1));
        const char* text = HelpScreen::pageText(c.page);
        ASSERT_NE(text, nullptr);
        // Checks the table's own line count first, so a line dropped from or added to the table
        // fails here with its own message rather than as a text mismatch.
        ASSERT_EQ(pageLines[c.page].size(), c.lines);
        EXPECT_EQ(std::string(text), joined(pageLines[c.page], c.closingBreak));
        // Repeats the closing-break rule on the last byte alone. A break added to or dropped from
        // the end then fails as a separate assertion, not only as part of the long string
        // comparison.
        EXPECT_EQ(text[std::strlen(text) - 1] == '\n', c.closingBreak);
    }
}

// The second page as the help screen shows it, turned to with NEXT PAGE: the
// same bytes as the table whether or not a pad is plugged in (the pad's
// controls have a page of their own).
class HelpScreenPagesTest : public MenuFixture
{
};

TEST_F(HelpScreenPagesTest, TheSecondPageShownIsTheGamesOwnText)
{
    // Each pass builds its own game from a default StoredState and destroys it at the end, so the
    // pad plugged in during the second pass does not leak into other state.
    for (bool pad : {false, true})
    {
        SCOPED_TRACE(pad ? "a pad plugged in" : "no pad");
        startWith(StoredState());
        if (pad)
        {
            // A negative result means no pad was plugged, and the pass stops.
            ASSERT_GE(driver.plugPad(), 0);
        }
        HelpScreen* help = game->helpScreen;
        // Resets the page to 0 and brings the page buttons in line with it, so the screen is
        // entered on its first page.
        help->page = 0;
        help->updatePageButtons();
        // Opens help the way the profiles screen's button does. settle() then lets the screen
        // change run its course before the current screen is checked.
        game->profilesScreen->onAction("help");
        driver.settle();
        ASSERT_EQ(driver.current(), help);
        // With a pad, the count is one more than helpPages.
        EXPECT_EQ(help->pageCount, HelpScreen::helpPages + (pad ? 1 : 0));
        // NEXT PAGE: clicked, or A where the pad's focus starts.
        if (pad)
            driver.pressPad(GAMEPAD_A);
        else
            driver.click(919, 646);
        // Either input advances the help screen to index 1. The check that index 1 shows the
        // second table page follows on the next lines.
        ASSERT_EQ(help->page, 1);
        ASSERT_NE(help->shownText(), nullptr);
        // Uses the same joined form with no closing break as the table check, so the screen shows
        // pageText's bytes unaltered.
        EXPECT_EQ(std::string(help->shownText()), joined(pageLines[1], false));
        // Destroyed inside the loop so that the next pass's startWith begins from nothing.
        driver.destroy();
    }
}
} // namespace

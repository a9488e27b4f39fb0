// Screen changes with scripted frame times: the 0.8 s fade-out, the old
// screen's onLeave, the hand-over of the renderer's current screen, the new
// one's onEnter and its 0.8 s fade-in; the rolling-ball loop between menu
// screens; the overlay's darkness; the release of finished one-shot voices.
#include "engine/audio/ZESoundSystem.h"
#include "engine/render/ZERenderer.h"
#include "game/app/FoosballGame.h"
#include "game/screens/VLScreen.h"
#include "game/widgets/GuiSounds.h"
#include "game/widgets/VLButton.h"
#include "game/widgets/VLFontSmall.h"
#include "game/widgets/VLList.h"
#include "game/widgets/VLListItem.h"
#include "game/widgets/VLSelector.h"
#include "support/MenuSoundRig.h"
#include "support/WidgetTest.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

namespace
{
// A screen that writes its enter and leave into a shared log, with the
// renderer's current screen at that moment.
class LoggingScreen : public VLScreen
{
public:
    LoggingScreen(const std::string& name, bool isFramed, FoosballGame* game, std::vector<std::string>& log)
        : VLScreen(game->renderer, game), name(name), log(log)
    {
        framed = isFramed;
    }
    void onEnter() override { log.push_back("enter " + name + currentName()); }
    void onLeave() override { log.push_back("leave " + name + currentName()); }

    std::string currentName() const
    {
        const LoggingScreen* current = static_cast<const LoggingScreen*>(renderer->currentScreen);
        return current ? " (current " + current->name + ")" : " (no current)";
    }

    std::string name;
    std::vector<std::string>& log;
};

class ScreenChangeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(rig.create());
        game = rig.game;
        a = new LoggingScreen("A", true, game, log);
        b = new LoggingScreen("B", true, game, log);
        game->renderer->currentScreen = a;
    }
    void TearDown() override
    {
        game->renderer->currentScreen = nullptr;
        delete a;
        delete b;
        rig.destroy();
    }

    // One frame as the application runs it: the current screen's update.
    void frame(float dt) { game->renderer->currentScreen->update(dt); }
    VLScreen* current() const { return static_cast<VLScreen*>(game->renderer->currentScreen); }
    bool loopRuns() const { return game->guiSounds->transitionVoice != nullptr; }

    MenuSoundRig rig;
    FoosballGame* game = nullptr;
    std::vector<std::string> log;
    LoggingScreen* a = nullptr;
    LoggingScreen* b = nullptr;
};

TEST_F(ScreenChangeTest, FadesOutForEightTenthsThenHandsOverAndFadesIn)
{
    a->switchTo(b);
    EXPECT_EQ(a->nextScreen, b);

    struct Row
    {
        float dt;
        const char* current;
        int stateA;
        int stateB;
        float alpha;
        size_t logLength;
    };
    const Row rows[] = {
        {0.0f, "A", VLScreen::fadingOut, VLScreen::shown, 0.0f, 0},
        {0.4f, "A", VLScreen::fadingOut, VLScreen::shown, 0.5f, 0},
        // Exactly 0.8 s: the comparison is strict, the fade goes on.
        {0.4f, "A", VLScreen::fadingOut, VLScreen::shown, 1.0f, 0},
        // Past 0.8 s: onLeave, the hand-over, onEnter; B starts from black.
        {0.05f, "B", VLScreen::fadingOut, VLScreen::fadingIn, 1.0f, 2},
        {0.2f, "B", VLScreen::fadingOut, VLScreen::fadingIn, 0.75f, 2},
        {0.6f, "B", VLScreen::fadingOut, VLScreen::fadingIn, 0.0f, 2},
        {0.1f, "B", VLScreen::fadingOut, VLScreen::shown, 0.0f, 2},
    };
    for (size_t i = 0; i < std::size(rows); ++i)
    {
        const Row& r = rows[i];
        SCOPED_TRACE("frame " + std::to_string(i));
        frame(r.dt);
        EXPECT_EQ(static_cast<LoggingScreen*>(current())->name, r.current);
        EXPECT_EQ(a->transitionState, r.stateA);
        EXPECT_EQ(b->transitionState, r.stateB);
        EXPECT_NEAR(current()->fadeAlpha(), r.alpha, 1e-4f);
        EXPECT_EQ(log.size(), r.logLength);
    }
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0], "leave A (current A)");
    EXPECT_EQ(log[1], "enter B (current B)");
    // The faded-out screen keeps its target and the rest of its time.
    EXPECT_EQ(a->nextScreen, b);
    EXPECT_NEAR(a->transitionTime, 0.05f, 1e-4f);
    EXPECT_NEAR(b->transitionTime, 0.1f, 1e-4f);
}

TEST_F(ScreenChangeTest, LongFrameEndsOnlyOneFadeAndTheNewScreenStartsAtZero)
{
    a->switchTo(b);
    frame(2.0f);
    EXPECT_EQ(current(), b);
    EXPECT_EQ(b->transitionState, VLScreen::fadingIn);
    EXPECT_FLOAT_EQ(b->transitionTime, 0.0f);
    EXPECT_FLOAT_EQ(b->fadeAlpha(), 1.0f);
    EXPECT_NEAR(a->transitionTime, 1.2f, 1e-4f) << "the remainder stays with the old screen";
    frame(2.0f);
    EXPECT_EQ(b->transitionState, VLScreen::shown);
    EXPECT_NEAR(b->transitionTime, 1.2f, 1e-4f);
}

TEST_F(ScreenChangeTest, ChangeDuringAFadeRestartsTheFadeOutTowardTheLatestTarget)
{
    LoggingScreen c("C", true, game, log);
    a->switchTo(b);
    frame(0.5f);
    a->switchTo(&c); // the later target wins and the 0.8 s start again
    EXPECT_FLOAT_EQ(a->fadeAlpha(), 0.0f);
    frame(0.5f);
    EXPECT_EQ(current(), a);
    frame(0.5f);
    EXPECT_EQ(current(), &c);
    EXPECT_EQ(b->transitionState, VLScreen::shown);

    // C, still fading in, is sent back to A: its fade-out starts from alpha 0.
    frame(0.3f);
    ASSERT_EQ(c.transitionState, VLScreen::fadingIn);
    c.switchTo(a);
    EXPECT_EQ(c.transitionState, VLScreen::fadingOut);
    EXPECT_FLOAT_EQ(c.fadeAlpha(), 0.0f);
    frame(0.81f);
    EXPECT_EQ(current(), a);
    EXPECT_EQ(a->transitionState, VLScreen::fadingIn);
    EXPECT_FLOAT_EQ(a->transitionTime, 0.0f);
}

TEST_F(ScreenChangeTest, RollingLoopRunsWhileAMenuScreenTakesPartInTheChange)
{
    struct Case
    {
        bool fromFramed, toFramed;
        bool afterSwitch, afterHandOver, afterFadeIn; // loop running at each point
    };
    const Case cases[] = {
        {true, true, true, true, false},
        {true, false, true, false, false},
        {false, true, false, true, false},
        {false, false, false, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.fromFramed ? "framed" : "unframed") + " to " +
                     (c.toFramed ? "framed" : "unframed"));
        a->framed = c.fromFramed;
        b->framed = c.toFramed;
        a->transitionState = VLScreen::shown;
        game->renderer->currentScreen = a;

        a->switchTo(b);
        EXPECT_EQ(loopRuns(), c.afterSwitch);
        frame(0.5f);
        EXPECT_EQ(loopRuns(), c.afterSwitch);
        frame(0.5f);
        ASSERT_EQ(current(), b);
        EXPECT_EQ(loopRuns(), c.afterHandOver);
        EXPECT_EQ(rig.voicesTaken(), c.afterHandOver ? 1 : 0);
        if (c.afterHandOver)
        {
            EXPECT_TRUE(rig.playing(game->guiSounds->transitionVoice->slot));
            EXPECT_TRUE(rig.looping(game->guiSounds->transitionVoice->slot));
        }
        frame(0.5f);
        EXPECT_EQ(loopRuns(), c.afterHandOver) << "still fading in";
        frame(0.5f);
        EXPECT_EQ(b->transitionState, VLScreen::shown);
        EXPECT_EQ(loopRuns(), c.afterFadeIn);
        EXPECT_EQ(rig.voicesTaken(), 0);
    }
}

TEST_F(ScreenChangeTest, FadeAlphaFollowsStateAndTimeWithinZeroAndOne)
{
    struct Case
    {
        int state;
        float time;
        float alpha;
    };
    const Case cases[] = {
        {VLScreen::shown, 0.5f, 0.0f},    {VLScreen::fadingOut, 0.0f, 0.0f}, {VLScreen::fadingOut, 0.2f, 0.25f},
        {VLScreen::fadingOut, 2.0f, 1.0f}, {VLScreen::fadingIn, 0.0f, 1.0f},  {VLScreen::fadingIn, 0.6f, 0.25f},
        {VLScreen::fadingIn, 1.0f, 0.0f},
    };
    for (const Case& c : cases)
    {
        a->transitionState = c.state;
        a->transitionTime = c.time;
        EXPECT_NEAR(a->fadeAlpha(), c.alpha, 1e-5f) << "state " << c.state << " time " << c.time;
    }
}

TEST_F(ScreenChangeTest, EveryFrameTakesBackFinishedOneShotVoices)
{
    game->guiSounds->playClick();
    game->guiSounds->startTransition();
    ASSERT_EQ(rig.voicesTaken(), 2);
    rig.finish(0);
    rig.finish(1);
    frame(0.016f);
    EXPECT_EQ(rig.voicesTaken(), 1) << "the click is freed; the loop is its user's";
    EXPECT_NE(game->soundSystem->voices[1], nullptr);
}

// A screen that has started its fade-out has acted for the last time: its
// widgets still move, select and sound, but report nothing more to it (a
// second PLAY, a second YES). Fading in or shown, it takes every action.
class LeavingScreenTest : public WidgetTest
{
};

TEST_F(LeavingScreenTest, WidgetsReportNoActionOnceTheScreenFadesOut)
{
    screen->addButton("button", "OK", 100, 100, 100);
    VLList* list = new VLList(screen, game->skin, game->guiSounds, "list", "LIST", game->smallFont, false);
    list->x = 300;
    list->y = 100;
    list->items.push_back(VLListItem());
    screen->components.push_back(list);
    VLSelector* selector = new VLSelector(screen, game->skin, game->guiSounds, game->smallFont, 100, "selector");
    selector->x = 600;
    selector->y = 100;
    selector->options = {"A", "B", "C", "D"};
    selector->setValue(0);
    screen->components.push_back(selector);
    // Where each widget takes a press: the button's middle, the list's first
    // row, the selector's right arrow.
    const int points[][2] = {{150, 116}, {400, 100 + 27 + 11}, {690, 116}};

    struct Case
    {
        int state;
        std::vector<std::string> actions;
    };
    const Case cases[] = {
        {VLScreen::shown, {"button", "list", "selector"}},
        {VLScreen::fadingIn, {"button", "list", "selector"}},
        {VLScreen::fadingOut, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.state);
        screen->transitionState = c.state;
        screen->transitionTime = 0.0f;
        screen->actions.clear();
        int selectorValue = selector->value;
        for (const auto& point : points)
        {
            screen->frame(point[0], point[1]);
            screen->frame(point[0], point[1], true);
            screen->frame(point[0], point[1]);
        }
        EXPECT_EQ(screen->actions, c.actions);
        EXPECT_EQ(screen->transitionState, c.state);
        EXPECT_EQ(selector->value, selectorValue + 1) << "the widget itself still works";
    }
}
} // namespace

// The match screen's frame with scripted keys and frame times, on an
// application object whose sound runs on OpenAL's null device and whose
// renderer has no device: the pause, quit and dead-ball keys in each state,
// goal announcements and the end of a match, the timers of a match left
// early, the profile's settings in the human's control, the free-practice
// control, device loss, the save of a won match, and the announcement
// queue's timings. Runs in a scratch directory, where the saves go.
#include "engine/audio/ZESoundSystem.h"
#include "engine/audio/ZESoundVoice.h"
#include "engine/input/ZEInput.h"
#include "engine/render/ZERenderer.h"
#include "game/app/FoosballGame.h"
#include "game/match/AnnouncementQueue.h"
#include "game/match/MatchScreen.h"
#include "game/state/Profile.h"
#include "game/widgets/VLSignedMeter.h"
#include "platform/DInput8.h"
#include "support/MemoryDevice.h"
#include "support/MatchScreenFixture.h"
#include "support/MenuSoundRig.h"
#include "support/ScratchDirectory.h"
#include "table/ai/FoosballAI.h"
#include "table/ai/Opponent.h"
#include "table/control/AssistedControl.h"
#include "table/control/ReleaseControl.h"
#include "table/simulation/MatchSounds.h"
#include "scenarios/TableScenes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include <climits>
#include <unistd.h>

namespace
{
const float frame = 0.016f; // seconds, a whole number of milliseconds as the clock gives

class MatchScreenTest : public MatchScreenFixture
{
protected:
    // A new start of the match screen at the given level.
    void enter(int level)
    {
        game->gameState.currentLevel = level;
        screen->onEnter();
    }
    // One frame in which the given keys went down (none: no key).
    void frameWith(std::vector<int> pressed = {}, float dt = frame)
    {
        unsigned char keys[256] = {};
        DIMOUSESTATE mouse = {};
        game->input->updateScripted(keys, mouse);
        for (int key : pressed)
            keys[key] = 0x80;
        game->input->updateScripted(keys, mouse);
        screen->update(dt);
    }
    bool hasTimer(const std::string& name) const
    {
        for (const ScreenTimer& timer : screen->timers)
            if (timer.name == name)
                return true;
        return false;
    }
    // Every message waiting or shown, oldest first.
    std::vector<std::string> messages() const
    {
        std::vector<std::string> all;
        if (screen->announcements.active)
            all.push_back(screen->announcements.current.text);
        for (const Announcement& a : screen->announcements.pending)
            all.push_back(a.text);
        return all;
    }
    // The simulation as a counted goal leaves it.
    void goal(int human, int opponent, bool byHuman)
    {
        screen->simulation.goals[0] = human;
        screen->simulation.goals[1] = opponent;
        screen->simulation.goalScored = true;
        screen->simulation.goalByTeam0 = byHuman;
    }

    ScratchDirectory& scratch = match.scratch;
    MenuSoundRig& rig = match.rig;
};

struct Flags
{
    bool paused, quitDialog, leaving;
};

TEST_F(MatchScreenTest, PauseAndQuitKeysInEachState)
{
    const struct
    {
        const char* what;
        Flags before;
        int key;
        Flags after;
        bool fadesOut;
    } cases[] = {
        {"P pauses", {false, false, false}, DIK_P, {true, false, false}, false},
        {"P resumes", {true, false, false}, DIK_P, {false, false, false}, false},
        {"P under the question", {true, true, false}, DIK_P, {true, true, false}, false},
        {"Esc asks", {false, false, false}, DIK_ESCAPE, {true, true, false}, false},
        {"Esc while paused", {true, false, false}, DIK_ESCAPE, {true, false, false}, false},
        {"N without the question", {false, false, false}, DIK_N, {false, false, false}, false},
        {"N while paused", {true, false, false}, DIK_N, {true, false, false}, false},
        {"N answers", {true, true, false}, DIK_N, {false, false, false}, false},
        {"Y without the question", {false, false, false}, DIK_Y, {false, false, false}, false},
        {"Y while paused", {true, false, false}, DIK_Y, {true, false, false}, false},
        {"Y answers", {true, true, false}, DIK_Y, {true, true, true}, true},
        {"N while leaving", {true, true, true}, DIK_N, {true, true, true}, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        enter(0);
        screen->paused = c.before.paused;
        screen->quitDialog = c.before.quitDialog;
        screen->leaving = c.before.leaving;
        frameWith({c.key});
        EXPECT_EQ(screen->paused, c.after.paused);
        EXPECT_EQ(screen->quitDialog, c.after.quitDialog);
        EXPECT_EQ(screen->leaving, c.after.leaving);
        EXPECT_EQ(screen->transitionState == VLScreen::fadingOut, c.fadesOut);
        screen->transitionState = VLScreen::shown;
    }
}

// Nor do announcements advance: the one shown keeps its time and alpha.
TEST_F(MatchScreenTest, PausedMatchRunsNoPhysics)
{
    enter(0);
    screen->simulation.ballVelocity = ZEVector3{50.0f, 0.0f, 0.0f};
    screen->simulation.ballResting = false;
    screen->onDeadBall();
    frameWith();
    frameWith();
    ASSERT_TRUE(screen->announcements.active);
    frameWith({DIK_P});
    ZEVector3 held = screen->simulation.ballPosition;
    float shownFor = screen->announcements.time;
    float alpha = screen->announcements.alpha;
    for (int i = 0; i < 10; ++i)
        frameWith();
    EXPECT_EQ(screen->simulation.ballPosition.x, held.x);
    EXPECT_EQ(screen->announcements.time, shownFor);
    EXPECT_EQ(screen->announcements.alpha, alpha);
    frameWith({DIK_P});
    EXPECT_GT(screen->simulation.ballPosition.x, held.x);
    EXPECT_GT(screen->announcements.time, shownFor);
}

TEST_F(MatchScreenTest, SecondYDuringTheFadeDoesNotRestartIt)
{
    enter(0);
    frameWith({DIK_ESCAPE});
    frameWith({DIK_Y}, 0.5f);
    ASSERT_EQ(screen->transitionState, VLScreen::fadingOut);
    // The fade counts from the first Y; a restart would leave it at 0.
    frameWith({DIK_Y}, 0.2f);
    EXPECT_EQ(screen->transitionState, VLScreen::fadingOut);
    EXPECT_NEAR(screen->transitionTime, 0.2f, 1e-5f);
}

TEST_F(MatchScreenTest, DeadBallKeyByReachSideAndInFreePractice)
{
    const struct
    {
        int level;
        float x; // a resting ball's place along the table
        bool restarts;
    } cases[] = {
        {0, 20.0f, true},   // only the human reaches it
        {0, 96.4f, false},  // within the opponent's reach
        {-1, 96.4f, true},  // free practice: anywhere
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.x);
        SCOPED_TRACE(c.level);
        enter(c.level);
        scenes::liftAllRods(screen->simulation);
        screen->simulation.placeBall(c.x, 20.0f);
        screen->announcements.clear();
        frameWith({DIK_D});
        EXPECT_EQ(messages(), c.restarts ? std::vector<std::string>{"DEAD BALL"} : std::vector<std::string>{});
        if (c.restarts)
        {
            EXPECT_NEAR(screen->simulation.ballPosition.x, 9.5f, 0.5f);
        }
    }
}

TEST_F(MatchScreenTest, GoalsAreAnnouncedAndTheFifthEndsTheMatch)
{
    const struct
    {
        const char* what;
        int level, human, opponent;
        bool byHuman;
        const char* text;
        bool applause, achievement, winner;
    } cases[] = {
        {"a goal", 0, 1, 0, true, "ANNA SCORES", false, false, false},
        {"the opponent's goal", 3, 2, 3, false, "OPPONENT SCORES", false, false, false},
        {"5:4 for the human", 2, 5, 4, true, "ANNA WINS", true, true, false},
        {"5:4 for the opponent", 2, 4, 5, false, "OPPONENT WINS", true, false, false},
        {"the last but one beaten", 6, 5, 3, true, "ANNA WINS", true, true, false},
        {"the last opponent beaten", 7, 5, 1, true, "ANNA WINS", true, true, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        game->gameState.achievements.clear();
        enter(c.level);
        std::string expected = c.text;
        std::string opponentName = game->opponents[c.level]->name;
        if (expected.compare(0, 8, "OPPONENT") == 0)
            expected = opponentName + expected.substr(8);
        goal(c.human, c.opponent, c.byHuman);
        frameWith();
        EXPECT_EQ(messages(), std::vector<std::string>{expected});
        EXPECT_EQ(screen->announcements.current.picture, screen->goalPicture);
        EXPECT_FALSE(screen->simulation.goalScored);
        EXPECT_FALSE(screen->simulation.goalByTeam0);
        EXPECT_EQ(hasTimer("applause"), c.applause);
        EXPECT_EQ(game->gameState.achievements.size(), c.achievement ? 1u : 0u);
        EXPECT_EQ(screen->showWinner, c.winner);
        for (Achievement* a : game->gameState.achievements)
        {
            // The opponent's goals, not the winner's five.
            EXPECT_EQ(a->profileName, "ANNA");
            EXPECT_EQ(a->level, c.level);
            EXPECT_EQ(a->result, c.opponent);
            delete a;
        }
        game->gameState.achievements.clear();
        screen->onLeave();
    }
}

TEST_F(MatchScreenTest, AWonMatchIsSavedWhenItIsWon)
{
    // A lost match changes nothing that is saved.
    enter(2);
    goal(3, 5, false);
    frameWith();
    // The memory device makes no textures, and error.txt names each one.
    std::vector<std::string> names = scratch.names();
    names.erase(std::remove(names.begin(), names.end(), "error.txt"), names.end());
    EXPECT_EQ(names, std::vector<std::string>{"resources"});
    screen->onLeave();

    // The win reaches the file in the frame of the fifth goal, long before
    // the match screen hands over to the player menu.
    enter(2);
    goal(5, 3, true);
    frameWith();
    GameState saved;
    ASSERT_TRUE(saved.load(true, scratch.file("gamestate.dat")));
    ASSERT_EQ(saved.profiles.size(), 1u);
    EXPECT_EQ(saved.profiles[0]->bestLevel, 2);
    EXPECT_EQ(saved.profiles[0]->bestResult, 3);
    ASSERT_EQ(saved.achievements.size(), 1u);
    EXPECT_EQ(saved.achievements[0]->profileName, "ANNA");
    EXPECT_EQ(saved.achievements[0]->level, 2);
    EXPECT_EQ(saved.achievements[0]->result, 3);
    // Only the textures the memory device cannot make are logged, never the save.
    std::istringstream log(scratch.errorLog());
    for (std::string line; std::getline(log, line);)
        EXPECT_EQ(line.rfind("error: Could not load ./resources/textures/", 0), 0u) << line;
}

TEST_F(MatchScreenTest, FreePracticeAnnouncesNoGoals)
{
    enter(-1);
    goal(5, 0, true);
    frameWith();
    EXPECT_TRUE(messages().empty());
    EXPECT_FALSE(hasTimer("applause"));
}

// Applause one second after the winning goal, the end three seconds later:
// on the winner screen after the last opponent only, on the player menu after
// any other (the last but one included).
TEST_F(MatchScreenTest, ApplauseThenEndOfMatch)
{
    VLScreen players(game->renderer, game), winners(game->renderer, game);
    game->playerScreen = reinterpret_cast<PlayerScreen*>(&players);
    game->winnerScreen = reinterpret_cast<WinnerScreen*>(&winners);
    for (int level : {0, 6, 7})
    {
        SCOPED_TRACE(level);
        enter(level);
        screen->transitionState = VLScreen::shown;
        screen->nextScreen = nullptr;
        goal(5, 0, true);
        frameWith();
        frameWith({}, 0.99f);
        EXPECT_TRUE(hasTimer("applause"));
        frameWith({}, 0.02f);
        EXPECT_FALSE(hasTimer("applause"));
        EXPECT_TRUE(hasTimer("endmatch"));
        frameWith({}, 2.99f);
        EXPECT_EQ(screen->nextScreen, nullptr);
        frameWith({}, 0.02f);
        EXPECT_EQ(screen->nextScreen, level == 7 ? &winners : &players);
        EXPECT_EQ(screen->transitionState, VLScreen::fadingOut);
        for (Achievement* a : game->gameState.achievements)
            delete a;
        game->gameState.achievements.clear();
    }
    game->playerScreen = nullptr;
    game->winnerScreen = nullptr;
}

// Leaving with Esc, Y right after the winning goal leaves "applause" (and
// later "endmatch") pending; the next match must not end through them.
TEST_F(MatchScreenTest, TimersOfAMatchLeftEarlyDoNotEndTheNext)
{
    enter(0);
    goal(5, 2, false);
    frameWith();
    frameWith({DIK_ESCAPE});
    frameWith({DIK_Y});
    ASSERT_TRUE(hasTimer("applause"));
    screen->onLeave();

    enter(0);
    screen->transitionState = VLScreen::shown;
    screen->nextScreen = nullptr;
    for (int i = 0; i < 400; ++i)
        frameWith();
    EXPECT_EQ(screen->nextScreen, nullptr);
    EXPECT_EQ(screen->transitionState, VLScreen::shown);
}

TEST_F(MatchScreenTest, LeavingDropsTheAnnouncements)
{
    enter(0);
    screen->onDeadBall();
    screen->onDeadBall();
    frameWith();
    ASSERT_TRUE(screen->announcements.active);
    screen->onLeave();
    EXPECT_FALSE(screen->announcements.active);
    EXPECT_TRUE(screen->announcements.pending.empty());
    enter(0);
    frameWith();
    EXPECT_TRUE(messages().empty());
}

TEST_F(MatchScreenTest, DeviceLossPausesOnlyAMatchThatWasRunning)
{
    const struct
    {
        bool pausedBefore, questionBefore;
        bool pausedAfter;
    } cases[] = {
        {false, false, false},
        {true, false, true},
        {true, true, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pausedBefore);
        SCOPED_TRACE(c.questionBefore);
        enter(0);
        screen->paused = c.pausedBefore;
        screen->quitDialog = c.questionBefore;
        screen->onDeviceLost();
        EXPECT_TRUE(screen->paused);
        screen->onDeviceRestored();
        EXPECT_EQ(screen->paused, c.pausedAfter);
        EXPECT_EQ(screen->quitDialog, c.questionBefore);
    }
}

// A match that stops (P, Esc, or a device loss while it ran) leaves the
// rolling loop at its resting level instead of the fast ball's loudness.
TEST_F(MatchScreenTest, PausingRestsTheRollingLoop)
{
    const struct
    {
        const char* what;
        int key;          // 0: the device is lost instead
        bool pausedFirst; // already paused by P before the loss
        bool rests;
    } cases[] = {
        {"P", DIK_P, false, true},
        {"Esc", DIK_ESCAPE, false, true},
        {"device loss", 0, false, true},
        {"device loss while paused", 0, true, false},
    };
    const float resting = 0.1f * 0.7f; // the loop's least volume, at the table centre
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        enter(0);
        ASSERT_NE(screen->sounds->rollingVoice, nullptr);
        int slot = screen->sounds->rollingVoice->slot;
        screen->simulation.ballVelocity = ZEVector3{80.0f, 0.0f, 0.0f};
        screen->simulation.ballResting = false;
        frameWith();
        float rolling = rig.gainOf(slot);
        ASSERT_GT(rolling, 0.3f);
        if (c.pausedFirst)
        {
            screen->paused = true; // P's own resting is not what is tested here
            screen->onDeviceLost();
        }
        else if (c.key != 0)
            frameWith({c.key});
        else
            screen->onDeviceLost();
        EXPECT_TRUE(screen->paused);
        EXPECT_NEAR(rig.gainOf(slot), c.rests ? resting * game->soundSystem->masterVolume : rolling, 1e-5f);
        screen->onDeviceRestored();
    }
}

TEST_F(MatchScreenTest, ProfileSettingsGoIntoTheHumansControl)
{
    const struct
    {
        int rodSelection;
        int expected;
    } selections[] = {{0, 2}, {1, AssistedControl::SELECT_AUTO}, {2, AssistedControl::SELECT_ALL},
                      {3, AssistedControl::SELECT_BACK}};
    for (const auto& s : selections)
    {
        SCOPED_TRACE(s.rodSelection);
        profile->rodSelection = s.rodSelection;
        profile->horizontalMouseSens = 11;
        profile->verticalMouseSens = 3;
        profile->assistedMode = false;
        profile->rotBoundaries = true;
        profile->clickRotVel = 4;
        profile->rodRotDir = 1;
        profile->rim = false;
        profile->shadows = false;
        enter(0);
        AssistedControl* control = screen->userControl;
        EXPECT_EQ(control->rodSelection, s.expected);
        EXPECT_EQ(control->horizontalSensitivity, (float)(11 * 0.007 / 7.5));
        EXPECT_EQ(control->verticalSensitivity, (float)(3 * 0.045 / 7.5));
        EXPECT_FALSE(control->assistedMode);
        EXPECT_TRUE(control->rotBoundaries);
        EXPECT_EQ(control->clickRotVel, 4);
        EXPECT_EQ(control->rodRotDir, 1);
        EXPECT_EQ(control->assistRotateSpeed, 5.0f);
        EXPECT_EQ(control->assistMoveSpeed, 9.0f);
        EXPECT_FALSE(screen->simulation.rimEnabled);
        EXPECT_EQ(game->renderer->shadowMode, 0);
    }
}

TEST_F(MatchScreenTest, OpponentControlPerMatchAndOnlyItListens)
{
    enter(-1);
    ASSERT_NE(screen->releaseControl, nullptr);
    EXPECT_EQ(screen->opponentControl, screen->releaseControl);
    EXPECT_TRUE(screen->simulation.freePractice);
    EXPECT_EQ(screen->opponentPicture, nullptr);
    enter(-1); // a second practice: a new control, the old one gone
    ASSERT_EQ(screen->simulation.simulationListeners.size(), 1u);
    EXPECT_EQ(screen->simulation.simulationListeners[0], screen->releaseControl);

    enter(4);
    EXPECT_EQ(screen->releaseControl, nullptr);
    EXPECT_EQ(screen->opponentControl, game->opponents[4]->ai);
    ASSERT_EQ(screen->simulation.simulationListeners.size(), 1u);
    EXPECT_EQ(screen->simulation.simulationListeners[0], game->opponents[4]->ai);
    EXPECT_FALSE(screen->simulation.freePractice);
    EXPECT_EQ(screen->simulation.ballPosition.x, 54.5f); // team 0 kicks off
}

TEST_F(MatchScreenTest, SpinMeterFollowsTheBallOnlyInPlay)
{
    const struct
    {
        int state;
        float spin;
        float shown;
    } cases[] = {
        {FoosballSimulation::IN_PLAY, 25.0f, 0.5f},
        {FoosballSimulation::IN_PLAY, -50.0f, -1.0f},
        {FoosballSimulation::IN_PLAY, 80.0f, 1.0f},
        {FoosballSimulation::IN_PLAY, -400.0f, -1.0f},
        {FoosballSimulation::IN_GOAL, 30.0f, 0.0f},
        {FoosballSimulation::GOAL_SCORED, -30.0f, 0.0f},
    };
    FoosballSimulation simulation;
    for (const auto& c : cases)
    {
        simulation.ballState = c.state;
        simulation.ballSpin = c.spin;
        EXPECT_EQ(MatchScreen::spinMeterValue(simulation), c.shown) << c.state << " " << c.spin;
    }

    // The meter shows it after the frame's physics.
    enter(0);
    screen->simulation.ballSpin = -400.0f;
    frameWith();
    EXPECT_EQ(screen->spinMeter->value, -1.0f);
}

// A ball rolled slowly to (x, z), as a ball played there comes to rest, with
// every rod lifted out of its way.
void rollToRest(MatchScreen* screen, float x, float z)
{
    FoosballSimulation& simulation = screen->simulation;
    scenes::liftAllRods(simulation);
    simulation.ballPosition = {x, FoosballSimulation::BALL_RADIUS, z};
    simulation.ballVelocity = {0.5f, 0.0f, 0.0f};
    simulation.ballResting = false;
}

TEST_F(MatchScreenTest, DeadBallHintAfterAPlayedBallHasStoodWhereDTakesItBack)
{
    const struct
    {
        const char* what;
        int level;
        float x, z;    // where the ball comes to rest
        bool hinted;   // after twice the delay
    } cases[] = {
        {"before the human's defence", 0, 26.0f, 33.2f, true},
        {"within the opponent's reach", 0, 96.4f, 20.0f, false},
        {"free practice, anywhere", -1, 96.4f, 20.0f, true},
    };
    // The human's rods stay where they are, the opponent's cannot reach.
    profile->assistedMode = false;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        enter(c.level);
        frameWith();
        rollToRest(screen, c.x, c.z);
        float stood = 0.0f; // seconds since the ball came to rest
        bool shownEarly = false;
        while (stood < 2.0f * MatchScreen::deadBallHintDelay)
        {
            frameWith();
            if (!screen->simulation.ballResting)
                continue;
            stood += frame;
            if (stood < MatchScreen::deadBallHintDelay - 2.0f * frame)
                shownEarly = shownEarly || screen->deadBallHintShown();
        }
        EXPECT_FALSE(shownEarly);
        EXPECT_EQ(screen->deadBallHintShown(), c.hinted);
        if (c.hinted)
        {
            // D: the ball before the human's goalkeeper, placed there, and
            // no hint for a ball that was not played.
            frameWith({DIK_D});
            EXPECT_FALSE(screen->deadBallHintShown());
            EXPECT_NEAR(screen->simulation.ballPosition.x, 9.5f, 0.01f);
            for (float t = 0.0f; t < 2.0f * MatchScreen::deadBallHintDelay; t += frame)
                frameWith();
            EXPECT_FALSE(screen->deadBallHintShown());
        }
    }
}

// The wait is the figure the player sees, 5 s, written out rather than taken
// from deadBallHintDelay: a test that took the constant would follow any
// change to it.
TEST_F(MatchScreenTest, DeadBallHintComesFiveSecondsAfterThePlayedBallStops)
{
    const struct
    {
        float stood;  // seconds the ball has stood since it came to rest
        bool hinted;
    } cases[] = {
        {0.016f, false}, // the frame it stops
        {3.0f, false},
        {4.9f, false},
        {4.99f, false},
        {5.01f, true},
        {5.1f, true},
        {8.0f, true},
    };
    profile->assistedMode = false;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.stood);
        enter(0);
        frameWith();
        rollToRest(screen, 26.0f, 33.2f);
        do
            frameWith();
        while (!screen->simulation.ballResting);
        float stood = frame; // the frame it stopped in counts whole
        while (stood < c.stood)
        {
            float dt = std::min(frame, c.stood - stood);
            frameWith({}, dt);
            ASSERT_TRUE(screen->simulation.ballResting);
            stood += dt;
        }
        EXPECT_EQ(screen->deadBallHintShown(), c.hinted);
    }
}

TEST_F(MatchScreenTest, DeadBallHintGoesWhenTheBallMovesAndNeverComesForAKickOff)
{
    profile->assistedMode = false;
    enter(0);
    // The kick-off ball rests within the human's reach, placed, not played.
    for (float t = 0.0f; t < 2.0f * MatchScreen::deadBallHintDelay; t += frame)
        frameWith();
    EXPECT_TRUE(screen->simulation.ballResting);
    EXPECT_FALSE(screen->deadBallHintShown());

    rollToRest(screen, 26.0f, 33.2f);
    for (float t = 0.0f; t < MatchScreen::deadBallHintDelay + 1.0f; t += frame)
        frameWith();
    ASSERT_TRUE(screen->deadBallHintShown());
    // The player shoots: the hint goes on the frame the ball moves.
    screen->simulation.ballVelocity = {20.0f, 0.0f, 0.0f};
    screen->simulation.ballResting = false;
    frameWith();
    EXPECT_FALSE(screen->deadBallHintShown());
}

TEST_F(MatchScreenTest, DeadBallHintAlsoForABallThatRolledAndStoppedWithinOneLongFrame)
{
    // On a slow machine one frame may hold the whole short roll: no frame
    // sees the ball moving, but it lies elsewhere than it was put. The
    // match's first frame, long where the first drawing of the table is
    // slow, may hold the kick-off ball's play as well.
    const struct
    {
        const char* what;
        bool frameBefore;  // a frame of the kick-off ball before the long one
    } cases[] = {
        {"later in the match", true},
        {"in the match's first frame", false},
    };
    profile->assistedMode = false;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        enter(0);
        if (c.frameBefore)
            frameWith();
        rollToRest(screen, 26.0f, 33.2f);
        frameWith({}, 0.5f);
        ASSERT_TRUE(screen->simulation.ballResting);
        for (float t = 0.0f; t < MatchScreen::deadBallHintDelay + 0.5f; t += frame)
            frameWith();
        EXPECT_TRUE(screen->deadBallHintShown());
    }
}

TEST_F(MatchScreenTest, DeadBallHintNamesTheKeyAndThePadButton)
{
    EXPECT_EQ(MatchScreen::deadBallHintText(), "BALL STUCK? [D] OR THE PAD'S [Y] PUTS IT BEFORE YOUR GOALKEEPER.");
}

TEST(AnnouncementQueueTest, EachMessageFadesInStaysAndFadesOutInTurn)
{
    AnnouncementQueue queue;
    queue.push("FIRST", nullptr);
    queue.push("SECOND", nullptr);
    queue.update(0.1f); // starts the first; alpha not yet moved
    ASSERT_TRUE(queue.active);
    EXPECT_EQ(queue.current.text, "FIRST");
    EXPECT_EQ(queue.alpha, 0.0f);

    const struct
    {
        float time; // seconds since the start
        bool active;
        float alpha;
    } steps[] = {
        {0.35f, true, 0.5f},
        {0.7f, true, 1.0f},
        {2.05f, true, 1.0f}, // full until the fade-out starts at 2.1 s
        {2.1f, true, 1.0f},
        {2.4f, true, 0.5f},
        {2.7f, true, 0.0f},
        {2.7001f, false, 0.0f},
    };
    for (const auto& s : steps)
    {
        SCOPED_TRACE(s.time);
        queue.time = 0.0f;
        queue.active = true;
        queue.current = Announcement("FIRST", nullptr);
        queue.update(s.time);
        EXPECT_EQ(queue.active, s.active);
        if (s.active)
            EXPECT_NEAR(queue.alpha, s.alpha, 1e-5f);
        else
            EXPECT_EQ(queue.current.text, "");
    }
    // The second starts on the update after the first ended; nothing merged.
    ASSERT_EQ(queue.pending.size(), 1u);
    queue.update(0.016f);
    EXPECT_EQ(queue.current.text, "SECOND");
    EXPECT_TRUE(queue.pending.empty());
}
} // namespace

#include "game/match/MatchScreen.h"

#include "engine/audio/ZESoundSystem.h"
#include "engine/input/ZEInput.h"
#include "engine/render/ZECamera.h"
#include "engine/render/ZEImage.h"
#include "engine/render/ZERenderer.h"
#include "engine/util/ZEMath.h"
#include "engine/util/ZEString.h"
#include "game/app/FoosballGame.h"
#include "game/match/FoosballDisplayer.h"
#include "game/match/MatchView.h"
#include "game/match/ProfileControl.h"
#include "game/screens/PlayerScreen.h"
#include "game/screens/WinnerScreen.h"
#include "game/state/Profile.h"
#include "game/widgets/VLFontBig.h"
#include "game/widgets/VLFontSmall.h"
#include "game/widgets/VLSignedMeter.h"
#include "game/widgets/VLSteelLabel.h"
#include "game/widgets/VLSkin.h"
#include "platform/MMSystem.h"
#include "table/ai/FoosballAI.h"
#include "table/ai/Opponent.h"
#include "table/control/AssistedControl.h"
#include "table/control/ReleaseControl.h"
#include "table/simulation/MatchSounds.h"

#include <cmath>

namespace
{
const int humanTeam = 0;
const int opponentTeam = 1;
const int lastLevel = Profile::kMaxLevel; // beating this opponent ends on the winner screen

// The goal picture's place on gui.png, pixels.
const int goalPictureLeft = 0;
const int goalPictureTop = 80;
const int goalPictureWidth = 315;
const int goalPictureHeight = 105;

// The ball-spin label and meter, pixels.
const int spinLabelX = 140;
const int spinLabelWidth = 98;
const int spinMeterX = 250;
const int spinRowY = 706;
const int spinMeterWidth = 100;
const int spinMeterHeight = 22;

// Announcements: centred on x 512, the text's top at y 400, the picture
// standing on y 390; the shadow lies 2 pixels right and down.
const int announcementCentreX = 512;
const int announcementTextY = 400;
const int announcementPictureBottom = 390;
const int shadowOffset = 2;

const D3DCOLOR white = 0xFFFFFFFF;

const char* const controlLine = "CONTROL:[MOUSE],[C],[V],[SPACE],[1],[2],[3],[4],[X],[D] PAUSE:[P] QUIT:[ESC]";
// The same line while a game pad is plugged in; the help's pad page has the rest.
const char* const padControlLine = "PAD:[STICKS],[RT],[LT],[LB],[RB],[A],[B],[X],[Y] PAUSE:[START] QUIT:[BACK]";
const char* const quitQuestion = "ARE YOU SURE YOU WANT TO QUIT? ([Y]/[N])";
// The same asked from the pad, whose Y does nothing there: its A and B answer.
const char* const padQuitQuestion = "ARE YOU SURE YOU WANT TO QUIT? ([A]/[B])";
static_assert(MatchScreen::padYesButton == GAMEPAD_A && MatchScreen::padNoButton == GAMEPAD_B,
              "the pad's quit question names the buttons that answer it");

float ballSpeed(const FoosballSimulation& simulation)
{
    const ZEVector3& v = simulation.ballVelocity;
    return std::sqrt(v.x * v.x + v.z * v.z);
}

// The dead-ball key on the keyboard and on the gamepad (its top face button).
const char* const deadBallKeyName = "D";
const char* const deadBallPadButtonName = PadMatchControl::buttonName(PadMatchControl::deadBallButton);

// The dead-ball hint's panel: centred above the ball-spin row, pixels; the
// text stands 5 right of the panel's edge and 6 below its top.
const int hintCentreX = 512;
const int hintY = 672;
const int hintHeight = 22;
const int hintTextLeft = 5;
const int hintTextTop = 6;

D3DCOLOR withAlphaByte(D3DCOLOR color, int alpha)
{
    return (color & 0x00FFFFFFu) | ((D3DCOLOR)alpha << 24);
}
} // namespace

MatchScreen::MatchScreen(ZERenderer* renderer, FoosballGame* app)
    : VLScreen(renderer, app), userControl(nullptr), opponentControl(nullptr), camera(nullptr), displayer(nullptr),
      sounds(nullptr), opponentPicture(nullptr), spinMeter(nullptr), paused(false), quitDialog(false),
      leaving(false), pausedByDeviceLoss(false), goalPicture(nullptr), showWinner(false), releaseControl(nullptr),
      ballPlayedSincePlaced(false), ballPlacing(true), placedAt{0.0f, 0.0f, 0.0f}, deadBallWait(0.0f),
      quitAskedByPad(false)
{
    simulation.rimEnabled = true;
    showPointer = false;
    simulation.addDeadBallListener(this);
    stepper.simulation = &simulation;
    stepper.input = app->input;
}

MatchScreen::~MatchScreen()
{
    if (renderer->camera == camera)
        renderer->camera = nullptr;
    if (displayer != nullptr)
        displayer->removeFromScene();
    delete displayer;
    delete releaseControl;
    delete userControl;
    delete camera;
    if (sounds != nullptr)
        sounds->stopRolling();
    delete sounds;
    delete goalPicture;
}

bool MatchScreen::init()
{
    camera = new ZECamera();
    placeMatchCamera(*camera);
    renderer->camera = camera;

    setMatchLight(renderer);

    VLSteelLabel* spinLabel = new VLSteelLabel(this, app->skin, app->smallFont, "BALL SPIN:");
    spinLabel->x = spinLabelX;
    spinLabel->y = spinRowY;
    spinLabel->width = spinLabelWidth;
    components.push_back(spinLabel);
    spinMeter = new VLSignedMeter(this, app->skin);
    spinMeter->x = spinMeterX;
    spinMeter->y = spinRowY;
    spinMeter->width = spinMeterWidth;
    spinMeter->height = spinMeterHeight;
    spinMeter->value = 0.0f;
    components.push_back(spinMeter);

    goalPicture = new ZEImage();
    goalPicture->texture = guiTexture;
    goalPicture->left = goalPictureLeft;
    goalPicture->top = goalPictureTop;
    goalPicture->width = goalPictureWidth;
    goalPicture->height = goalPictureHeight;

    userControl = new AssistedControl();
    userControl->assistedMode = true;
    userControl->rodSelection = AssistedControl::SELECT_AUTO;

    displayer = new FoosballDisplayer(renderer, &simulation, userControl);
    // A table without its ball, rods or walls cannot be played; the game
    // stops at start-up rather than show a match that is not there.
    return displayer->modelsLoaded;
}

void MatchScreen::finishLoading()
{
    sounds = new MatchSounds(app->resources, app->soundSystem);
    simulation.sounds = sounds;
    createMatchShadowMap(renderer);
}

void MatchScreen::onEnter()
{
    showWinner = false;
    paused = false;
    quitDialog = false;
    quitAskedByPad = false;
    leaving = false;
    // A match left with Esc, Y soon after its last goal still has "applause"
    // or "endmatch" running; they must not end this one.
    timers.clear();

    GameState& state = app->gameState;
    // Without a chosen profile (only in tests) a new profile's settings apply.
    static const Profile defaults("");
    const Profile& profile = state.currentProfile != nullptr ? *state.currentProfile : defaults;
    Opponent* opponent = app->currentOpponent();
    bool practice = opponent == nullptr;

    renderer->shadowMode = profile.shadows ? 1 : 0;
    opponentPicture = practice ? nullptr : app->opponentPicture(state.currentLevel);
    simulation.rimEnabled = profile.rim;

    applyProfileToControl(*userControl, profile, app->input);
    padControl.reset();

    // The last match's free-practice control goes once it is off the
    // simulation's listener list.
    ReleaseControl* previousRelease = releaseControl;
    releaseControl = practice ? new ReleaseControl() : nullptr;
    opponentControl = practice ? static_cast<FoosballControl*>(releaseControl) : opponent->ai;
    stepper.startMatch(userControl, opponentControl, practice);
    delete previousRelease;

    ballPlayedSincePlaced = false;
    ballPlacing = true;
    deadBallWait = 0.0f;

    displayer->sceneOp(0);
    userControl->controlStatesChangedListeners.push_back(displayer);
    displayer->resetBall();
    displayer->highlightControlledRods(displayer->teamModels[humanTeam]);
    displayer->update();

    timeBeginPeriod(1);
}

void MatchScreen::onLeave()
{
    displayer->removeFromScene();
    announcements.clear();
}

void MatchScreen::restRolling()
{
    if (sounds != nullptr)
        sounds->updateRolling(ZEVector3{0.0f, 0.0f, 0.0f}, ZEVector3{0.0f, 0.0f, 0.0f});
}

void MatchScreen::onDeviceLost()
{
    pausedByDeviceLoss = !paused;
    paused = true;
    if (pausedByDeviceLoss)
        restRolling();
}

void MatchScreen::onDeviceRestored()
{
    if (pausedByDeviceLoss)
        paused = false;
}

void MatchScreen::onFocusLost()
{
    if (!paused)
        restRolling();
    paused = true;
    pausedByDeviceLoss = false;
}

void MatchScreen::onTimer(ScreenTimer& timer)
{
    // Starting a timer may move the list: the name is read first.
    if (timer.name == "applause")
    {
        if (sounds != nullptr)
            sounds->playApplause();
        timers.push_back(ScreenTimer("endmatch", endDelay));
    }
    else if (timer.name == "endmatch")
    {
        VLScreen* next = showWinner ? static_cast<VLScreen*>(app->winnerScreen)
                                    : static_cast<VLScreen*>(app->playerScreen);
        switchTo(next);
    }
}

void MatchScreen::onDeadBall()
{
    announcements.push("DEAD BALL", nullptr);
    // The ball is about to lie before a goalkeeper, placed, not played there.
    ballPlayedSincePlaced = false;
    ballPlacing = true;
    deadBallWait = 0.0f;
}

std::string MatchScreen::deadBallHintText()
{
    return std::string("BALL STUCK? [") + deadBallKeyName + "] OR THE PAD'S [" + deadBallPadButtonName +
           "] PUTS IT BEFORE YOUR GOALKEEPER.";
}

void MatchScreen::notePlacedBall()
{
    // A kick-off puts the ball down resting too: from a goal until the ball
    // is played again there is nothing to hint at.
    if (simulation.ballState != FoosballSimulation::IN_PLAY)
    {
        ballPlayedSincePlaced = false;
        ballPlacing = true;
    }
    else if (ballPlacing)
    {
        placedAt = simulation.ballPosition;
        ballPlacing = false;
    }
}

void MatchScreen::updateDeadBallHint(float dt)
{
    notePlacedBall();
    const ZEVector3& ball = simulation.ballPosition;
    // Played: rolling now, or lying elsewhere than where it was put, which
    // also catches a short roll that started and ended within one long frame.
    bool moved = ball.x != placedAt.x || ball.z != placedAt.z;
    if (simulation.ballState == FoosballSimulation::IN_PLAY && (!simulation.ballResting || moved))
        ballPlayedSincePlaced = true;
    if (ballPlayedSincePlaced && stepper.deadBallKeyApplies())
        deadBallWait += dt;
    else
        deadBallWait = 0.0f;
}

float MatchScreen::spinMeterValue(const FoosballSimulation& simulation)
{
    if (simulation.ballState != FoosballSimulation::IN_PLAY)
        return 0.0f;
    float value = simulation.ballSpin / spinForFullMeter;
    if (value < -1.0f)
        return -1.0f;
    if (value > 1.0f)
        return 1.0f;
    return value;
}

void MatchScreen::announceGoal()
{
    GameState& state = app->gameState;
    Opponent* opponent = app->currentOpponent();
    if (opponent == nullptr || !simulation.goalScored)
        return;
    std::string name = simulation.goalByTeam0 ? (state.currentProfile ? state.currentProfile->name : std::string())
                                              : opponent->name;
    const int toWin = FoosballSimulation::GOALS_TO_WIN;
    bool won = simulation.goals[humanTeam] >= toWin || simulation.goals[opponentTeam] >= toWin;
    announcements.push(name + (won ? " WINS" : " SCORES"), goalPicture);
    if (won)
    {
        timers.push_back(ScreenTimer("applause", applauseDelay));
        if (simulation.goalByTeam0 && state.currentProfile != nullptr)
        {
            state.recordAchievement(simulation.goals[opponentTeam]);
            // At once, not at the next menu's save: a crash or a lost
            // display in the seconds after the win would lose it, and the
            // opponent it opens with it.
            state.save();
            if (state.currentLevel == lastLevel)
                showWinner = true;
        }
    }
    simulation.goalScored = false;
    simulation.goalByTeam0 = false;
}

void MatchScreen::update(float dt)
{
    VLScreen::update(dt);
    ZEInput* keys = app->input;

    // A button that answers the quit question this frame picks no rod.
    bool padButtonsFree = true;
    if (quitDialog && !leaving)
    {
        if (keys->keyPressed(quitYesKey) || keys->padButtonPressed(padYesButton))
        {
            leaving = true;
            switchTo(app->playerScreen);
        }
        else if (keys->keyPressed(quitNoKey) || keys->padButtonPressed(padNoButton))
        {
            paused = false;
            quitDialog = false;
            padButtonsFree = false;
        }
    }
    if ((keys->keyPressed(pauseKey) || keys->padButtonPressed(padPauseButton)) && !quitDialog)
    {
        paused = !paused;
        if (paused)
            restRolling();
    }
    // The pad that plays went away: the match waits for the player, who
    // resumes it (Start on a pad plugged in again, or P).
    if (keys->padUnplugged() && !paused)
    {
        paused = true;
        restRolling();
    }
    if (paused)
    {
        padControl.reset();
        return;
    }
    if (keys->keyPressed(quitKey) || keys->padButtonPressed(padQuitButton))
    {
        paused = true;
        quitDialog = true;
        quitAskedByPad = !keys->keyPressed(quitKey);
        restRolling();
        return;
    }

    bool padDeadBall = padControl.apply(*keys, dt, *userControl, padButtonsFree);
    if (!stepper.applyDeadBallKey() && padDeadBall)
        stepper.applyDeadBallRequest();
    announceGoal();
    stepper.applyAutomaticDeadBall();
    announcements.update(dt);
    app->soundSystem->updateListener(*camera);
    int stateBefore = simulation.ballState;
    float speedBefore = ballSpeed(simulation);
    // Where a ball put down before this frame lies is taken before the
    // frame's steps play it: one long frame (the match's first on a slow
    // machine) can hold a whole short roll to rest.
    notePlacedBall();
    stepper.runSubSteps(dt);
    bool goal = stateBefore != FoosballSimulation::GOAL_SCORED && simulation.ballState == FoosballSimulation::GOAL_SCORED;
    bool hardShot = simulation.lastTouchTeam == humanTeam && ballSpeed(simulation) >= PadMatchControl::hardShotSpeed &&
                    speedBefore < PadMatchControl::hardShotSpeed;
    padControl.rumble(*keys, goal, hardShot, rumbleOn());

    updateDeadBallHint(dt);
    spinMeter->value = spinMeterValue(simulation);
    displayer->update();
}

const char* MatchScreen::controlText() const
{
    return app->input != nullptr && app->input->pad.connected ? padControlLine : controlLine;
}

const char* MatchScreen::quitQuestionText() const
{
    return quitAskedByPad ? padQuitQuestion : quitQuestion;
}

bool MatchScreen::rumbleOn() const
{
    const Profile* profile = app->gameState.currentProfile;
    return profile == nullptr || profile->sound;
}

void MatchScreen::drawPanel(int x, int y, int width, int height)
{
    VLSkin* skin = app->skin;
    skin->fill(x, y, width, height, skin->panelColor);
    skin->drawFrame(x, y, width, height);
}

void MatchScreen::render(int pass)
{
    VLScreen::render(pass);
    if (pass == 2 && app->skin != nullptr && app->smallFont != nullptr && app->bigFont != nullptr)
        drawHud();
}

void MatchScreen::drawHud()
{
    VLSkin* skin = app->skin;
    ZEFont& small = *app->smallFont;
    ZEFont& big = *app->bigFont;
    const GameState& state = app->gameState;
    Opponent* opponent = app->currentOpponent();

    if (opponent != nullptr)
    {
        drawPanel(469, 7, 90, 52);
        renderer->drawText(big, 476, 17, toStringWithTerminator(simulation.goals[humanTeam]), skin->highlightColor);
        skin->fill(506, 31, 16, 5, skin->highlightColor);
        renderer->drawText(big, 528, 17, toStringWithTerminator(simulation.goals[opponentTeam]),
                           skin->highlightColor);
    }

    drawPanel(160, 7, 250, 22);
    renderer->drawTextureRect(guiTexture, 1, 41, 33, 22, 162, 7);
    if (state.currentProfile != nullptr)
        renderer->drawText(small, 200, 13, state.currentProfile->name, skin->textColor);

    drawPanel(614, 7, 250, 22);
    if (opponent != nullptr)
    {
        renderer->drawTextureRect(guiTexture, 1, 18, 33, 22, 616, 7);
        renderer->drawText(small, 654, 13, opponent->name, skin->textColor);
    }
    else
        renderer->drawText(small, 619, 13, "FREE PRACTICE", skin->textColor);

    if (opponentPicture != nullptr)
    {
        renderer->drawTexture(opponentPicture, 891, 7);
        skin->drawFrame(891, 7, 128, 128);
    }

    drawPanel(5, 7, 128, 22);
    renderer->drawText(small, 10, 13, "ROD:", skin->textColor);
    std::string rod;
    int selection = userControl->rodSelection;
    if (selection >= 0 && selection <= 3)
        rod = toStringWithTerminator(selection + 1);
    else if (selection == AssistedControl::SELECT_AUTO)
        rod = "AUTO";
    else if (selection == AssistedControl::SELECT_ALL)
        rod = "ALL";
    else if (selection == AssistedControl::SELECT_BACK)
        rod = "BACK";
    if (!rod.empty())
        renderer->drawText(small, 80, 13, rod, skin->highlightColor);

    drawPanel(5, 42, 128, 22);
    renderer->drawText(small, 10, 48, "ASSIST:", skin->textColor);
    renderer->drawText(small, 80, 48, userControl->assistedMode ? "ON" : "OFF", skin->highlightColor);

    drawPanel(5, 741, 98, 22);
    renderer->drawText(small, 10, 747, "FPS:", skin->textColor);
    renderer->drawText(small, 52, 747, toStringWithTerminator(renderer->fps), skin->highlightColor);

    drawPanel(140, 741, 475, 22);
    renderer->drawMarkedText(small, 145, 747, controlText(), skin->textColor, skin->highlightColor);

    if (deadBallHintShown())
        drawDeadBallHint();

    if (announcements.active)
        drawAnnouncement();

    if (paused)
        drawMessageBox(quitDialog ? quitQuestionText() : "PAUSED");
}

void MatchScreen::drawAnnouncement()
{
    VLSkin* skin = app->skin;
    ZEFont& big = *app->bigFont;
    float a = announcements.alpha;
    int alphaByte = (int)(a * 255.0f);
    const Announcement& shown = announcements.current;
    int halfWidth = big.textWidth(shown.text) / 2;
    if (shown.picture != nullptr)
    {
        ZEImage& picture = *shown.picture;
        renderer->drawImage(picture, announcementCentreX - picture.width / 2,
                            announcementPictureBottom - picture.height, colorWithAlpha(white, a));
    }
    renderer->drawText(big, announcementCentreX + shadowOffset - halfWidth, announcementTextY + shadowOffset,
                       shown.text, withAlphaByte(skin->outlineColor, alphaByte));
    renderer->drawText(big, announcementCentreX - halfWidth, announcementTextY, shown.text,
                       withAlphaByte(skin->textColor, alphaByte));
}

void MatchScreen::drawDeadBallHint()
{
    VLSkin* skin = app->skin;
    ZEFont& small = *app->smallFont;
    const std::string text = deadBallHintText();
    int width = small.markedTextWidth(text) + 2 * hintTextLeft;
    int left = hintCentreX - width / 2;
    drawPanel(left, hintY, width, hintHeight);
    renderer->drawMarkedText(small, left + hintTextLeft, hintY + hintTextTop, text, skin->textColor,
                             skin->highlightColor);
}

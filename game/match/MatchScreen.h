// MatchScreen: the screen on which a match or a free practice is played. It
// owns the table simulation, the human player's control, the camera, the
// match sounds and the table's 3D picture; each match borrows the current
// opponent's control from the roster, or makes its own free-practice control.
// A frame handles the pause, quit and dead-ball keys (and the game pad's
// Start, Back, A and B, PadMatchControl the rest of the pad), turns goals into
// announcements, runs the physics in sub-steps of at most 1 ms through the
// shared frame rules (MatchStepper) and draws the HUD over the table. Made
// and initialised once by the application object's start-up and kept until
// the process ends; the player menu sets the level of the coming match and
// switches to it.
#pragma once

#include "game/match/AnnouncementQueue.h"
#include "game/match/PadMatchControl.h"
#include "platform/GamePad.h"
#include "game/screens/VLScreen.h"
#include "table/match/MatchStepper.h"
#include "table/simulation/DeadBallListener.h"
#include "table/simulation/FoosballSimulation.h"

class AssistedControl;
class FoosballControl;
class FoosballDisplayer;
class MatchSounds;
class ReleaseControl;
class VLSignedMeter;
class ZECamera;
struct ZEImage;
struct ZETextureHandle;

class MatchScreen : public VLScreen, public DeadBallListener
{
public:
    // The keys of a match (DirectInput codes); the human's control reads its
    // own (1-4, C, V, Space, X).
    static constexpr int quitYesKey = 0x15;  // Y
    static constexpr int quitNoKey = 0x31;   // N
    static constexpr int pauseKey = 0x19;    // P
    static constexpr int quitKey = 0x01;     // Esc
    // The game pad's (GamePadButton): Start pauses and resumes as P does,
    // Back asks the quit question as Esc does, and A and B answer it.
    static constexpr int padPauseButton = GAMEPAD_START;
    static constexpr int padQuitButton = GAMEPAD_BACK;
    static constexpr int padYesButton = GAMEPAD_A;
    static constexpr int padNoButton = GAMEPAD_B;

    static constexpr float applauseDelay = 1.0f; // seconds from the winning goal to the applause
    static constexpr float endDelay = 3.0f;      // seconds from the applause to the end of the match
    static constexpr float spinForFullMeter = 50.0f; // radians per second of ball spin that fill the meter
    // Seconds a ball played to a stop where the dead-ball key takes it back
    // stands before the HUD names the key: a player about to take the ball
    // again has shifted a rod onto it by then, and it comes well before the
    // computer's own claim on a dead ball (11 s).
    static constexpr float deadBallHintDelay = 5.0f;

    AssistedControl* userControl;      // the human's control of team 0, owned; made by init
    FoosballControl* opponentControl;  // team 1 in the current match: a roster opponent (borrowed) or releaseControl
    ZECamera* camera;                  // owned; also the renderer's camera; made by init
    FoosballSimulation simulation;     // the table; rim on until a match takes the profile's setting
    FoosballDisplayer* displayer;      // the table's 3D picture, owned; made by init
    MatchSounds* sounds;               // owned; also the simulation's; made by finishLoading
    ZETextureHandle* opponentPicture;  // the current opponent's portrait, null in free practice; the cache's
    VLSignedMeter* spinMeter;          // the ball-spin meter, one of the components; made by init
    AnnouncementQueue announcements;   // goals and dead balls
    bool paused;                       // no physics, announcements frozen
    bool quitDialog;                   // the quit question is shown (always with paused)
    bool leaving;                      // the player answered Y; the screen is fading out
    bool pausedByDeviceLoss;           // onDeviceLost was the one that paused the match
    ZEImage* goalPicture;              // shown with goal announcements; owned; made by init
    bool showWinner;                   // opponent 7 has just been beaten: the match ends on the winner screen
    ReleaseControl* releaseControl;    // the free-practice control of the current match, owned; null against an opponent
    MatchStepper stepper;              // the table rules of a frame, shared with the headless matches
    PadMatchControl padControl;        // the game pad's sticks, triggers and rod buttons
    bool ballPlayedSincePlaced;        // the ball has moved since the last kick-off or dead ball placed it
    bool ballPlacing;                  // a kick-off or dead ball is placing the ball; placedAt is taken before the next steps
    ZEVector3 placedAt;                // where the ball was last placed, table units
    float deadBallWait;                // seconds the played ball has stood where the dead-ball key takes it back
    bool quitAskedByPad;               // the pad's Back asked the quit question: it names A and B for Y and N

    // An empty screen without a pointer; init builds the match objects.
    MatchScreen(ZERenderer* renderer, FoosballGame* app);
    ~MatchScreen() override;

    // Camera, light, spin label and meter, the goal picture, the human's
    // control and the table's picture. False when a model of the table did
    // not load (each such file has its line in the log): the game cannot
    // show a match without it, and finds that out before its window shows.
    bool init();

    // What no match needs before it starts, left out of init so that the
    // loading screen shows sooner: the match sounds (once the sound system
    // has been initialised) and the shadow map (only with shader model 3.0:
    // a map that cannot be made clears the renderer's flag and the game runs
    // without shadows). Once, after init, before the first match.
    void finishLoading();

    // A match start: the flags and timers of the last match are gone, the
    // profile's settings are in the human's control, the opponent's control
    // is chosen, team 0 kicks off and the table is in the scene.
    void onEnter() override;
    // The table leaves the scene and the announcements are dropped.
    void onLeave() override;
    // Pauses the match; onDeviceRestored resumes it only when the loss paused it.
    void onDeviceLost() override;
    void onDeviceRestored() override;
    // Pauses the match as P does; it stays paused until the player resumes
    // it, whatever the device does meanwhile.
    void onFocusLost() override;
    // "applause" plays the applause and starts "endmatch", which ends the
    // match on the winner screen or the player menu.
    void onTimer(ScreenTimer& timer) override;
    // A dead ball is announced.
    void onDeadBall() override;

    // One frame: keys, goal announcement, dead balls, physics, spin meter,
    // the table's picture.
    void update(float dt) override;
    // The components, then in pass 2 the HUD.
    void render(int pass) override;

    // Whether the HUD names the dead-ball key: the ball, played since it was
    // placed, has stood for deadBallHintDelay where the key takes it back.
    // It goes when the ball moves or a dead ball places it again.
    bool deadBallHintShown() const { return deadBallWait >= deadBallHintDelay; }
    // The hint's line, naming the key and the gamepad's button.
    static std::string deadBallHintText();

    // The meter's value for the simulation's state: the spin scaled to
    // -1..1 while the ball is in play, else 0.
    static float spinMeterValue(const FoosballSimulation& simulation);

private:
    // The goal flags of the simulation become an announcement (and, for the
    // winning goal, the timers and the achievement); the flags are cleared.
    void announceGoal();
    // Takes where a kick-off or dead ball put the ball, once it is in play.
    void notePlacedBall();
    // The dead-ball hint's wait after a frame of dt seconds of play.
    void updateDeadBallHint(float dt);
    // The rolling loop at its resting level while the match stands still.
    void restRolling();
    // Whether the pad may rumble: the profile's sound is on (without a
    // profile, in tests, it is).
    bool rumbleOn() const;
public:
    // The HUD's line of controls: the keyboard's and the mouse's, or the
    // game pad's while one is plugged in.
    const char* controlText() const;
    // The quit question as shown: the keys' Y and N, or the pad's A and B
    // when the pad asked it.
    const char* quitQuestionText() const;
private:
    // A panel of the HUD: a fill in the panel colour with the skin's frame.
    void drawPanel(int x, int y, int width, int height);
    void drawHud();
    void drawAnnouncement();
    void drawDeadBallHint();
};

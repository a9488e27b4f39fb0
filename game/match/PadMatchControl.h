// PadMatchControl: the game pad's part in a match. Each frame it turns the
// driving pad's state into what the mouse and the rod keys would have given:
// either stick moves the controlled rods as the mouse does (left and right
// turn, up and down shift; the profile's sensitivities and rotation
// direction apply on the way, as to mouse counts), the right trigger is the
// left mouse button (the click shot), the left trigger the right button (the
// lift), and the buttons pick the rods. It also rumbles the pad on goals
// and, weaker, on hard shots of the player's team. The match screen owns one,
// the headless pad matches another; the match's own keys (pause, quit, the
// quit question) stay with the match screen.
//
// The mapping (GamePadButton names):
//   sticks          turn (x) and shift (y), summed when both are pushed
//   right trigger   click shot: pull to wind back, let go to shoot
//   left trigger    lift the feet forward and up, held
//   LB / RB         the rod behind / ahead of the controlled one (keys 1-4)
//   A               AUTO (Space)      B  ALL (C)      X  BACK (V)
//   D-pad up        assisted mode on and off (X key)
//   Y               dead ball (D)
#pragma once

class AssistedControl;
class FoosballSimulation;
class ZEInput;

class PadMatchControl
{
public:
    // The stick's shape; the figures behind them are in the design notes.
    static constexpr float stickDeadZone = 0.18f;  // fraction of the travel each axis ignores around the centre
    static constexpr float stickCurve = 2.0f;      // exponent of the response past the dead zone
    static constexpr float stickTurnSpeed = 2400.0f;  // mouse counts per second at full deflection, turning
    static constexpr float stickShiftSpeed = 2400.0f; // mouse counts per second at full deflection, shifting
    // A trigger counts as a held button past triggerPress and until it comes
    // back under triggerRelease (fractions of its travel), so a trigger held
    // near the point does not chatter.
    static constexpr float triggerPress = 0.35f;
    static constexpr float triggerRelease = 0.25f;

    // Rumbles, motor strengths 0..65535 and milliseconds.
    static constexpr unsigned goalRumbleLow = 0xFFFF;
    static constexpr unsigned goalRumbleHigh = 0xA000;
    static constexpr unsigned goalRumbleTime = 400;
    static constexpr unsigned shotRumbleLow = 0x2800;
    static constexpr unsigned shotRumbleHigh = 0x5000;
    static constexpr unsigned shotRumbleTime = 90;
    static constexpr float hardShotSpeed = 150.0f; // table units per second the ball leaves a foot of ours at, at least

    // The buttons of the match as the player sees them named (GamePadButton).
    static constexpr int deadBallButton = 3;       // GAMEPAD_Y
    static constexpr int autoButton = 0;           // GAMEPAD_A
    static constexpr int allButton = 1;            // GAMEPAD_B
    static constexpr int backButton = 2;           // GAMEPAD_X
    static constexpr int assistButton = 11;        // GAMEPAD_DPAD_UP
    static constexpr int previousRodButton = 9;    // GAMEPAD_LEFT_SHOULDER
    static constexpr int nextRodButton = 10;       // GAMEPAD_RIGHT_SHOULDER
    // A button's name on screen, by its place in the standard layout ("A",
    // "B", "X", "Y", "BACK", "START", "LB", "RB", "D-PAD UP"...); "" for
    // one outside the layout.
    static const char* buttonName(int button);

    // The stick's shape in use: the constants above, changed only by the
    // measurements that chose them (bench/vorlan_pad_sweep).
    float deadZone = stickDeadZone;
    float curve = stickCurve;
    float turnSpeed = stickTurnSpeed;   // mouse counts per second
    float shiftSpeed = stickShiftSpeed; // mouse counts per second

    bool shotHeld = false; // the right trigger is past its point
    bool liftHeld = false; // the left trigger is past its point

    // A stick axis (-1..1) after the dead zone and the curve: 0 inside the
    // dead zone, then rising from 0 to 1 as |raw|^curve over the rest.
    float shapeStick(float raw) const;

    // One frame of dt seconds, after the input's poll and before the
    // physics: the sticks' motion is added to the input's mouse deltas, the
    // triggers hold the mouse buttons, and, when buttonsFree (no button of
    // this frame answered a question), the rod buttons change the control's
    // selection and assisted mode. Returns whether Y asked for a dead ball.
    bool apply(ZEInput& input, float dt, AssistedControl& control, bool buttonsFree);

    // The rumble for what happened on the table during a frame: a goal
    // (the ball went into a goal), or a hard shot of team 0. Only with
    // rumbleOn (the profile's sound); does nothing without a pad.
    void rumble(ZEInput& input, bool goal, bool hardShot, bool rumbleOn);

    // Both triggers let go (a new match).
    void reset();
};

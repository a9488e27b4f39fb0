// TestHooks: behaviour for the game's end-to-end tests only, switched on by
// environment variables; without them the game is untouched. Built only into
// the test build of the game (vorlan_test_game), which hooks them into the
// application object's roster (FoosballGame::rosterHook); the player's
// binary holds none of this.
//
//   VORLAN_TEST_OPPONENTS_CONCEDE=1  every computer opponent plays as usual
//       but, once the ball has been in play for a moment, puts it into its
//       own goal. A scripted run thus wins any match 5-0 in seconds; the
//       goals, the announcements, the achievement, the screens that follow
//       and the saved file are the game's own.
//   VORLAN_TEST_OPPONENTS_SCORE=1  the same, but the opponent puts the ball
//       into the human's goal: a scripted run loses any match 0-5.
//   VORLAN_TEST_BALL_AT=<x>,<z>  in the first match, once the kick-off ball
//       has been in play for 15 s, it is set rolling gently at the table point
//       (x, z) (the simulation's frame, table units), where it comes to rest
//       as a ball played there does; the match goes on as usual.
//   VORLAN_TEST_D3D9=<failure>  our Direct3D layer reports one failure from
//       the game's first call on: "noruntime" (no runtime), "shadermodel1"
//       (vertex shader 1.1, pixel shader 1.4), "nomode" (only 800x600 and
//       1280x1024, current 1280x1024) or "nodevice" (CreateDevice answers
//       D3DERR_OUTOFVIDEOMEMORY).
//   VORLAN_TEST_PRESENTS=<file>  the file keeps one line, rewritten at
//       every present: the number of frames presented so far and the number
//       of times the frame loop held a frame back to keep the display's pace,
//       apart by a space. A test counts the frames per second the game shows,
//       and sees whether the loop paced them.
//   VORLAN_TEST_POINTER_FRAMES=<file>  the file gets a line for every shown
//       frame that read another pointer position than the frame before it:
//       the position (pixels from the window's top left) and the moment that
//       frame's present returned (seconds on CLOCK_MONOTONIC, the clock every
//       process on the machine shares), apart by spaces. Whoever moves the
//       pointer and notes the time sees how long the move took to reach the
//       screen (bench/vorlan_bench_pace).
//   VORLAN_TEST_PAD=<file>  a virtual game pad (SDL's, a standard layout) is
//       plugged in at the first shown frame and played from the file: its
//       lines are carried out in order as they are appended, between two
//       frames, so a script drives the game with the pad alone:
//         press <button> / release <button>   a, b, x, y, back, guide, start,
//             leftstick, rightstick, leftshoulder, rightshoulder, dpup,
//             dpdown, dpleft, dpright (SDL's names)
//         axis <axis> <value>   leftx, lefty, rightx, righty (-32768..32767),
//             lefttrigger, righttrigger (0..32767)
//         frames <n>   the next line waits until n more frames were shown
//             (a press and its release with no wait between are read as
//             one tap, as a real pad's are)
//         unplug   the pad is pulled out; the lines for its buttons and
//             axes are dropped until it is plugged in again
//         plug   a pad is plugged in again where none is (a new device to
//             the game, as a real pad plugged back is); nothing while one is
//       A line it cannot read is written to standard error and skipped.
#pragma once

#include <vector>

struct Opponent;

// Names of the switches above.
extern const char* const kOpponentsConcedeVariable;
extern const char* const kOpponentsScoreVariable;
extern const char* const kBallAtVariable;
extern const char* const kDeviceFailureVariable;
extern const char* const kPresentCountVariable;
extern const char* const kPointerFramesVariable;
extern const char* const kPadScriptVariable;

// Replaces every opponent's control with a scripted one (same strength,
// same random source) when one of the opponents' switches is set to "1" (the
// conceding one first) or the ball's place is given as two numbers. Returns
// whether it did. The replaced controls are deleted.
bool applyTestHooks(std::vector<Opponent*>& roster);

// Sets the Direct3D layer's test settings for the failure VORLAN_TEST_D3D9
// names, before the game first asks for the runtime. Returns whether it named
// one; any other value leaves the settings as they are.
bool applyDeviceFailureHook();

// Counts the presented frames into the file VORLAN_TEST_PRESENTS names.
// Returns whether it was asked to and could open the file.
bool applyPresentCountHook();

// Writes the frames that showed a new pointer position into the file
// VORLAN_TEST_POINTER_FRAMES names. Returns whether it was asked to and could
// open the file. Both frame hooks may be on at once.
bool applyPointerFrameHook();

// Plays the file VORLAN_TEST_PAD names on a virtual pad plugged in at the
// first shown frame. Returns whether it was asked to and could open the file.
bool applyPadScriptHook();

// One line of a pad script, read: what it does and to which button or axis.
struct PadScriptLine
{
    enum Kind
    {
        invalid,
        press,
        release,
        axis,
        frames,
        unplug,
        plug
    } kind = invalid;
    int target = -1; // GamePadButton or GamePadAxis; -1 for frames, unplug and plug
    int value = 0;   // the axis's value, or the frames to wait
};
PadScriptLine readPadScriptLine(const char* line);

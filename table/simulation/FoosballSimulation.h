// FoosballSimulation: the physics of the table: one ball, two teams of four
// rods, the walls, the goal mouths with their posts, the optional rim, the
// ball's states from kick-off to goal and match end, the score, and the
// listeners that learn of ball events and dead balls. It never reads a clock,
// the screen or the input: it is handed its sub-step (at most 0.001 s) and
// the controls move the rods by writing their fields. Embedded in the match
// screen for the whole run; valid from construction.
//
// World frame: x along the table from team 0's goal line, z across, y up.
// The ball's centre moves in x in [0, length], z in [0, width] and rests at
// y = 1.8. Team 0 (the human player) defends x = 0, team 1 defends x = length.
// Lengths in table units, times in seconds, angles in radians.
#pragma once

#include <vector>

#include "engine/util/ZEMath.h"
#include "table/simulation/DeadBallListener.h"
#include "table/simulation/SimulationListener.h"
#include "table/simulation/Team.h"

class MatchSounds;

class FoosballSimulation
{
public:
    // The ball's states.
    enum BallState
    {
        IN_PLAY = 0,
        IN_GOAL = 1,
        GOAL_SCORED = 2, // waiting for the next kick-off
        MATCH_OVER = 3
    };

    static constexpr float BALL_RADIUS = 1.8f;     // also the resting ball's height and the wall faces' distance beyond the ball-centre box
    static constexpr float TABLE_LENGTH = 117.4f;  // ball-centre box along x
    static constexpr float TABLE_WIDTH = 66.4f;    // ball-centre box along z
    static constexpr float GOAL_WIDTH = 24.0f;     // goal mouth for the ball's centre, centred on the width
    static constexpr float ROD_HEIGHT = 6.8f;      // rod axis above the table
    static constexpr float FOOT_DISTANCE = 5.0f;   // foot centre from the rod axis
    static constexpr float FOOT_RADIUS = 1.5f;
    static constexpr float FOOT_REACH = BALL_RADIUS + FOOT_RADIUS; // 3.3: foot centre to ball centre at a touch
    // 33.2 table units: the table's middle line to a side wall's inner face,
    // which a rod's end piece meets; a rod shifts at most HALF_WIDTH - halfLength.
    static constexpr float HALF_WIDTH = TABLE_WIDTH / 2.0f;
    static constexpr float MAX_BALL_SPEED = 800.0f; // units per second
    static constexpr float MAX_STEP = 0.001f;      // seconds: the longest sub-step that step takes
    static constexpr int GOALS_TO_WIN = 5;

    FoosballSimulation();
    ~FoosballSimulation();

    // One sub-step of dt seconds, at most MAX_STEP (checked; a release build
    // plays a longer dt as several sub-steps).
    void step(float dt);

    // Places the ball before the midfield rod of kickOffTeam and starts the
    // rolling sound if none runs.
    void kickOff();

    // Places the ball 3.5 in front of the given rod of team (0 or 1), at
    // mid-width. Both indices are checked; a release build leaves the ball.
    void placeBallBeforeRod(int team, int rodIndex);

    // Puts the ball resting at (x, 1.8, z), in play, and tells the listeners.
    void placeBall(float x, float z);

    // Tells the dead-ball listeners, then places the ball before the
    // goalkeeper of team (0 or 1), or of the team that touched it last when
    // team is -1 (checked; a release build takes any other value as -1).
    void reportDeadBall(int team);

    // 0 when team 0 could reach the ball, else 1 when team 1 could, else -1.
    int reachingSide() const;

    // Raises ballEvent on every simulation listener.
    void notifyListeners();

    void removeSimulationListener(SimulationListener* listener);
    void addDeadBallListener(DeadBallListener* listener);

    // The rod-against-wall sound of a rod stopped at the end of its travel;
    // x and z in the world frame, speed the rod's shift velocity.
    void playRodWallSound(float x, float z, float speed);

    // Steps of the sub-step, open for the tests and tools that drive one part
    // of the physics on its own.
    void updateBallState(float dt);
    void scoreGoal(bool positiveEnd, float volume);
    bool applyRim(float dt);
    void applyFriction(float dt, bool onRim);

    // The contacts: walls and posts, then the puppets' feet rod by rod.
    void collideWalls();
    void collideRods();
    void collideRodPuppets(int team, int rodIndex);
    void collidePost(float postX, float postZ);
    float wallSpinTransfer(float t);
    void playWallSound(float impactSpeed);
    static bool spheresTouch(const ZEVector3& a, float ra, const ZEVector3& b, float rb);

    bool ballResting;  // the ball lies still (placed, or stopped by friction)
    int reachSide;     // side that could reach the ball when it was last placed or came to rest: 0, 1, -1 for neither
    bool rimEnabled;   // raised corners and side ramps on

    // The rim, in corner coordinates (x', z'): a point's distances from the
    // nearer end-wall face and the nearer side-wall face.
    ZEPoint2 bevelPoint0;  // (0, 0), the corner
    ZEPoint2 bevelPoint1;  // (0, 18), along the end wall
    ZEPoint2 bevelPoint2;  // (21, 4), where the bevel meets the side ramp
    float rimHeight;       // 1.4, height of the rim at the wall faces
    ZEPoint2 bevelNormal;  // unit normal of the bevel's edge point1-point2, away from the corner
    float bevelDistance;   // bevelNormal . (bevelPoint2 - bevelPoint0)

    float length;  // 117.4
    float width;   // 66.4

    Team teams[2];  // team 0 the human player's, team 1 the opponent's

    ZEVector3 ballPosition;  // ball centre, world frame
    ZEVector3 ballVelocity;  // units per second; y is always 0
    float ballSpinAngle;     // rotation about the vertical axis, radians (for the picture)
    float ballSpin;          // spin about the vertical axis, radians per second
    int ballState;           // BallState
    float stateTime;         // seconds since the ball entered its state (counted in the goal states)

    MatchSounds* sounds;  // not owned; null means silence

    int goals[2];        // goals of team 0 and team 1
    bool goalScored;     // a counted goal happened; cleared by the match screen
    bool goalByTeam0;    // the last counted goal was team 0's
    int kickOffTeam;     // team that kicks off next

    int lastReachSide;    // last side other than -1 that could reach the ball in play
    float reachSideTime;  // seconds since lastReachSide last changed

    std::vector<SimulationListener*> simulationListeners;  // not owned
    std::vector<DeadBallListener*> deadBallListeners;      // not owned

    int lastTouchTeam;   // team whose puppet touched the ball last
    bool freePractice;   // goals are not counted
    float lastSpeed;     // ball speed at the previous friction pass

private:
    // The sounds the simulation starts itself; each does nothing without a
    // sound set.
    void startRollingSound();
    void stopRollingSound();
    void updateRollingSound();
    void playGoalSound(bool positiveEnd, float volume);
    void playKickSound(float volume);
    void playBallWallSound(float volume);
};

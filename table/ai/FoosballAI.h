// FoosballAI: the rule-based computer opponent, a rod control that always
// drives team 1. Every tenth call it looks at the ball, ends finished actions,
// lifts the rods the ball has passed, and sets at most one rod to block or to
// shoot; when the ball lies still in its own reach but out of the human's for
// a long time it claims a dead ball. Between those decision steps only the
// rods' states run. Its strength is the thirteen parameters below; the eight
// opponents of the roster differ only in them. Owned by the roster (one per
// opponent, reused for every match against it); the match screen gives it
// team 1's rods and the simulation before each match.
//
// Everything it reasons with is in team 1's own frame: x from its own goal
// line (the human's goal line is x = length), z across the table.
#pragma once

#include "table/ai/UniformRandom.h"
#include "table/control/FoosballControl.h"

struct Rod;

class FoosballAI : public FoosballControl
{
public:
    FoosballAI();

    // Every rod gets its default state: upright and centred, the goalkeeper
    // following the ball when keeperFollows is set.
    void initStates() override;

    // One physics sub-step of dt seconds (at most 0.001).
    void update(float dt) override;

    // Strength, set by the roster.
    float rotateSpeed;         // rad/s: default upright state, lifting, shot wind-up
    float moveSpeed;           // units/s: blocking and shooting; 0.8 of it when idle
    float shotSpeed;           // rad/s of the strike
    float lowerDistance;       // units: a lifted rod comes down once the ball is this far ahead of it
    float liftDistance;        // units: rods 1-3 lift once the ball is this far behind them
    float reactionTime;        // seconds: a moving ball must need longer than this to reach a rod
    float planVelocityLimit;   // units/s: actions are planned only while the ball's x velocity is below this
    float shootVelocityLimit;  // units/s: shoot at |x velocity| up to this, block above it
    float aimErrorMoving;      // units: width of the uniform aim error for a ball faster than 4
    float aimErrorSlow;        // units: width of the uniform aim error for a ball of speed 4 or less
    bool keeperFollows;        // the goalkeeper's default state follows the ball sideways
    float keeperFollowRange;   // units from mid-width within which the goalkeeper follows
    float passChance;          // 0..1: chance that the midfield rod passes instead of shooting

    int shootingRod;           // rod running the current shot or block, -1 none
    TablePoint ball;           // (x, z) at the last decision step
    TablePoint ballVelocity;   // (x, z) velocity at the last decision step
    TablePoint previousBall;   // ball of the decision step before
    int decisionCounter;       // calls modulo 10; a decision step runs at 0

    // The source of the pass and aim-error draws; seeded by whoever owns the
    // roster (the game from the clock, tests with fixed values).
    UniformRandom random;

private:
    void decide();
    bool shotFinished() const;
    void planAction();
    bool canRodReach(int rodIndex) const;
    void block(int rodIndex);
    void shoot(int rodIndex);
    bool predictIntercept(int rodIndex, float& shift, TablePoint& hit) const;
    bool choosePuppet(const Rod& rod, float z, float& shift, TablePoint& hit) const;

    void setDefaultState(int rodIndex);
    float clampToTravel(const Rod& rod, float shift) const;
    float ballSpeed() const;
};

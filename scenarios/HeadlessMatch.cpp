/*
 * Plays one match frame by frame with no picture and folds the table's state after every frame
 * into a 64-bit FNV-1a hash. playHeadlessMatch builds everything locally: the seeded opponent
 * roster, simulation, input, human control, stepper, reference player and pad hand. Each frame,
 * the reference player thinks, its input (or the pad hand's) goes into ZEInput, the stepper
 * applies the dead-ball rules and runs the sub-steps, and the state is hashed. A DeadBallCounter
 * listener counts every dead ball the simulation reports, so the loop can tell the opponent's
 * claims apart from balls ruled by key or automatically. The loop ends at MATCH_OVER or at the
 * time limit.
 */
#include "scenarios/HeadlessMatch.h"

#include <cstring>
#include <vector>

#include "engine/input/ZEInput.h"
#include "game/match/PadMatchControl.h"
#include "game/match/ProfileControl.h"
#include "game/state/Profile.h"
#include "table/ai/FoosballAI.h"
#include "table/ai/Opponent.h"
#include "table/control/AssistedControl.h"
#include "table/match/MatchStepper.h"
#include "table/simulation/DeadBallListener.h"
#include "table/simulation/FoosballSimulation.h"

namespace {

// Counts every dead ball the simulation reports to its listeners.
class DeadBallCounter : public DeadBallListener
{
public:
    int count = 0;
    void onDeadBall() override { ++count; }
};

// Each byte is xored in and the hash is then multiplied by the FNV 64-bit prime, so the same bytes
// in the same order always give the same hash.
std::uint64_t hashBytes(std::uint64_t hash, const void* data, std::size_t size)
{
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        hash ^= bytes[i];
        hash *= 0x100000001b3ULL;  // FNV-1a
    }
    return hash;
}

// Hashes the float's bit pattern, so 0.0f and -0.0f hash differently although they compare equal.
std::uint64_t hashFloat(std::uint64_t hash, float value)
{
    return hashBytes(hash, &value, sizeof(value));
}

}

std::uint64_t hashTableState(std::uint64_t hash, const FoosballSimulation& simulation)
{
    hash = hashFloat(hash, simulation.ballPosition.x);
    hash = hashFloat(hash, simulation.ballPosition.y);
    hash = hashFloat(hash, simulation.ballPosition.z);
    hash = hashFloat(hash, simulation.ballVelocity.x);
    hash = hashFloat(hash, simulation.ballVelocity.z);
    hash = hashFloat(hash, simulation.ballSpin);
    for (const Team& team : simulation.teams) {
        for (const Rod& rod : team.rods) {
            hash = hashFloat(hash, rod.angle);
            hash = hashFloat(hash, rod.shift);
            hash = hashFloat(hash, rod.angularVelocity);
            hash = hashFloat(hash, rod.shiftVelocity);
        }
    }
    // Both scores and the ball state go in as one block of three ints, in this order.
    int counts[3] = {simulation.goals[0], simulation.goals[1], simulation.ballState};
    return hashBytes(hash, counts, sizeof(counts));
}

HeadlessMatchResult playHeadlessMatch(const HeadlessMatchSetup& setup)
{
    HeadlessMatchResult result;

    std::vector<Opponent*> roster;
    createOpponents(roster);
    seedOpponents(roster, setup.seed);
    // setup.level must be a valid roster index; the roster is seeded before the opponent is
    // picked.
    FoosballAI* opponent = roster[setup.level]->ai;

    FoosballSimulation simulation;
    simulation.rimEnabled = true;
    DeadBallCounter deadBalls;
    simulation.addDeadBallListener(&deadBalls);

    ZEInput input;
    AssistedControl human;
    // A new profile's settings, as the match screen hands them on.
    applyProfileToControl(human, Profile(""), &input);

    MatchStepper stepper;
    stepper.simulation = &simulation;
    stepper.input = &input;
    stepper.startMatch(&human, opponent, false);

    // The player and the pad hand xor setup.seed with different constants, so their random streams
    // differ from each other while still following from the one seed.
    ReferencePlayer player(simulation, human, setup.seed ^ 0xa5a5a5a5a5a5a5a5ULL, setup.style);
    PadMatchControl padMapping;
    padMapping.deadZone = setup.padDeadZone;
    padMapping.curve = setup.padCurve;
    padMapping.turnSpeed = setup.padSpeed;
    padMapping.shiftSpeed = setup.padSpeed;
    ReferencePad hand(padMapping, setup.seed ^ 0x5a5a5a5a5a5a5a5aULL, setup.padStyle);

    std::uint64_t hash = TABLE_HASH_START;
    unsigned char keys[256];
    DIMOUSESTATE mouse;
    double time = 0.0;
    while (simulation.ballState != FoosballSimulation::MATCH_OVER) {
        // The limit is checked before the frame runs, so 1200 s at 0.016 s gives about 75000
        // frames before timedOut is set.
        if (time >= setup.timeLimit) {
            result.timedOut = true;
            break;
        }
        player.think(setup.frameSeconds, keys, mouse);
        bool padDeadBall = false;
        if (setup.onPad)
        {
            // The hand is on the pad alone: no key, no mouse.
            GAMEPADSTATE pad = hand.hold(keys, mouse, setup.frameSeconds);
            // On the pad, the player's keys and mouse reach only the hand; ZEInput sees no keys, a
            // still mouse and the pad state.
            unsigned char noKeys[256] = {};
            DIMOUSESTATE stillMouse = {};
            input.updateScripted(noKeys, stillMouse, pad);
            // The pad's dead-ball request is honoured only through applyDeadBallRequest.
            padDeadBall = padMapping.apply(input, setup.frameSeconds, human, true);
        }
        else
            input.updateScripted(keys, mouse);

        int before = deadBalls.count;
        if (stepper.applyDeadBallKey() || (padDeadBall && stepper.applyDeadBallRequest()))
            ++result.deadBallsByKey;
        // The match screen turns the goal flags into an announcement here.
        simulation.goalScored = false;
        simulation.goalByTeam0 = false;
        if (stepper.applyAutomaticDeadBall())
            ++result.deadBallsAutomatic;
        // ruled counts the dead balls raised this frame by the key and automatic rules; anything
        // the sub-steps report after that is a claim. For example, before 3, after the rules 4 and
        // after the sub-steps 6 give ruled 1 and claimed 2.
        int ruled = deadBalls.count - before;
        result.subSteps += stepper.runSubSteps(setup.frameSeconds);
        result.deadBallsClaimed += deadBalls.count - before - ruled;

        // The hash is folded after every frame, so two runs match only if they agree at each
        // frame, not just at the end.
        hash = hashTableState(hash, simulation);
        time += setup.frameSeconds;
        ++result.frames;
    }

    result.goals[0] = simulation.goals[0];
    result.goals[1] = simulation.goals[1];
    result.seconds = time;
    result.stateHash = hash;

    // The opponent is taken off the simulation's listeners before destroyOpponents disposes of the
    // roster it came from.
    simulation.removeSimulationListener(opponent);
    destroyOpponents(roster);
    return result;
}

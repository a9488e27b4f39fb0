// The roster of computer opponents: what it must satisfy (eight distinct
// opponents, parameters the opponent's rules can work with, rising strength),
// not a copy of its rows.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "table/ai/FoosballAI.h"
#include "table/ai/Opponent.h"
#include "table/simulation/FoosballSimulation.h"
#include "scenarios/Ladder.h"

namespace {

class OpponentRoster : public ::testing::Test
{
protected:
    void SetUp() override { createOpponents(roster); }
    void TearDown() override { destroyOpponents(roster); }
    std::vector<Opponent*> roster;
};

TEST_F(OpponentRoster, HasEightOpponentsWeakestFirst)
{
    ASSERT_EQ(roster.size(), 8u);
    EXPECT_EQ(roster[7]->name, "JOHN THE KING");
}

TEST_F(OpponentRoster, NamesAreDistinctAndEveryoneHasABiography)
{
    ASSERT_EQ(roster.size(), 8u);
    std::set<std::string> names;
    for (const Opponent* o : roster) {
        EXPECT_FALSE(o->name.empty());
        EXPECT_FALSE(o->bio.empty()) << o->name;
        names.insert(o->name);
    }
    EXPECT_EQ(names.size(), 8u) << "two opponents share a name";
}

// Each parameter inside the range in which the opponent's rules work: speeds
// that move, distances and errors within the table, a probability.
TEST_F(OpponentRoster, EveryParameterIsInsideTheRangeItsUseAccepts)
{
    const float halfWidth = FoosballSimulation::HALF_WIDTH;
    const float length = FoosballSimulation::TABLE_LENGTH;
    for (const Opponent* o : roster) {
        SCOPED_TRACE(o->name);
        ASSERT_NE(o->ai, nullptr);
        const FoosballAI& ai = *o->ai;
        EXPECT_GT(ai.rotateSpeed, 0.0f);
        EXPECT_GT(ai.moveSpeed, 0.0f);
        EXPECT_GT(ai.shotSpeed, 0.0f);
        EXPECT_GT(ai.lowerDistance, 0.0f);
        EXPECT_LT(ai.lowerDistance, length);
        EXPECT_GT(ai.liftDistance, 0.0f);
        EXPECT_LT(ai.liftDistance, length);
        EXPECT_GE(ai.reactionTime, 0.0f);
        EXPECT_LT(ai.reactionTime, 2.0f) << "seconds; longer and no moving ball is ever met";
        EXPECT_GT(ai.planVelocityLimit, 0.0f);
        EXPECT_GE(ai.shootVelocityLimit, ai.planVelocityLimit) << "a planned action could never be a shot";
        EXPECT_LE(ai.shootVelocityLimit, FoosballSimulation::MAX_BALL_SPEED);
        EXPECT_GE(ai.aimErrorMoving, 0.0f);
        EXPECT_LT(ai.aimErrorMoving, halfWidth);
        EXPECT_GE(ai.aimErrorSlow, 0.0f);
        EXPECT_LT(ai.aimErrorSlow, halfWidth);
        EXPECT_GE(ai.keeperFollowRange, 0.0f);
        EXPECT_LE(ai.keeperFollowRange, halfWidth);
        EXPECT_GE(ai.passChance, 0.0f);
        EXPECT_LE(ai.passChance, 1.0f);
    }
}

// The roster rises in strength: against each next opponent the reference
// player concedes at least as large a share of the goals (seeded matches, so
// the figures are the same on every run).
TEST_F(OpponentRoster, EachOpponentIsAtLeastAsStrongAsTheOneBefore)
{
    std::vector<LadderRow> rows = runLadder(4, 7, 4);
    ASSERT_EQ(rows.size(), 8u);
    double previous = -1.0;
    for (const LadderRow& row : rows) {
        int goals = row.referenceGoals + row.opponentGoals;
        ASSERT_GT(goals, 0) << row.name;
        double share = static_cast<double>(row.opponentGoals) / goals;
        EXPECT_GE(share, previous) << row.name << " takes " << row.opponentGoals << " of " << goals
                                   << " goals, fewer than the opponent before\n" << ladderCsv(rows);
        previous = share;
    }
    EXPECT_GT(static_cast<double>(rows[7].opponentGoals) / (rows[7].referenceGoals + rows[7].opponentGoals),
              static_cast<double>(rows[0].opponentGoals) / (rows[0].referenceGoals + rows[0].opponentGoals));
}

TEST_F(OpponentRoster, FreshControlsStartIdle)
{
    for (const Opponent* o : roster) {
        EXPECT_EQ(o->ai->shootingRod, -1);
        EXPECT_EQ(o->ai->decisionCounter, 0);
        EXPECT_FALSE(o->ai->ballEvent);
        for (int r = 0; r < 4; ++r)
            EXPECT_EQ(o->ai->states[r], nullptr);
    }
}

TEST_F(OpponentRoster, SeedingGivesEachOpponentItsOwnRepeatableSequence)
{
    std::vector<Opponent*> again;
    createOpponents(again);
    seedOpponents(roster, 42);
    seedOpponents(again, 42);
    std::vector<float> first;
    for (int level = 0; level < 8; ++level) {
        float a = roster[level]->ai->random.next();
        EXPECT_EQ(a, again[level]->ai->random.next());
        first.push_back(a);
    }
    // Eight levels drawing the same first number would mean shared streams.
    std::sort(first.begin(), first.end());
    EXPECT_GT(std::unique(first.begin(), first.end()) - first.begin(), 4);
    destroyOpponents(again);
}

}

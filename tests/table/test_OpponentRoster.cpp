// The roster of computer opponents: names, biographies and every strength
// parameter, row by row, as the game ships them.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "table/ai/FoosballAI.h"
#include "table/ai/Opponent.h"

namespace {

struct ExpectedOpponent {
    const char* name;
    float rotateSpeed, moveSpeed, shotSpeed, lowerDistance, liftDistance, reactionTime;
    float planVelocityLimit, shootVelocityLimit, aimErrorMoving, aimErrorSlow;
    bool keeperFollows;
    float keeperFollowRange, passChance;
    const char* bio;
};

const ExpectedOpponent expected[] = {
    {"BOB", 2.2f, 9.0f, 4.5f, 6.0f, 6.0f, 0.7f, 11.0f, 22.0f, 1.0f, 2.0f, false, 0.0f, 0.0f,
     "Bob is certainly not the best player in the city, but he is very enthusiastic about foosball.\nHe is a funny guy, a real fan of foosball, who is never sad when he loses.\nIf you do not shoot too many own goals, chances are that you will soon beat him."},
    {"ROBERT", 3.2f, 15.0f, 7.0f, 6.0f, 6.0f, 0.4f, 18.0f, 32.0f, 1.0f, 2.0f, false, 0.0f, 0.0f,
     "Robert often speaks about his foosball achievements from the past. He states that noone in the city could beat him, and the only reason that he is not the best player anymore is that he has slowed down because of his age. Although there are some whispers that his tales from the past are a mixture of reality and fantasy...\nAnyway, we can state for sure that he is a better defender and a better attacker than Bob."},
    {"DAVID", 3.2f, 15.0f, 11.0f, 6.0f, 6.0f, 0.4f, 25.0f, 42.0f, 2.0f, 3.4f, true, 5.5f, 0.0f,
     "David is a young guy, but his attack is getting dangerous.\nHe is still not fast enough when it comes to defense, but at least he is already quite clever about it.\nBe careful with him, it is certainly harder to beat him than to beat Robert!"},
    {"NATALIE", 4.8f, 19.0f, 11.0f, 6.0f, 6.0f, 0.22f, 25.0f, 42.0f, 2.0f, 3.4f, true, 5.5f, 0.0f,
     "Natalie is a girl with very good reflexes!\nThe reason that she is a better foosball player than David is that her defense is excellent."},
    {"VIKTOR", 4.8f, 19.0f, 15.0f, 6.0f, 6.0f, 0.22f, 32.0f, 50.0f, 2.0f, 3.4f, true, 5.5f, 0.0f,
     "What makes Viktor better than the average foosball player is his approach to attack.\nYou have to be a good defender to beat him."},
    {"LISA", 6.0f, 21.0f, 19.0f, 6.0f, 6.0f, 0.18f, 40.0f, 60.0f, 2.0f, 3.4f, true, 5.5f, 0.4f,
     "This girl is a real vorlan! Both her defense and attack are on a very high level! Do not expect that you can beat her for the first time! Beating her means you became very good in this game."},
    {"SAM", 9.0f, 25.0f, 23.0f, 6.0f, 6.0f, 0.14f, 50.0f, 70.0f, 2.0f, 3.4f, true, 5.5f, 0.4f,
     "Sam is a professional foosball player. If you thought that it is impossible that someone has better reflexes and faster attack then Lisa, then you were wrong..."},
    {"JOHN THE KING", 12.0f, 28.0f, 28.0f, 6.0f, 6.0f, 0.11f, 65.0f, 85.0f, 2.0f, 3.4f, true, 5.5f, 0.4f,
     "John is absolutely the best foosball player in the city. His speed is unbelievable. They whisper that he is not a human being but a robot controlled by a devilish artifical intelligence... Noone knows whether is it even possible to beat him or not.\nSuch an achievement would require a very talented and experienced player with quite a lot of luck..."},
};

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

TEST_F(OpponentRoster, EveryRowMatchesTheTable)
{
    ASSERT_EQ(roster.size(), 8u);
    for (int level = 0; level < 8; ++level) {
        SCOPED_TRACE(level);
        const ExpectedOpponent& e = expected[level];
        const Opponent& o = *roster[level];
        ASSERT_NE(o.ai, nullptr);
        const FoosballAI& ai = *o.ai;
        EXPECT_EQ(o.name, e.name);
        EXPECT_EQ(o.bio, e.bio);
        EXPECT_EQ(ai.rotateSpeed, e.rotateSpeed);
        EXPECT_EQ(ai.moveSpeed, e.moveSpeed);
        EXPECT_EQ(ai.shotSpeed, e.shotSpeed);
        EXPECT_EQ(ai.lowerDistance, e.lowerDistance);
        EXPECT_EQ(ai.liftDistance, e.liftDistance);
        EXPECT_EQ(ai.reactionTime, e.reactionTime);
        EXPECT_EQ(ai.planVelocityLimit, e.planVelocityLimit);
        EXPECT_EQ(ai.shootVelocityLimit, e.shootVelocityLimit);
        EXPECT_EQ(ai.aimErrorMoving, e.aimErrorMoving);
        EXPECT_EQ(ai.aimErrorSlow, e.aimErrorSlow);
        EXPECT_EQ(ai.keeperFollows, e.keeperFollows);
        EXPECT_EQ(ai.keeperFollowRange, e.keeperFollowRange);
        EXPECT_EQ(ai.passChance, e.passChance);
    }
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

// Whole matches of the reference player against the roster, played headless
// the way the match screen plays them.

#include <gtest/gtest.h>

#include <cstdio>

#include "scenarios/HeadlessMatch.h"
#include "scenarios/Ladder.h"

namespace {

HeadlessMatchResult play(int level, std::uint64_t seed)
{
    HeadlessMatchSetup setup;
    setup.level = level;
    setup.seed = seed;
    return playHeadlessMatch(setup);
}

}

TEST(HeadlessMatch, SameSeedPlaysTheSameMatchBitForBit)
{
    for (int level : {0, 5}) {
        SCOPED_TRACE(level);
        HeadlessMatchResult first = play(level, 1234);
        HeadlessMatchResult second = play(level, 1234);
        EXPECT_EQ(first.stateHash, second.stateHash)
            << "state hash " << std::hex << first.stateHash << " then " << second.stateHash;
        EXPECT_EQ(first.frames, second.frames);
        EXPECT_EQ(first.goals[0], second.goals[0]);
        EXPECT_EQ(first.goals[1], second.goals[1]);
    }
}

TEST(HeadlessMatch, AnotherSeedPlaysAnotherMatch)
{
    HeadlessMatchResult first = play(3, 1234);
    HeadlessMatchResult other = play(3, 1235);
    EXPECT_NE(first.stateHash, other.stateHash) << "state hash " << std::hex << first.stateHash;
}

TEST(HeadlessMatch, ShortLadderEndsEveryMatchWithFiveGoals)
{
    const int matchesPerOpponent = 3;
    std::vector<LadderRow> rows = runLadder(matchesPerOpponent, 7, 4);
    ASSERT_EQ(rows.size(), 8u);
    int referenceGoals = 0, opponentGoals = 0;
    for (const LadderRow& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.matches, matchesPerOpponent);
        EXPECT_EQ(row.timeouts, 0);
        EXPECT_EQ(row.referenceWins + row.opponentWins, matchesPerOpponent);
        // Every match ended with the winner's fifth goal, the loser below five.
        EXPECT_GE(row.referenceGoals, 5 * row.referenceWins);
        EXPECT_GE(row.opponentGoals, 5 * row.opponentWins);
        EXPECT_LE(row.referenceGoals, 5 * row.referenceWins + 4 * row.opponentWins);
        EXPECT_LE(row.opponentGoals, 5 * row.opponentWins + 4 * row.referenceWins);
        referenceGoals += row.referenceGoals;
        opponentGoals += row.opponentGoals;
    }
    EXPECT_GT(referenceGoals, 0);
    EXPECT_GT(opponentGoals, 0);
    std::printf("%s", ladderCsv(rows).c_str());
}

TEST(HeadlessMatch, LadderFiguresDoNotDependOnTheThreads)
{
    EXPECT_EQ(ladderCsv(runLadder(1, 11, 1)), ladderCsv(runLadder(1, 11, 3)));
}

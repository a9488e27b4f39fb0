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

// Pinned matches: the hash of the table after every frame of the whole match.
// Two runs alike are not enough (a change that alters every run alike would
// pass), so each match is held to the hash it had when pinned. When a change
// of the physics, the controls or the opponents is meant, put the printed
// hashes here.
TEST(HeadlessMatch, SameSeedPlaysTheSameMatchBitForBit)
{
    const struct { int level; std::uint64_t seed; std::uint64_t hash; int goals[2]; } cases[] = {
        {0, 1234, 0xe8482793eadd17fcULL, {5, 0}},
        {5, 1234, 0xf65bb92fdde8937aULL, {0, 5}},
        {3, 1235, 0x7f17c57ab3104845ULL, {5, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << ", seed " << c.seed);
        HeadlessMatchResult first = play(c.level, c.seed);
        EXPECT_EQ(first.stateHash, c.hash) << "state hash 0x" << std::hex << first.stateHash;
        EXPECT_EQ(first.goals[0], c.goals[0]);
        EXPECT_EQ(first.goals[1], c.goals[1]);
    }
    HeadlessMatchResult again = play(cases[0].level, cases[0].seed);
    EXPECT_EQ(again.stateHash, cases[0].hash) << "state hash 0x" << std::hex << again.stateHash << " on a second run";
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

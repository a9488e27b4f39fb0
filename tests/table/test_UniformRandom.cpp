// The opponent's random source: uniform in [0, 1] with the granularity of a
// 15-bit draw, repeatable from its seed.

#include <gtest/gtest.h>

#include <cmath>

#include "table/ai/FoosballAI.h"
#include "table/ai/Opponent.h"
#include "table/ai/UniformRandom.h"

#include <vector>

TEST(UniformRandom, SameSeedSameSequenceOtherSeedAnother)
{
    UniformRandom a(7), b(7), c(8);
    int differences = 0;
    for (int i = 0; i < 100; ++i) {
        float x = a.next();
        EXPECT_EQ(x, b.next());
        if (x != c.next())
            ++differences;
    }
    EXPECT_GT(differences, 90);
}

TEST(UniformRandom, ReseedingRestartsTheSequence)
{
    UniformRandom a(123);
    float first = a.next();
    a.next();
    a.seed(123);
    EXPECT_EQ(a.next(), first);
}

TEST(UniformRandom, DrawsAreFifteenBitStepsSpreadOverTheUnitInterval)
{
    UniformRandom random(2024);
    const int draws = 200000;
    double sum = 0.0;
    int buckets[10] = {};
    float lowest = 1.0f, highest = 0.0f;
    for (int i = 0; i < draws; ++i) {
        float u = random.next();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
        // Every draw is an integer 0..32767 divided by 32767.
        float steps = u * 32767.0f;
        ASSERT_NEAR(steps, std::round(steps), 0.01f);
        sum += u;
        buckets[u >= 1.0f ? 9 : static_cast<int>(u * 10.0f)]++;
        lowest = std::fmin(lowest, u);
        highest = std::fmax(highest, u);
    }
    EXPECT_NEAR(sum / draws, 0.5, 0.005);
    for (int count : buckets)
        EXPECT_NEAR(count, draws / 10, draws / 100);
    EXPECT_LT(lowest, 0.001f);
    EXPECT_GT(highest, 0.999f);
}

// Pinned draws: the opponents' sources must give these on every platform and
// build, or no recorded match replays. When the generator or the seeding is
// meant to change, put the printed draws here.
TEST(UniformRandom, FirstDrawsArePinned)
{
    UniformRandom plain(7);
    const int expected[] = {12773, 550, 29516, 19101, 14825};
    for (int i = 0; i < 5; ++i) {
        int draw = plain.nextInt15();
        EXPECT_EQ(draw, expected[i]) << "draw " << i << " of seed 7: " << draw;
    }

    std::vector<Opponent*> roster;
    createOpponents(roster);
    seedOpponents(roster, 1234);
    const int firstOfEach[8] = {25108, 13643, 2414, 17719, 19475, 25168, 23138, 132};
    for (int level = 0; level < 8; ++level) {
        int draw = roster[level]->ai->random.nextInt15();
        EXPECT_EQ(draw, firstOfEach[level]) << "first draw of opponent " << level << " seeded 1234: " << draw;
    }
    destroyOpponents(roster);
}

// The opponent's random source: uniform in [0, 1] with the granularity of a
// 15-bit draw, repeatable from its seed.

#include <gtest/gtest.h>

#include <cmath>

#include "table/ai/UniformRandom.h"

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

#include <gtest/gtest.h>

#include "engine/util/ZECheck.h"

TEST(ZECheck, AHoldingConditionIsTrueInEveryBuild)
{
    int calls = 0;
    EXPECT_TRUE(ZE_CHECK(++calls == 1, "evaluated once"));
    EXPECT_EQ(calls, 1);
}

// A checked build stops at the broken contract with the advice; a release
// build answers false so that the caller's fallback runs.
TEST(ZECheck, ABrokenConditionStopsACheckedBuildAndIsFalseInARelease)
{
    int fallbacks = 0;
    auto broken = [&] {
        if (!ZE_CHECK(1 + 1 == 3, "pass a sum that adds up"))
            ++fallbacks;
    };
#if ZE_CHECKS_ENABLED
    EXPECT_DEATH(broken(), "check failed: 1 \\+ 1 == 3\n *pass a sum that adds up");
#else
    broken();
    EXPECT_EQ(fallbacks, 1);
#endif
}

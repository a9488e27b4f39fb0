/*
 * Tests the timing layer's injectable clock: a function given to platformSetClock becomes what
 * timeGetTime and QueryPerformanceCounter report, and timeBeginPeriod, timeEndPeriod and Sleep
 * calls land in the record read through platformTimeRecord. The fixture clears that record before
 * each test, and afterwards it removes the clock and clears the record again, so no test sees
 * another test's clock or calls.
 */
#include "platform/MMSystem.h"

#include <gtest/gtest.h>

namespace {

class ClockTest : public ::testing::Test
{
protected:
    void SetUp() override { platformClearTimeRecord(); }
    void TearDown() override
    {
        platformSetClock(nullptr);
        platformClearTimeRecord();
    }
};

TEST_F(ClockTest, InjectedClockIsWhatTimeGetTimeReturns)
{
    DWORD now = 0xFFFFFFF0u;
    platformSetClock([&now] { return now; });
    EXPECT_EQ(timeGetTime(), 0xFFFFFFF0u);
    now += 0x20u;  // wraps
    EXPECT_EQ(timeGetTime(), 0x10u);
    // The performance counter counts the same milliseconds.
    LARGE_INTEGER count, frequency;
    ASSERT_TRUE(QueryPerformanceFrequency(&frequency));
    now = 2500;
    ASSERT_TRUE(QueryPerformanceCounter(&count));
    // The counter is the clock's milliseconds scaled to the reported frequency, so at 2500 ms and
    // a frequency of 1,000,000 it must read 2,500,000.
    EXPECT_EQ(count.QuadPart, 2500 * frequency.QuadPart / 1000);
    platformSetClock(nullptr);
    DWORD a = timeGetTime();
    DWORD b = timeGetTime();
    EXPECT_LT(static_cast<DWORD>(b - a), 1000u) << "the system clock runs forward";
}

TEST_F(ClockTest, PeriodRequestsAndSleepsAreRecorded)
{
    platformSetClock([] { return DWORD(5); });
    EXPECT_EQ(timeBeginPeriod(1), TIMERR_NOERROR);
    timeBeginPeriod(1);
    EXPECT_EQ(timeEndPeriod(1), TIMERR_NOERROR);
    Sleep(1);
    Sleep(60000);  // only recorded while the clock is injected
    const PlatformTimeRecord& record = platformTimeRecord();
    EXPECT_EQ(record.beginPeriods, (std::vector<UINT>{1, 1}));
    EXPECT_EQ(record.endPeriods, (std::vector<UINT>{1}));
    EXPECT_EQ(record.sleeps, (std::vector<DWORD>{1, 60000}));
}

}  // namespace

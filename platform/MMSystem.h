// MMSystem: the multimedia timer and the kernel's Sleep, as the game uses
// them: timeGetTime is a millisecond count in an unsigned 32-bit value that
// wraps (callers take differences modulo 2^32); timeBeginPeriod and
// timeEndPeriod ask for a timer resolution (Linux's timers are already fine,
// so they only record the request); Sleep waits the given milliseconds (0:
// a few tens of microseconds, the shortest wait the system gives, where
// Windows gives up the rest of the time slice); the performance counter
// counts QueryPerformanceFrequency ticks per second on a monotonic clock, for
// timing finer than a millisecond.
// Tests can replace the clock and read the recorded requests and sleeps.
#pragma once

#include "platform/WinTypes.h"

#include <functional>
#include <vector>

typedef UINT MMRESULT;
constexpr MMRESULT TIMERR_NOERROR = 0;

DWORD timeGetTime();
MMRESULT timeBeginPeriod(UINT period);
MMRESULT timeEndPeriod(UINT period);
void Sleep(DWORD milliseconds);
BOOL QueryPerformanceCounter(LARGE_INTEGER* count);
BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency);

// Test hooks. With a clock set, timeGetTime returns what it returns, the
// performance counter counts the same milliseconds, and Sleep only records
// (no real wait); an empty function brings back the system clock.
void platformSetClock(std::function<DWORD()> clock);

struct PlatformTimeRecord
{
    std::vector<UINT> beginPeriods;  // arguments of timeBeginPeriod, in order
    std::vector<UINT> endPeriods;    // arguments of timeEndPeriod, in order
    std::vector<DWORD> sleeps;       // arguments of Sleep, in order (the first 10000)
};
const PlatformTimeRecord& platformTimeRecord();
void platformClearTimeRecord();

// MMSystem: the multimedia timer and the kernel's Sleep, as the game uses
// them: timeGetTime is a millisecond count in an unsigned 32-bit value that
// wraps (callers take differences modulo 2^32); timeBeginPeriod and
// timeEndPeriod ask for a timer resolution (Linux's timers are already fine,
// so they only record the request); Sleep waits the given milliseconds.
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

// Test hooks. With a clock set, timeGetTime returns what it returns and Sleep
// only records (no real wait); an empty function brings back the system clock.
void platformSetClock(std::function<DWORD()> clock);

struct PlatformTimeRecord
{
    std::vector<UINT> beginPeriods;  // arguments of timeBeginPeriod, in order
    std::vector<UINT> endPeriods;    // arguments of timeEndPeriod, in order
    std::vector<DWORD> sleeps;       // arguments of Sleep, in order (the first 10000)
};
const PlatformTimeRecord& platformTimeRecord();
void platformClearTimeRecord();

#include "platform/MMSystem.h"

#include <errno.h>
#include <time.h>

namespace {

std::function<DWORD()> injectedClock;
PlatformTimeRecord record;
constexpr size_t maxRecordedSleeps = 10000;

}  // namespace

DWORD timeGetTime()
{
    if (injectedClock)
        return injectedClock();
    // A monotonic clock cut to 32 bits: it wraps like the Windows counter
    // (every 49.7 days), and callers are written for that.
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    uint64_t ms = static_cast<uint64_t>(now.tv_sec) * 1000u + static_cast<uint64_t>(now.tv_nsec) / 1000000u;
    return static_cast<DWORD>(ms);
}

MMRESULT timeBeginPeriod(UINT period)
{
    record.beginPeriods.push_back(period);
    return TIMERR_NOERROR;
}

MMRESULT timeEndPeriod(UINT period)
{
    record.endPeriods.push_back(period);
    return TIMERR_NOERROR;
}

void Sleep(DWORD milliseconds)
{
    // A lost device sleeps every frame; keep the record from growing without end.
    if (record.sleeps.size() < maxRecordedSleeps)
        record.sleeps.push_back(milliseconds);
    if (injectedClock)
        return;
    timespec wait;
    wait.tv_sec = static_cast<time_t>(milliseconds / 1000u);
    wait.tv_nsec = static_cast<long>(milliseconds % 1000u) * 1000000L;
    while (nanosleep(&wait, &wait) != 0 && errno == EINTR)
    {
    }
}

BOOL QueryPerformanceCounter(LARGE_INTEGER* count)
{
    if (!count)
        return FALSE;
    // The frame pacer reads this counter, the frame times the millisecond
    // timer: a test on a made-up clock needs both on it.
    if (injectedClock)
    {
        count->QuadPart = static_cast<int64_t>(injectedClock()) * 1000000;
        return TRUE;
    }
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    count->QuadPart = static_cast<int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
    return TRUE;
}

BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency)
{
    if (!frequency)
        return FALSE;
    frequency->QuadPart = 1000000000;  // the counter counts nanoseconds
    return TRUE;
}

void platformSetClock(std::function<DWORD()> clock)
{
    injectedClock = std::move(clock);
}

const PlatformTimeRecord& platformTimeRecord()
{
    return record;
}

void platformClearTimeRecord()
{
    record = PlatformTimeRecord();
}

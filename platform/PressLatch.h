// PressLatch: how the platform's polled devices (the DirectInput keyboard and
// mouse, the game pads) show a press that was let go before the next read.
// Each device counts the presses SDL reports between two reads (notePress)
// and its read passes every key or button through latchedState. Immediate
// state alone would lose every tap shorter than a frame, and a slow frame
// makes every tap that short. For the platform layer only.
#pragma once

#include "platform/WinTypes.h"

// Presses of one key or button still to be shown, at most; a stalled game
// that comes back to more than this from one key has lost the player anyway.
constexpr BYTE MAX_PENDING_PRESSES = 255;

// What one key or button shows in a read (0x80 down, 0 up), from what the
// last read showed, whether it is down now, and its presses not yet shown. A
// press shows as down even when the key was let go before the read; a second
// press behind it first shows the release between them, so that each press
// is an edge of its own. Without pending presses the state is the key's own.
inline BYTE latchedState(BYTE shown, bool downNow, BYTE& pending)
{
    if (pending > 0)
    {
        if (shown & 0x80)
            return 0;
        --pending;
        return 0x80;
    }
    return downNow ? 0x80 : 0;
}

// One more press of a key or button to be shown.
inline void notePress(BYTE& pending)
{
    if (pending < MAX_PENDING_PRESSES)
        ++pending;
}

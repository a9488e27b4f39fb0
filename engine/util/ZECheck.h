// ZECheck: the game's contract check. ZE_CHECK(condition, message) is true
// when the condition holds. When it does not, a checked build (a debug build,
// or any build configured with VORLAN_CHECKS, as the sanitizer build is)
// prints the condition, the place and the message to stderr and aborts; a
// release build only answers false. So every use is followed by the fallback
// that release builds take, and the message says how to mend the caller:
//
//     if (!ZE_CHECK(dt <= MAX_STEP, "cut the frame into sub-steps (MatchStepper does)"))
//         dt = MAX_STEP;
//
// The condition is evaluated in every build; it must not have side effects.
// Free of state, usable at any time.
#pragma once

#if defined(VORLAN_CHECKS) || !defined(NDEBUG)
#define ZE_CHECKS_ENABLED 1
#else
#define ZE_CHECKS_ENABLED 0
#endif

// Reports a failed check on stderr and aborts; ZE_CHECK calls it in checked builds.
[[noreturn]] void zeCheckFailed(const char* condition, const char* message, const char* file, int line);

#define ZE_CHECK(condition, message)                                                         \
    ((condition) ? true                                                                      \
                 : (ZE_CHECKS_ENABLED ? (zeCheckFailed(#condition, message, __FILE__, __LINE__), false) \
                                      : false))

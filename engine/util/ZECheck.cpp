/*
 * Prints file:line, the condition and the message to stderr, flushes, then aborts.
 */
#include "engine/util/ZECheck.h"

#include <cstdio>
#include <cstdlib>

void zeCheckFailed(const char* condition, const char* message, const char* file, int line)
{
    std::fprintf(stderr, "%s:%d: check failed: %s\n    %s\n", file, line, condition, message);
    std::fflush(stderr);
    std::abort();
}

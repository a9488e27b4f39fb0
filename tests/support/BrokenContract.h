// EXPECT_BROKEN_CONTRACT(statement, advice): the statement breaks a contract
// that ZE_CHECK guards (engine/util/ZECheck.h). A checked build (the sanitizer
// build) must stop in it with the advice; a release build runs it, and the
// test goes on to pin the fallback, skipping that part in a checked build
// (`if (ZE_CHECKS_ENABLED) return;`).
#pragma once

#include <gtest/gtest.h>

#include "engine/util/ZECheck.h"

#if ZE_CHECKS_ENABLED
#define EXPECT_BROKEN_CONTRACT(statement, advice) EXPECT_DEATH(statement, advice)
#else
#define EXPECT_BROKEN_CONTRACT(statement, advice) \
    do                                            \
    {                                             \
        statement;                                \
    } while (0)
#endif

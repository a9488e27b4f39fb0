// Reading a file up to a limit: a file of any size costs no more memory than
// the limit, and the caller learns that it holds more.
#include "platform/PlatformFiles.h"

#include "support/ScratchDirectory.h"

#include <gtest/gtest.h>

#include <string>

TEST(PlatformReadWholeFile, AFileBeyondTheLimitIsReadUpToItAndSaidToBeCut)
{
    ScratchDirectory scratch;
    const std::size_t limit = 10000;  // more than one read's piece
    const struct
    {
        std::size_t size;
        FileRead result;
        std::size_t kept;
    } cases[] = {
        {0, FileRead::read, 0},
        {limit - 1, FileRead::read, limit - 1},
        {limit, FileRead::read, limit},
        {limit + 1, FileRead::cut, limit},
        {50 * limit, FileRead::cut, limit},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.size);
        std::string written(c.size, 'x');
        for (std::size_t i = 0; i < written.size(); ++i)
            written[i] = static_cast<char>('a' + i % 26);
        scratch.writeText("file", written);
        std::string bytes = "left over";
        std::error_code error;
        EXPECT_EQ(platformReadWholeFile(scratch.file("file"), bytes, error, limit), c.result);
        EXPECT_FALSE(error);
        EXPECT_EQ(bytes, written.substr(0, c.kept));
    }
}

// The player's files at the platform layer: a file read up to a limit (a file
// of any size costs no more memory than the limit, and the caller learns that
// it holds more), and the lock on a save folder.
#include "platform/PlatformFiles.h"

#include "support/ScratchDirectory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

// One lock per folder: while one object holds it, another is refused (the
// system's lock belongs to each opening, so two in one process stand for
// two copies of the game); released, it can be taken again. Locks on other
// folders are independent.
TEST(PlatformFolderLock, ASecondLockOnTheFolderIsRefusedUntilTheFirstIsReleased)
{
    ScratchDirectory scratch;
    scratch.makeDirectory("saves");
    scratch.makeDirectory("other");
    const std::string saves = scratch.file("saves");
    {
        PlatformFolderLock first;
        EXPECT_FALSE(first.held());
        ASSERT_TRUE(first.take(saves));
        EXPECT_TRUE(first.held());
        EXPECT_TRUE(first.take(saves)) << "held already";

        PlatformFolderLock second;
        EXPECT_FALSE(second.take(saves));
        EXPECT_FALSE(second.held());
        EXPECT_FALSE(second.take(saves + "/")) << "the same folder by another name";

        PlatformFolderLock elsewhere;
        EXPECT_TRUE(elsewhere.take(scratch.file("other")));
        EXPECT_TRUE(elsewhere.held());
        EXPECT_TRUE(first.held());
    }
    PlatformFolderLock again;
    EXPECT_TRUE(again.take(saves)) << "the first went with its object";
    EXPECT_TRUE(again.held());

    // A folder that cannot be opened has no lock to honour: the game goes on without one.
    PlatformFolderLock missing;
    EXPECT_TRUE(missing.take(scratch.file("missing")));
    EXPECT_FALSE(missing.held());
}

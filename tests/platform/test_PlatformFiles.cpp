// The player's files at the platform layer: a file read up to a limit (a file
// of any size costs no more memory than the limit, and the caller learns that
// it holds more), a file that may not be written left as it is, a killed
// save's temporary files removed, and the lock on a save folder.
#include "platform/PlatformFiles.h"

#include "support/ScratchDirectory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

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

// A file without its owner's write permission is the player's way of keeping
// it as it is: no replace goes through it, root's included, and a link's
// target is what counts. Nothing is made beside it either.
TEST(PlatformReplaceFile, AFileThatMayNotBeWrittenIsNotReplaced)
{
    const struct
    {
        const char* what;
        mode_t mode;          // of the file the name leads to
        bool throughALink;
        bool refused;
    } cases[] = {
        {"read-only", 0444, false, true},
        {"no permissions at all", 0000, false, true},
        {"writable by the group only", 0464, false, true},
        {"writable by its owner", 0644, false, false},
        {"a link to a read-only file", 0444, true, true},
        {"a link to a writable file", 0600, true, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        ScratchDirectory scratch;
        const std::string name = scratch.file("gamestate.dat");
        const std::string target = c.throughALink ? scratch.file("target.dat") : name;
        scratch.writeText(c.throughALink ? "target.dat" : "gamestate.dat", "old");
        if (c.throughALink)
        {
            ASSERT_EQ(::symlink("target.dat", name.c_str()), 0);
        }
        ASSERT_EQ(::chmod(target.c_str(), c.mode), 0);
        struct stat before;
        ASSERT_EQ(::stat(target.c_str(), &before), 0);
        const std::vector<std::string> names = scratch.names();

        const std::error_code expected =
            c.refused ? std::make_error_code(std::errc::permission_denied) : std::error_code();
        EXPECT_EQ(platformFileRefusesWrites(name), expected);
        EXPECT_EQ(platformReplaceFile(name, "new"), expected);
        struct stat after;
        ASSERT_EQ(::stat(target.c_str(), &after), 0);
        EXPECT_EQ(after.st_ino == before.st_ino, c.refused) << "a writable file is replaced in one step";
        EXPECT_EQ(after.st_mode, before.st_mode);
        ASSERT_EQ(::chmod(target.c_str(), 0600), 0);
        EXPECT_EQ(readFile(target), c.refused ? "old" : "new");
        EXPECT_EQ(scratch.names(), names) << "no temporary file left";
    }

    // Nothing there yet, or a folder in the way: not for this check to refuse.
    ScratchDirectory scratch;
    scratch.makeDirectory("folder");
    ASSERT_EQ(::chmod(scratch.file("folder").c_str(), 0500), 0);
    EXPECT_EQ(platformFileRefusesWrites(scratch.file("new.dat")), std::error_code());
    EXPECT_EQ(platformFileRefusesWrites(scratch.file("folder")), std::error_code());
    ASSERT_EQ(::chmod(scratch.file("folder").c_str(), 0700), 0);
}

// Every temporary-file name of the file goes, whatever its age; the file
// itself, other files' temporaries, names only like them and links stay.
TEST(PlatformRemoveTemporaryFiles, RemovesEveryTemporaryFileOfThatFileAndNothingElse)
{
    ScratchDirectory scratch;
    for (const char* name : {"gamestate.dat", "gamestate.dat.tmp", "gamestate.dat.tmp.a1B2c3",
                             "gamestate.dat.tmp.4242.3", "gamestate.dat.tmpfile", "gamestate.dat.damaged",
                             "other.dat.tmp.a1B2c3", "victim"})
        scratch.writeText(name, "bytes");
    ASSERT_EQ(::symlink("victim", scratch.file("gamestate.dat.tmp.link00").c_str()), 0);
    scratch.makeDirectory("gamestate.dat.tmp.folder");

    platformRemoveTemporaryFiles(scratch.file("gamestate.dat"));
    EXPECT_EQ(scratch.names(),
              (std::vector<std::string>{"gamestate.dat", "gamestate.dat.damaged", "gamestate.dat.tmp.folder",
                                        "gamestate.dat.tmp.link00", "gamestate.dat.tmpfile",
                                        "other.dat.tmp.a1B2c3", "victim"}));
    EXPECT_EQ(readFile(scratch.file("victim")), "bytes");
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

// Saving "gamestate.dat" loses nothing: a damaged file's bytes are kept
// beside it before the first save replaces it, a symbolic link is saved
// through, and a failed save names the file and the reason.
#include "game/state/GameState.h"

#include "support/ScratchDirectory.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace
{

std::string bytesOf(const GameState& state)
{
    std::ostringstream out;
    state.write(out);
    return out.str();
}

// Two profiles and an achievement, as the game writes them.
std::string soundFile()
{
    GameState state;
    state.profiles.push_back(new Profile("AB"));
    state.profiles.push_back(new Profile("Carla"));
    state.achievements.push_back(new Achievement("AB", 3, 2));
    return bytesOf(state);
}

bool isLink(const std::string& path)
{
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

bool exists(const std::string& path)
{
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0;
}

class GameStateSaving : public ::testing::Test
{
protected:
    ScratchDirectory scratch;
    const std::string path = scratch.file("gamestate.dat");
};

TEST_F(GameStateSaving, DamagedFileIsKeptByteForByteBeforeTheFirstSave)
{
    const std::string sound = soundFile();
    std::string boolTwo = sound;
    boolTwo[0] = 2;  // the header's sound flag: a writer only writes 0 or 1
    GameState outOfRange;
    outOfRange.profiles.push_back(new Profile("AB"));
    outOfRange.profiles[0]->soundVolume = 99;
    GameState beyondRoster;
    beyondRoster.achievements.push_back(new Achievement("AB", 9, 0));
    const struct
    {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"cut inside the last record", sound.substr(0, sound.size() - 3)},
        {"cut inside the header", sound.substr(0, 7)},
        {"bytes after the last record", sound + "junk"},
        {"a bool byte of 2", boolTwo},
        {"a volume out of range", bytesOf(outOfRange)},
        {"an achievement beyond the roster", bytesOf(beyondRoster)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        ::unlink(scratch.logPath().c_str());
        ::unlink((path + ".damaged").c_str());
        scratch.writeText("gamestate.dat", c.bytes);

        GameState state;
        state.load(true, path);
        ASSERT_TRUE(state.save(path));
        EXPECT_EQ(readFile(path + ".damaged"), c.bytes);
        EXPECT_EQ(readFile(path), bytesOf(state));
        EXPECT_EQ(scratch.errorLog(), "error: " + path + " could not be read whole; its original bytes are kept in " +
                                          path + ".damaged.\n");

        // Only the first save keeps a copy: the file it replaces is sound.
        ::unlink((path + ".damaged").c_str());
        ASSERT_TRUE(state.save(path));
        EXPECT_FALSE(exists(path + ".damaged"));
    }
}

TEST_F(GameStateSaving, SoundFileMakesNoCopy)
{
    // Shadows stored on and loaded without shader model 3.0 are saved off: a
    // change the game makes, not damage.
    const std::string cases[] = {soundFile(), bytesOf(GameState())};
    for (bool shaderModel3 : {true, false})
        for (const std::string& bytes : cases)
        {
            scratch.writeText("gamestate.dat", bytes);
            GameState state;
            ASSERT_TRUE(state.load(shaderModel3, path));
            ASSERT_TRUE(state.save(path));
            EXPECT_FALSE(exists(path + ".damaged"));
        }
    EXPECT_EQ(scratch.errorLog(), "");
}

TEST_F(GameStateSaving, WithoutRoomForTheCopyTheDamagedFileStays)
{
    const std::string cut = soundFile().substr(0, 30);
    scratch.writeText("gamestate.dat", cut);
    scratch.makeDirectory("gamestate.dat.damaged");
    GameState state;
    state.load(true, path);
    EXPECT_FALSE(state.save(path));
    EXPECT_EQ(readFile(path), cut);
    EXPECT_EQ(scratch.errorLog(), "error: Could not keep the damaged " + path + " as " + path +
                                      ".damaged (Is a directory); " + path + " is left as it was.\n");
}

TEST_F(GameStateSaving, SymbolicLinkIsSavedThroughToItsTarget)
{
    scratch.makeDirectory("saves");
    scratch.writeText("saves/mine.dat", bytesOf(GameState()));
    ASSERT_EQ(::symlink("saves/mine.dat", path.c_str()), 0);

    GameState state;
    ASSERT_TRUE(state.load(true, path));
    state.profiles.push_back(new Profile("AB"));
    ASSERT_TRUE(state.save(path));
    EXPECT_TRUE(isLink(path));
    EXPECT_EQ(readFile(scratch.file("saves/mine.dat")), bytesOf(state));
    EXPECT_FALSE(exists(path + ".tmp"));
    EXPECT_FALSE(exists(scratch.file("saves/mine.dat.tmp")));

    // A link to a file not there yet makes it.
    ASSERT_EQ(::symlink("saves/new.dat", scratch.file("fresh.dat").c_str()), 0);
    ASSERT_TRUE(state.save(scratch.file("fresh.dat")));
    EXPECT_TRUE(isLink(scratch.file("fresh.dat")));
    EXPECT_EQ(readFile(scratch.file("saves/new.dat")), bytesOf(state));
    EXPECT_EQ(scratch.errorLog(), "");
}

TEST_F(GameStateSaving, FailedSaveNamesTheFileAndTheReason)
{
    // A directory in the way: loaded as no file, and left as it was.
    scratch.makeDirectory("gamestate.dat");
    scratch.writeText("gamestate.dat/keep.txt", "mine");
    ASSERT_EQ(::symlink("loop.dat", scratch.file("loop.dat").c_str()), 0);
    const struct
    {
        std::string path;
        const char* reason;
    } cases[] = {
        {path, "Is a directory"},
        {scratch.file("loop.dat"), "Too many levels of symbolic links"},
        {scratch.file("missing/gamestate.dat"), "No such file or directory"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.path);
        ::unlink(scratch.logPath().c_str());
        GameState state;
        EXPECT_FALSE(state.load(true, c.path));
        EXPECT_FALSE(state.save(c.path));
        EXPECT_EQ(scratch.errorLog(),
                  "error: Could not save the game state to " + c.path + " (" + c.reason + ").\n");
        EXPECT_FALSE(exists(c.path + ".tmp"));
    }
    EXPECT_EQ(readFile(scratch.file("gamestate.dat/keep.txt")), "mine");
    EXPECT_TRUE(isLink(scratch.file("loop.dat")));
}

} // namespace

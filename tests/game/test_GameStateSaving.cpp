// Saving "gamestate.dat" loses nothing: a damaged file's bytes are kept
// beside it before the first save replaces it, each in a copy of its own; a
// file that cannot be read is never written over, nor anything beside it; a
// file that may not be written is left as it is; a save keeps the file's
// permissions and makes its temporary file exclusively, never through a
// link; a symbolic link is saved through, and a failed save names the file
// and the reason.
#include "game/state/GameState.h"

#include "support/ScratchDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/resource.h>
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

// Permission bits of the file at path (links followed).
mode_t modeOf(const std::string& path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// Where a link points; empty for anything else.
std::string linkTarget(const std::string& path)
{
    char target[4096];
    const ssize_t length = ::readlink(path.c_str(), target, sizeof target);
    return length > 0 ? std::string(target, static_cast<std::size_t>(length)) : std::string();
}

// What is at path, in a form that changes when anything about it does: its
// kind and permissions, and a file's bytes, a link's target or the names in
// a directory.
std::string describe(const ScratchDirectory& scratch, const std::string& name)
{
    const std::string path = scratch.file(name);
    struct stat info;
    if (::lstat(path.c_str(), &info) != 0)
        return "nothing";
    std::ostringstream out;
    out << std::oct << (info.st_mode & 0177777) << " ";
    if (S_ISREG(info.st_mode))
        out << readFile(path);
    else if (S_ISLNK(info.st_mode))
        out << linkTarget(path);
    else if (S_ISDIR(info.st_mode))
        for (const std::string& inside : scratch.names(name))
            out << inside << " ";
    return out.str();
}

// The log line of a state file that is there but cannot be read.
std::string unreadableLine(const std::string& path, const std::string& why)
{
    return "error: " + path + " could not be read (" + why + "); it is left as it is, and nothing is saved in this run.\n";
}

// Loads what stands at "gamestate.dat" in scratch, which cannot be read,
// then changes the state and saves it: the load logs one line with why, and
// neither the thing at that name nor anything else in the folder changes.
void expectLeftAlone(const ScratchDirectory& scratch, const std::string& why)
{
    const std::string path = scratch.file("gamestate.dat");
    const std::string before = describe(scratch, "gamestate.dat");
    std::vector<std::string> names = scratch.names();
    names.push_back("error.txt");
    std::sort(names.begin(), names.end());

    GameState state;
    state.profiles.push_back(new Profile("OLD"));
    EXPECT_FALSE(state.load(true, path));
    EXPECT_TRUE(state.profiles.empty());
    EXPECT_TRUE(state.fileUnreadable());
    // The player goes on: a new profile played, a few saves, the way out.
    state.profiles.push_back(new Profile("NEW"));
    EXPECT_FALSE(state.rememberLastProfile("NEW", path));
    EXPECT_EQ(state.lastProfileName, "NEW") << "held for the run";
    EXPECT_FALSE(state.save(path));
    EXPECT_FALSE(state.save(path));
    EXPECT_FALSE(state.forgetLastProfile(path));
    EXPECT_EQ(scratch.errorLog(), unreadableLine(path, why));
    EXPECT_EQ(describe(scratch, "gamestate.dat"), before);
    EXPECT_EQ(scratch.names(), names) << "no copy, no temporary file, no file of the profile played last";

    // A later load that finds a file it can read (or none) lets saves through again.
    const std::string other = scratch.file("other.dat");
    EXPECT_FALSE(state.load(true, other));
    EXPECT_FALSE(state.fileUnreadable());
    EXPECT_TRUE(state.save(other));
    EXPECT_TRUE(state.rememberLastProfile("NEW", other));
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
        {"longer than a load reads", sound + std::string(3 << 20, 'x')},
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

TEST_F(GameStateSaving, AFileLongerThanALoadReadsKeepsItsLeadingProfilesAndWholeCopy)
{
    // Many megabytes of a name after a sound profile: the load reads the
    // file's first megabyte only, keeps the sound profile, and the copy made
    // at the first save holds every byte, read from the disk.
    const std::string bytes = soundFile() + std::string(5 << 20, 'N');
    scratch.writeText("gamestate.dat", bytes);
    GameState state;
    EXPECT_FALSE(state.load(true, path));
    ASSERT_EQ(state.profiles.size(), 2u);
    EXPECT_EQ(state.profiles[0]->name, "AB");
    EXPECT_EQ(state.profiles[1]->name, "Carla");
    ASSERT_TRUE(state.save(path));
    EXPECT_TRUE(readFile(path + ".damaged") == bytes);
    EXPECT_EQ(readFile(path), bytesOf(state));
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

TEST_F(GameStateSaving, EachDamagedFileKeepsACopyOfItsOwn)
{
    // Three runs, each finding another damaged file; one name on the way is
    // taken by a directory, one by a link that must not be followed.
    const std::string sound = soundFile();
    const std::string damaged[] = {sound.substr(0, 30), sound.substr(0, 7), sound + "junk"};
    scratch.makeDirectory("gamestate.dat.damaged.1");
    scratch.writeText("victim", "mine");
    ASSERT_EQ(::symlink("victim", scratch.file("gamestate.dat.damaged.2").c_str()), 0);
    const std::string copies[] = {"gamestate.dat.damaged", "gamestate.dat.damaged.3", "gamestate.dat.damaged.4"};
    std::string log;
    for (int run = 0; run < 3; ++run)
    {
        SCOPED_TRACE(run);
        scratch.writeText("gamestate.dat", damaged[run]);
        GameState state;
        state.load(true, path);
        ASSERT_TRUE(state.save(path));
        log += "error: " + path + " could not be read whole; its original bytes are kept in " +
               scratch.file(copies[run]) + ".\n";
        EXPECT_EQ(scratch.errorLog(), log);
    }
    for (int run = 0; run < 3; ++run)
        EXPECT_EQ(readFile(scratch.file(copies[run])), damaged[run]) << copies[run];
    EXPECT_EQ(readFile(scratch.file("victim")), "mine");
    EXPECT_EQ(linkTarget(scratch.file("gamestate.dat.damaged.2")), "victim");
    EXPECT_EQ(scratch.names("gamestate.dat.damaged.1"), std::vector<std::string>{});
}

TEST_F(GameStateSaving, WithoutRoomForTheCopyTheDamagedFileStays)
{
    // The process's file size limit (which holds for root as well) stands
    // in for a full disk: the copy cannot be written whole, the log's line can.
    const std::string damaged = soundFile() + std::string(2000, 'x');
    scratch.writeText("gamestate.dat", damaged);
    GameState state;
    state.load(true, path);

    struct rlimit saved;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    void (*savedHandler)(int) = signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    small.rlim_cur = 1000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool savedOk = state.save(path);
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, savedHandler);

    EXPECT_FALSE(savedOk);
    EXPECT_EQ(readFile(path), damaged);
    EXPECT_FALSE(exists(path + ".damaged")) << "a copy cut short is no copy";
    EXPECT_EQ(scratch.errorLog(), "error: Could not keep the damaged " + path + " as " + path +
                                      ".damaged (File too large); " + path + " is left as it was.\n");
}

TEST_F(GameStateSaving, UnreadableFileIsLeftAsItIsForTheWholeRun)
{
    const struct
    {
        const char* what;
        const char* why;
        void (*make)(const ScratchDirectory& place);
    } cases[] = {
        {"a directory in the way", "Is a directory",
         [](const ScratchDirectory& place) {
             place.makeDirectory("gamestate.dat");
             place.writeText("gamestate.dat/keep.txt", "mine");
         }},
        // Opened, a pipe without a writer would stall the game.
        {"a pipe", "not a regular file",
         [](const ScratchDirectory& place) { ::mkfifo(place.file("gamestate.dat").c_str(), 0644); }},
        {"a loop of links", "Too many levels of symbolic links",
         [](const ScratchDirectory& place) { ::symlink("gamestate.dat", place.file("gamestate.dat").c_str()); }},
        // A regular file whose first read fails: this process's memory at
        // address 0, which is never mapped.
        {"an I/O error", "Input/output error",
         [](const ScratchDirectory& place) { ::symlink("/proc/self/mem", place.file("gamestate.dat").c_str()); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        ScratchDirectory place;
        c.make(place);
        expectLeftAlone(place, c.why);
    }
}

TEST_F(GameStateSaving, FileWithoutReadPermissionIsLeftAsItIs)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads a file whatever its permissions; the other unreadable files are tested as root too";
    scratch.writeText("gamestate.dat", soundFile());
    ASSERT_EQ(::chmod(path.c_str(), 0), 0);
    expectLeftAlone(scratch, "Permission denied");
}

TEST_F(GameStateSaving, SaveKeepsTheFilesPermissions)
{
    const mode_t savedMask = ::umask(022);
    for (mode_t mode : {0600, 0640, 0604, 0664})
    {
        SCOPED_TRACE(mode);
        scratch.writeText("gamestate.dat", soundFile());
        ASSERT_EQ(::chmod(path.c_str(), mode), 0);
        GameState state;
        ASSERT_TRUE(state.load(true, path));
        state.profiles.push_back(new Profile("NEW"));
        ASSERT_TRUE(state.save(path));
        EXPECT_EQ(readFile(path), bytesOf(state));
        EXPECT_EQ(modeOf(path), mode);
        ASSERT_EQ(::unlink(path.c_str()), 0);
    }

    // Through a link the target keeps its own.
    scratch.makeDirectory("saves");
    scratch.writeText("saves/mine.dat", soundFile());
    ASSERT_EQ(::chmod(scratch.file("saves/mine.dat").c_str(), 0600), 0);
    ASSERT_EQ(::symlink("saves/mine.dat", path.c_str()), 0);
    GameState linked;
    ASSERT_TRUE(linked.load(true, path));
    ASSERT_TRUE(linked.save(path));
    EXPECT_EQ(modeOf(scratch.file("saves/mine.dat")), 0600u);
    ASSERT_EQ(::unlink(path.c_str()), 0);

    // A damaged file's copy is as private as the file.
    scratch.writeText("gamestate.dat", soundFile().substr(0, 30));
    ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
    GameState damaged;
    damaged.load(true, path);
    ASSERT_TRUE(damaged.save(path));
    EXPECT_EQ(modeOf(path + ".damaged"), 0600u);
    EXPECT_EQ(modeOf(path), 0600u);

    // A new file gets what the umask leaves.
    ::umask(077);
    ASSERT_TRUE(GameState().save(scratch.file("new.dat")));
    EXPECT_EQ(modeOf(scratch.file("new.dat")), 0600u);
    ::umask(savedMask);
}

// A file its owner may not write is the player's way of keeping it as it
// is: not replaced, nor copied when damaged, and the save fails as any other
// does. Root, who could write it, leaves it too. Through a link the target's
// permissions count.
TEST_F(GameStateSaving, AFileThatMayNotBeWrittenIsLeftAsItIs)
{
    const mode_t savedMask = ::umask(022);
    const struct
    {
        const char* what;
        std::string bytes;
        bool throughALink;
    } cases[] = {
        {"a sound file", soundFile(), false},
        {"a damaged file", soundFile().substr(0, 30), false},
        {"a link to a sound file", soundFile(), true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        ScratchDirectory place;
        const std::string file = place.file("gamestate.dat");
        const std::string stored = c.throughALink ? place.file("saves/mine.dat") : file;
        if (c.throughALink)
        {
            place.makeDirectory("saves");
            ASSERT_EQ(::symlink("saves/mine.dat", file.c_str()), 0);
        }
        ::umask(022);
        std::ofstream(stored, std::ios::binary) << c.bytes;
        ASSERT_EQ(::chmod(stored.c_str(), 0444), 0);
        struct stat before;
        ASSERT_EQ(::stat(stored.c_str(), &before), 0);
        const std::vector<std::string> names = place.names();
        const std::vector<std::string> savesNames = place.names("saves");

        GameState state;
        state.load(true, file);
        state.profiles.push_back(new Profile("NEW"));
        EXPECT_FALSE(state.save(file));
        EXPECT_FALSE(state.save(file)) << "the way out";
        struct stat after;
        ASSERT_EQ(::stat(stored.c_str(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino) << "not renamed over";
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(readFile(stored), c.bytes);
        std::vector<std::string> withLog = names;
        withLog.push_back("error.txt");
        std::sort(withLog.begin(), withLog.end());
        EXPECT_EQ(place.names(), withLog) << "no copy, no temporary file";
        EXPECT_EQ(place.names("saves"), savesNames) << "no copy, no temporary file";
        const std::string line = "error: Could not save the game state to " + file + " (Permission denied).\n";
        EXPECT_EQ(place.errorLog(), line + line);
        EXPECT_EQ(state.lastSaveFailure(), "Permission denied") << "shown on the screen as every failed save";

        // Made writable again, it is replaced in one step, and the screen's line goes.
        ASSERT_EQ(::chmod(stored.c_str(), 0644), 0);
        EXPECT_TRUE(state.save(file));
        ASSERT_EQ(::stat(stored.c_str(), &after), 0);
        EXPECT_NE(after.st_ino, before.st_ino);
        EXPECT_EQ(readFile(stored), bytesOf(state));
        EXPECT_EQ(state.lastSaveFailure(), "");
    }
    ::umask(savedMask);
}

TEST_F(GameStateSaving, TemporaryFileIsNeverOpenedThroughALinkNorOverAnotherFile)
{
    // Links planted at the names a temporary file might take, and another
    // copy of the game's temporary file at the next one.
    scratch.writeText("victim", "mine");
    const std::string own = "gamestate.dat.tmp." + std::to_string(::getpid());
    for (const std::string& name : {std::string("gamestate.dat.tmp"), own})
        ASSERT_EQ(::symlink("victim", scratch.file(name).c_str()), 0);
    scratch.writeText(own + ".1", "another game saving right now");

    GameState state;
    state.profiles.push_back(new Profile("AB"));
    ASSERT_TRUE(state.save(path));
    EXPECT_FALSE(isLink(path));
    EXPECT_EQ(readFile(path), bytesOf(state));
    EXPECT_EQ(readFile(scratch.file("victim")), "mine");
    EXPECT_EQ(readFile(scratch.file(own + ".1")), "another game saving right now");
    EXPECT_EQ(scratch.names(),
              (std::vector<std::string>{"gamestate.dat", "gamestate.dat.tmp", own, own + ".1", "victim"}));
    EXPECT_EQ(scratch.errorLog(), "");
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
    EXPECT_EQ(scratch.names(), (std::vector<std::string>{"gamestate.dat", "saves"})) << "no temporary file left";
    EXPECT_EQ(scratch.names("saves"), std::vector<std::string>{"mine.dat"}) << "no temporary file left";

    // A link to a file not there yet makes it.
    ASSERT_EQ(::symlink("saves/new.dat", scratch.file("fresh.dat").c_str()), 0);
    ASSERT_TRUE(state.save(scratch.file("fresh.dat")));
    EXPECT_TRUE(isLink(scratch.file("fresh.dat")));
    EXPECT_EQ(readFile(scratch.file("saves/new.dat")), bytesOf(state));
    EXPECT_EQ(scratch.errorLog(), "");
}

TEST_F(GameStateSaving, FailedSaveNamesTheFileAndTheReason)
{
    // Saved without a load before (a load would find the first two unreadable
    // and save nothing): each is left as it was.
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
        EXPECT_FALSE(state.save(c.path));
        EXPECT_EQ(scratch.errorLog(),
                  "error: Could not save the game state to " + c.path + " (" + c.reason + ").\n");
        ::unlink(scratch.logPath().c_str());
        EXPECT_EQ(scratch.names(), (std::vector<std::string>{"gamestate.dat", "loop.dat"})) << "no temporary file left";
    }
    EXPECT_EQ(readFile(scratch.file("gamestate.dat/keep.txt")), "mine");
    EXPECT_TRUE(isLink(scratch.file("loop.dat")));
}

TEST_F(GameStateSaving, MissingFileIsAFreshStart)
{
    // Nothing at the name, or a link to nothing: no line, and the first save makes the file.
    ASSERT_EQ(::symlink("saves/new.dat", scratch.file("fresh.dat").c_str()), 0);
    scratch.makeDirectory("saves");
    for (const std::string& name : {std::string("gamestate.dat"), std::string("fresh.dat")})
    {
        SCOPED_TRACE(name);
        GameState state;
        EXPECT_FALSE(state.load(true, scratch.file(name)));
        EXPECT_FALSE(state.fileUnreadable());
        state.profiles.push_back(new Profile("AB"));
        EXPECT_TRUE(state.save(scratch.file(name)));
        EXPECT_EQ(readFile(scratch.file(name)), bytesOf(state));
    }
    EXPECT_EQ(scratch.errorLog(), "");
}

} // namespace

TEST_F(GameStateSaving, TheProfilePlayedLastIsKeptInItsOwnFileBesideTheSave)
{
    scratch.makeDirectory("saves");
    const std::string save = scratch.file("saves/gamestate.dat");
    const std::string file = scratch.file("saves/lastprofile");
    EXPECT_EQ(GameState::lastProfilePath(save), file);
    EXPECT_EQ(GameState::lastProfilePath("gamestate.dat"), "lastprofile") << "the working folder";

    GameState state;
    state.profiles.push_back(new Profile("AB"));
    ASSERT_TRUE(state.save(save));
    const std::string saved = readFile(save);
    EXPECT_TRUE(state.rememberLastProfile("AB", save));
    EXPECT_EQ(readFile(file), "AB\n");
    EXPECT_TRUE(state.rememberLastProfile("ANNA 2", save));
    EXPECT_EQ(readFile(file), "ANNA 2\n") << "replaced";
    EXPECT_EQ(readFile(save), saved) << "gamestate.dat keeps its bytes";
    EXPECT_EQ(scratch.names("saves"), (std::vector<std::string>{"gamestate.dat", "lastprofile"}))
        << "no temporary file left";

    GameState restarted;
    restarted.load(true, save);
    EXPECT_EQ(restarted.lastProfileName, "ANNA 2");
    EXPECT_EQ(scratch.errorLog(), "");
}

TEST_F(GameStateSaving, AProfilePlayedLastThatCannotBeKeptIsNamedInTheLogAndHeldForTheRun)
{
    const std::string save = scratch.file("missing/gamestate.dat");
    GameState state;
    EXPECT_FALSE(state.rememberLastProfile("AB", save));
    EXPECT_EQ(state.lastProfileName, "AB");
    EXPECT_EQ(scratch.errorLog(), "error: Could not remember the profile played last in " +
                                      scratch.file("missing/lastprofile") + " (No such file or directory).\n");
}

// Where the game looks for its data and where it keeps the player's files,
// as tables of cases over the pure look-ups, and the folders made on disk.
#include "game/app/GameFolders.h"
#include "platform/PlatformFiles.h"
#include "support/ScratchDirectory.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace
{
struct DataCase
{
    const char* variable;              // VORLAN_DATA_DIR, null: not set
    const char* executableFolder;      // "" when the system does not tell
    std::set<std::string> holding;     // folders that hold the data
    const char* folder;                // expected choice, "" for none
    std::vector<std::string> places;   // expected places, in order
};

TEST(GameFoldersTest, DataIsLookedForInOrder)
{
    const std::string here = "/home/ann/games";
    const DataCase cases[] = {
        // The source tree: the working folder, before an installed copy.
        {nullptr, "/usr/bin/", {"./", "/usr/share/vorlan/"}, "./", {here}},
        // Installed: found from the executable's own folder.
        {nullptr, "/usr/bin/", {"/usr/share/vorlan/"}, "/usr/share/vorlan/", {here, "/usr/share/vorlan"}},
        {nullptr, "/opt/moved/bin/", {"/opt/moved/share/vorlan/"}, "/opt/moved/share/vorlan/", {here, "/opt/moved/share/vorlan"}},
        // Nowhere: every place is named.
        {nullptr, "/usr/bin/", {}, "", {here, "/usr/share/vorlan"}},
        {nullptr, "", {}, "", {here}},
        {"", "/usr/bin/", {"/usr/share/vorlan/"}, "/usr/share/vorlan/", {here, "/usr/share/vorlan"}},  // empty: not set
        // Named on purpose: taken before the working folder, and the only
        // place looked in, so a wrong name is told rather than papered over.
        {"/data/mine", "/usr/bin/", {"./", "/data/mine/", "/usr/share/vorlan/"}, "/data/mine/", {"/data/mine"}},
        {"/data/mine/", "/usr/bin/", {"/data/mine/"}, "/data/mine/", {"/data/mine"}},
        {"/data/wrong", "/usr/bin/", {"./", "/usr/share/vorlan/"}, "", {"/data/wrong"}},
        {"relative/data", "/usr/bin/", {"relative/data/"}, "relative/data/", {"relative/data"}},
    };
    for (const DataCase& c : cases)
    {
        const std::string label = std::string("variable ") + (c.variable ? c.variable : "(unset)") + ", executable in " + c.executableFolder;
        std::vector<std::string> probed;
        const DataSearch search = findDataFolder(c.variable, here, c.executableFolder, [&](const std::string& folder) {
            probed.push_back(folder);
            return c.holding.count(folder) > 0;
        });
        EXPECT_EQ(search.folder, c.folder) << label;
        EXPECT_EQ(search.places, c.places) << label;
        EXPECT_EQ(probed.size(), c.places.size()) << label << ": every place named is a place probed";
    }
}

TEST(GameFoldersTest, MissingDataMessageNamesEveryPlace)
{
    DataSearch search;
    search.places = {"/home/ann/games", "/usr/share/vorlan"};
    EXPECT_EQ(missingDataMessage(search),
              "The game's data was not found: looked in /home/ann/games and /usr/share/vorlan for "
              "resources/. Start Vorlan from the folder that holds resources/, "
              "or name that folder in VORLAN_DATA_DIR.");
}

struct PlayerCase
{
    bool workingFolderHoldsData;
    const char* dataHome;   // XDG_DATA_HOME, null: not set
    const char* stateHome;  // XDG_STATE_HOME
    const char* home;
    bool named;
    const char* saves;
    const char* log;
};

TEST(GameFoldersTest, PlayerFilesFollowTheXdgRules)
{
    const PlayerCase cases[] = {
        // The source tree keeps them beside the data, whatever is set.
        {true, "/x/data", "/x/state", "/home/ann", true, "", ""},
        {false, nullptr, nullptr, "/home/ann", true, "/home/ann/.local/share/vorlan/", "/home/ann/.local/state/vorlan/"},
        {false, "/x/data", "/x/state/", "/home/ann", true, "/x/data/vorlan/", "/x/state/vorlan/"},
        {false, "/x/data", nullptr, "/home/ann/", true, "/x/data/vorlan/", "/home/ann/.local/state/vorlan/"},
        // Empty or relative values are invalid and ignored.
        {false, "", "relative/state", "/home/ann", true, "/home/ann/.local/share/vorlan/", "/home/ann/.local/state/vorlan/"},
        {false, "x/data", "/x/state", "/home/ann", true, "/home/ann/.local/share/vorlan/", "/x/state/vorlan/"},
        // No home to fall back on: what cannot be named stays empty.
        {false, nullptr, "/x/state", "", false, "", "/x/state/vorlan/"},
        {false, nullptr, nullptr, "relative/home", false, "", ""},
    };
    for (const PlayerCase& c : cases)
    {
        const std::string label = std::string("data ") + (c.dataHome ? c.dataHome : "(unset)") + ", state " +
                                  (c.stateHome ? c.stateHome : "(unset)") + ", home " + c.home;
        const PlayerFolders folders = choosePlayerFolders(c.workingFolderHoldsData, c.dataHome, c.stateHome, c.home);
        EXPECT_EQ(folders.named, c.named) << label;
        EXPECT_EQ(folders.saves, c.saves) << label;
        EXPECT_EQ(folders.log, c.log) << label;
    }
}

int modeOf(const std::string& path)
{
    struct stat info;
    if (::stat(path.c_str(), &info) != 0)
        return -1;
    return static_cast<int>(info.st_mode & 07777);
}

TEST(GameFoldersTest, FoldersAreMadeWithModeSevenHundred)
{
    ScratchDirectory scratch;
    scratch.makeDirectory("home");
    ::chmod(scratch.file("home").c_str(), 0755);
    std::error_code error = platformMakeFolders(scratch.file("home/.local/share/vorlan/"));
    ASSERT_FALSE(error) << error.message();
    EXPECT_EQ(modeOf(scratch.file("home/.local")), 0700);
    EXPECT_EQ(modeOf(scratch.file("home/.local/share")), 0700);
    EXPECT_EQ(modeOf(scratch.file("home/.local/share/vorlan")), 0700);
    EXPECT_EQ(modeOf(scratch.file("home")), 0755) << "a folder already there is left as it is";
    // Made again: nothing to do, and no failure.
    error = platformMakeFolders(scratch.file("home/.local/share/vorlan/"));
    EXPECT_FALSE(error) << error.message();
}

TEST(GameFoldersTest, FolderThatCannotBeMadeSaysWhy)
{
    ScratchDirectory scratch;
    scratch.writeText("file", "in the way");
    std::error_code error = platformMakeFolders(scratch.file("file/vorlan/"));
    EXPECT_TRUE(error);
    EXPECT_EQ(error.message(), "Not a directory");
    error = platformMakeFolders(scratch.file("file/"));
    EXPECT_TRUE(error);
    EXPECT_EQ(error.message(), "Not a directory");
}
}

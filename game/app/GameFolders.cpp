/*
 * Decides where the game's data, saved games and error log live. setUpGameFolders finds the data
 * through findDataFolder: VORLAN_DATA_DIR when set, else the working folder, else share/vorlan/
 * under the executable folder's parent. When the working folder holds no data, it places the
 * player's files under the XDG data and state folders (or HOME's .local ones) and makes them. The
 * log folder is made first and errorLogPath pointed at it, so later failures, the missing data
 * among them, land in that log. Only setUpGameFolders reads the environment and the disk; the
 * other functions take those values as parameters.
 */
#include "game/app/GameFolders.h"

#include "engine/util/ZEError.h"
#include "engine/util/ZEString.h"
#include "game/state/GameState.h"
#include "platform/PlatformFiles.h"
#include "platform/PlatformPaths.h"

#include <cstdlib>

// A folder counts as the data folder when this path exists inside it.
const char* const kDataProbeFile = "resources/";

namespace
{
const char kDataDirVariable[] = "VORLAN_DATA_DIR";

std::string withSlash(std::string folder)
{
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return folder;
}

// A folder as a message names it: without its trailing slash.
std::string shown(std::string folder)
{
    // A lone "/" is kept, since the loop stops at one character.
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

// "/usr/bin/" -> "/usr/". The executable's folder comes with its links
// resolved, so dropping its last name is the same as going to "..".
std::string parentFolder(const std::string& folder)
{
    // "/usr/bin/" becomes "/usr/bin", whose last slash at index 4 gives "/usr/". A name with no
    // slash, such as "bin", gives "bin/../" instead, and "/" stays "/".
    const std::string name = shown(folder);
    const std::string::size_type slash = name.rfind('/');
    if (slash == std::string::npos)
        return withSlash(folder) + "../";
    return name.substr(0, slash + 1);
}

std::string joinPlaces(const std::vector<std::string>& places)
{
    std::string text;
    // ["a", "b", "c"] gives "a, b and c"; one place gives it alone and none gives "".
    for (std::size_t i = 0; i < places.size(); ++i)
    {
        if (i > 0)
            text += i + 1 == places.size() ? " and " : ", ";
        text += places[i];
    }
    return text;
}

bool isAbsolute(const char* path)
{
    return path != nullptr && path[0] == '/';
}

bool holdsDataOnDisk(const std::string& folder)
{
    return platformPathExists(folder + kDataProbeFile);
}

// Names and makes one of the player's folders; logs why when it cannot.
bool preparePlayerFolder(const std::string& folder, const char* variable, const char* what)
{
    if (folder.empty())
    {
        logError(std::string("Could not tell where to keep ") + what + ": neither " + variable +
                 " nor HOME names an absolute folder.");
        return false;
    }
    if (const std::error_code error = platformMakeFolders(folder))
    {
        logError("Could not make the folder " + shown(folder) + " for " + what + " (" + error.message() + ").");
        return false;
    }
    return true;
}
}

DataSearch findDataFolder(const char* dataDirVariable, const std::string& workingFolder,
                          const std::string& executableFolder,
                          const std::function<bool(const std::string&)>& holdsData)
{
    DataSearch search;
    // A non-empty variable decides alone: when its folder lacks the data, no other place is tried
    // and the message names only it.
    if (dataDirVariable != nullptr && dataDirVariable[0] != '\0')
    {
        const std::string folder = withSlash(dataDirVariable);
        search.places.push_back(shown(dataDirVariable));
        if (holdsData(folder))
            search.folder = folder;
        return search;
    }
    // The message names the working folder by its full name, while the probe uses "./".
    search.places.push_back(workingFolder);
    if (holdsData("./"))
    {
        search.folder = "./";
        return search;
    }
    // With no known executable folder the installed place is neither tried nor named.
    if (!executableFolder.empty())
    {
        const std::string installed = parentFolder(executableFolder) + "share/vorlan/";
        search.places.push_back(shown(installed));
        if (holdsData(installed))
            search.folder = installed;
    }
    return search;
}

std::string missingDataMessage(const DataSearch& search)
{
    return "The game's data was not found: looked in " + joinPlaces(search.places) + " for " + kDataProbeFile +
           ". Start Vorlan from the folder that holds resources/, or name that folder in " + kDataDirVariable + ".";
}

// A relative or unset variable is ignored; with HOME "/home/p" and no variable, the data base is
// "/home/p/.local/share/". Empty when neither is absolute.
std::string xdgBaseFolder(const char* variable, const std::string& home, const char* fallback)
{
    if (isAbsolute(variable))
        return withSlash(variable);
    if (isAbsolute(home.c_str()))
        return withSlash(home) + withSlash(fallback);
    return std::string();
}

PlayerFolders choosePlayerFolders(bool workingFolderHoldsData, const char* xdgDataHome, const char* xdgStateHome,
                                  const std::string& home)
{
    PlayerFolders folders;
    // All fields stay empty, so the state file and "error.txt" are taken relative to the working
    // folder.
    if (workingFolderHoldsData)
        return folders;
    const std::string data = xdgBaseFolder(xdgDataHome, home, ".local/share");
    const std::string state = xdgBaseFolder(xdgStateHome, home, ".local/state");
    if (!data.empty())
        folders.saves = data + "vorlan/";
    if (!state.empty())
        folders.log = state + "vorlan/";
    // named is true only when both folders could be named.
    folders.named = !data.empty() && !state.empty();
    return folders;
}

std::string GameFolders::stateFile() const
{
    return saves + kGameStateFileName;
}

std::string GameFolders::logFile() const
{
    return (log.empty() ? std::string("./") : log) + "error.txt";
}

std::optional<GameFolders> setUpGameFolders()
{
    const DataSearch search = findDataFolder(std::getenv(kDataDirVariable), platformWorkingFolder(),
                                             platformExecutableFolder(), holdsDataOnDisk);

    GameFolders folders;
    // From the source tree the player's files stay beside the data, as ever.
    const bool workingFolderHoldsData = holdsDataOnDisk("./");
    // The log's folder comes before the saves' so that a failure to make the saves' folder is
    // already logged there.
    if (!workingFolderHoldsData)
    {
        const PlayerFolders player = choosePlayerFolders(false, std::getenv("XDG_DATA_HOME"),
                                                         std::getenv("XDG_STATE_HOME"), platformHomeFolder());
        // The working folder is not the game's: until the log's own folder
        // exists, lines go to standard error alone.
        errorLogPath.clear();
        if (!preparePlayerFolder(player.log, "XDG_STATE_HOME", "the error log"))
            return std::nullopt;
        folders.log = player.log;
        errorLogPath = widenBytes(folders.logFile());
        if (!preparePlayerFolder(player.saves, "XDG_DATA_HOME", "the saved games"))
            return std::nullopt;
        folders.saves = player.saves;
    }

    // Checked after the player's folders, so the message reaches the new log.
    if (search.folder.empty())
    {
        logError(missingDataMessage(search));
        return std::nullopt;
    }
    folders.data = search.folder;
    return folders;
}

#include "game/app/GameFolders.h"

#include "engine/util/ZEError.h"
#include "engine/util/ZEString.h"
#include "game/state/GameState.h"
#include "platform/PlatformPaths.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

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
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

// "/usr/bin/" -> "/usr/". The executable's folder comes with its links
// resolved, so dropping its last name is the same as going to "..".
std::string parentFolder(const std::string& folder)
{
    const std::string name = shown(folder);
    const std::string::size_type slash = name.rfind('/');
    if (slash == std::string::npos)
        return withSlash(folder) + "../";
    return name.substr(0, slash + 1);
}

std::string joinPlaces(const std::vector<std::string>& places)
{
    std::string text;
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

// $HOME when it is an absolute path, else the account's home folder.
std::string homeFolder()
{
    const char* home = std::getenv("HOME");
    if (isAbsolute(home))
        return home;
    const passwd* account = ::getpwuid(::getuid());
    if (account != nullptr && isAbsolute(account->pw_dir))
        return account->pw_dir;
    return std::string();
}

bool holdsDataOnDisk(const std::string& folder)
{
    struct stat info;
    return ::stat((folder + kDataProbeFile).c_str(), &info) == 0;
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
    std::string reason;
    if (!makeFolders(folder, reason))
    {
        logError("Could not make the folder " + shown(folder) + " for " + what + " (" + reason + ").");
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
    if (dataDirVariable != nullptr && dataDirVariable[0] != '\0')
    {
        const std::string folder = withSlash(dataDirVariable);
        search.places.push_back(shown(dataDirVariable));
        if (holdsData(folder))
            search.folder = folder;
        return search;
    }
    search.places.push_back(workingFolder);
    if (holdsData("./"))
    {
        search.folder = "./";
        return search;
    }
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

std::string xdgBaseFolder(const char* variable, const std::string& home, const char* fallback)
{
    if (isAbsolute(variable))
        return withSlash(variable);
    if (isAbsolute(home.c_str()))
        return withSlash(home) + withSlash(fallback);
    return std::string();
}

bool choosePlayerFolders(bool workingFolderHoldsData, const char* xdgDataHome, const char* xdgStateHome,
                         const std::string& home, PlayerFolders& folders)
{
    folders = PlayerFolders();
    if (workingFolderHoldsData)
        return true;
    const std::string data = xdgBaseFolder(xdgDataHome, home, ".local/share");
    const std::string state = xdgBaseFolder(xdgStateHome, home, ".local/state");
    if (!data.empty())
        folders.saves = data + "vorlan/";
    if (!state.empty())
        folders.log = state + "vorlan/";
    return !data.empty() && !state.empty();
}

bool makeFolders(const std::string& folder, std::string& reason)
{
    std::string::size_type end = 0;
    while (end < folder.size())
    {
        end = folder.find('/', end + 1);
        if (end == std::string::npos)
            end = folder.size();
        const std::string path = folder.substr(0, end);
        if (::mkdir(path.c_str(), 0700) == 0)
            continue;
        if (errno != EEXIST)
        {
            reason = std::strerror(errno);
            return false;
        }
        struct stat info;
        if (::stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        {
            reason = std::strerror(ENOTDIR);
            return false;
        }
    }
    return true;
}

bool setUpGameFolders(std::string& dataFolder)
{
    char working[PATH_MAX] = {};
    if (::getcwd(working, sizeof working) == nullptr)
        std::strcpy(working, ".");
    const DataSearch search =
        findDataFolder(std::getenv(kDataDirVariable), working, platformExecutableFolder(), holdsDataOnDisk);

    // From the source tree the player's files stay beside the data, as ever.
    const bool workingFolderHoldsData = holdsDataOnDisk("./");
    if (!workingFolderHoldsData)
    {
        PlayerFolders folders;
        choosePlayerFolders(false, std::getenv("XDG_DATA_HOME"), std::getenv("XDG_STATE_HOME"), homeFolder(), folders);
        // The working folder is not the game's: until the log's own folder
        // exists, lines go to standard error alone.
        errorLogPath.clear();
        if (!preparePlayerFolder(folders.log, "XDG_STATE_HOME", "the error log"))
            return false;
        errorLogPath = widenBytes(folders.log + "error.txt");
        if (!preparePlayerFolder(folders.saves, "XDG_DATA_HOME", "the saved games"))
            return false;
        gameStatePath = folders.saves + kGameStateFileName;
    }

    if (search.folder.empty())
    {
        logError(missingDataMessage(search));
        return false;
    }
    platformSetDataFolder(search.folder);
    dataFolder = search.folder;
    return true;
}

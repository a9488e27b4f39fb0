#include "game/state/GameState.h"

#include "engine/util/ZECheck.h"
#include "engine/util/ZEError.h"
#include "game/state/StateFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

const char* const kGameStateFileName = "gamestate.dat";

namespace
{
// Suffix of the temporary file written beside the state file before it
// replaces it. A fixed name, so a run cut short leaves at most one behind and
// the next save reuses it.
const char* const kTemporarySuffix = ".tmp";

// A stored count whose 32 bits read as negative means no records.
int readCount(std::istream& in, bool& ok)
{
    int count = 0;
    ok = readInt(in, count);
    return count < 0 ? 0 : count;
}

bool writeAll(int fd, const std::string& bytes)
{
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0)
    {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0)
        {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

std::string directoryOf(const std::string& path)
{
    const std::string::size_type slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

// Makes the rename itself durable; a failure here loses nothing, so it is not reported.
void syncDirectory(const std::string& path)
{
    const int fd = ::open(directoryOf(path).c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

// Suffix of the copy kept of a damaged state file before it is replaced.
const char* const kDamagedSuffix = ".damaged";

// Symbolic links followed at most; more means a loop.
const int kMaxLinks = 40;

// The file that path ends at after following its symbolic links (it need not
// exist yet). False, with the reason in why, for a loop of links.
bool followLinks(const std::string& path, std::string& target, std::string& why)
{
    target = path;
    for (int hop = 0; hop < kMaxLinks; ++hop)
    {
        struct stat info;
        if (::lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return true;
        char link[4096];
        const ssize_t length = ::readlink(target.c_str(), link, sizeof link);
        if (length < 0 || static_cast<std::size_t>(length) >= sizeof link)
            return true;
        const std::string next(link, static_cast<std::size_t>(length));
        target = next[0] == '/' ? next : directoryOf(target) + "/" + next;
    }
    why = std::strerror(ELOOP);
    return false;
}

// Writes bytes to a temporary file beside path (beside the file it links to,
// for a symbolic link), flushes it to disk and renames it over that file. On
// any failure the old file stays as it was, the temporary file is removed and
// the reason (the system's words) is returned in why.
bool replaceFile(const std::string& path, const std::string& bytes, std::string& why)
{
    std::string target;
    if (!followLinks(path, target, why))
        return false;
    const std::string temporary = target + kTemporarySuffix;
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (fd < 0)
    {
        why = std::strerror(errno);
        return false;
    }

    bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
    int error = ok ? 0 : errno;
    if (::close(fd) != 0 && ok)
    {
        ok = false;
        error = errno;
    }
    if (ok && ::rename(temporary.c_str(), target.c_str()) != 0)
    {
        ok = false;
        error = errno;
    }
    if (!ok)
    {
        why = std::strerror(error);
        ::unlink(temporary.c_str());
        return false;
    }
    syncDirectory(target);
    return true;
}

// Whether bytes are exactly what save writes for the state they hold. Read as
// on a shader model 3.0 device, so a sound file's shadow settings survive.
bool writtenBackUnchanged(const std::string& bytes)
{
    GameState state;
    std::istringstream in(bytes);
    state.read(in, true);
    std::ostringstream out;
    state.write(out);
    return out.str() == bytes;
}
}

GameState::~GameState()
{
    clear();
}

void GameState::clear()
{
    for (Profile* profile : profiles)
        delete profile;
    profiles.clear();
    currentProfile = nullptr;
    for (Achievement* achievement : achievements)
        delete achievement;
    achievements.clear();
}

void GameState::removeProfile(Profile* p)
{
    std::vector<Profile*>::iterator place = std::find(profiles.begin(), profiles.end(), p);
    if (place == profiles.end())
        return;
    profiles.erase(place);
    if (currentProfile == p)
        currentProfile = nullptr;
    delete p;
}

void GameState::setCurrentProfile(Profile* p)
{
    currentProfile = p;
    if (p)
        static_cast<SoundSettings&>(*this) = static_cast<const SoundSettings&>(*p);
}

Profile* GameState::findProfile(const std::string& name) const
{
    for (Profile* profile : profiles)
        if (profile->name == name)
            return profile;
    return nullptr;
}

void GameState::recordAchievement(int opponentGoals)
{
    Profile* p = currentProfile;
    const int level = currentLevel;
    if (!ZE_CHECK(p && level >= 0, "recordAchievement: only a won match against an opponent is recorded; "
                                   "choose a profile and a level before the match"))
        return;

    if (p->bestLevel < level || (p->bestLevel == level && p->bestResult > opponentGoals))
    {
        p->bestLevel = level;
        p->bestResult = opponentGoals;
    }

    // Highest level first, then fewest goals conceded; among equals the newest
    // stands first.
    std::vector<Achievement*>::iterator place = achievements.begin();
    for (; place != achievements.end(); ++place)
    {
        const Achievement& e = **place;
        if (level != e.level ? level > e.level : opponentGoals <= e.result)
            break;
    }
    achievements.insert(place, new Achievement(p->name, level, opponentGoals));

    // Only the eleventh entry goes; a longer list loaded from a file keeps the rest.
    if (achievements.size() > static_cast<std::size_t>(kBestAchievements))
    {
        delete achievements[kBestAchievements];
        achievements.erase(achievements.begin() + kBestAchievements);
    }
}

void GameState::write(std::ostream& out) const
{
    writeBool(out, sound);
    writeInt(out, soundVolume);
    writeBool(out, music);
    writeInt(out, musicVolume);
    writeInt(out, static_cast<int>(profiles.size()));
    for (const Profile* profile : profiles)
        profile->write(out);
    writeInt(out, static_cast<int>(achievements.size()));
    for (const Achievement* achievement : achievements)
    {
        writeString(out, achievement->profileName);
        writeInt(out, achievement->level);
        writeInt(out, achievement->result);
    }
}

bool GameState::save(const std::string& path)
{
    std::string why;
    if (!damagedBytes.empty() && damagedFile == path)
    {
        // What could not be read goes nowhere: the player or a later version
        // may still get it back from the copy.
        const std::string copy = path + kDamagedSuffix;
        if (!replaceFile(copy, damagedBytes, why))
        {
            logError("Could not keep the damaged " + path + " as " + copy + " (" + why + "); " + path +
                     " is left as it was.");
            return false;
        }
        logError(path + " could not be read whole; its original bytes are kept in " + copy + ".");
        damagedFile.clear();
        damagedBytes.clear();
    }

    std::ostringstream bytes;
    write(bytes);
    if (!replaceFile(path, bytes.str(), why))
    {
        logError("Could not save the game state to " + path + " (" + why + ").");
        return false;
    }
    return true;
}

bool GameState::load(bool shaderModel3, const std::string& path)
{
    clear();
    damagedFile.clear();
    damagedBytes.clear();
    // A directory or another kind of file in the way is no state file.
    struct stat info;
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    std::ostringstream contents;
    contents << file.rdbuf();
    const std::string bytes = contents.str();

    std::istringstream in(bytes);
    const bool whole = read(in, shaderModel3);
    // An empty file holds nothing to keep.
    if (!bytes.empty() && !writtenBackUnchanged(bytes))
    {
        damagedFile = path;
        damagedBytes = bytes;
    }
    return whole;
}

bool GameState::read(std::istream& in, bool shaderModel3)
{
    clear();

    // Header fields read whole keep the values read; the rest keep the defaults.
    if (!readBool(in, sound))
        return false;
    if (!readInt(in, soundVolume))
        return false;
    soundVolume = clampToRange(soundVolume, 0, Profile::kMaxVolume);
    if (!readBool(in, music))
        return false;
    if (!readInt(in, musicVolume))
        return false;
    musicVolume = clampToRange(musicVolume, 0, Profile::kMaxVolume);

    // Records are read until the stored count or the end of the file, whichever
    // comes first; the count is never trusted to size anything.
    bool ok = false;
    const int profileCount = readCount(in, ok);
    if (!ok)
        return false;
    for (int i = 0; i < profileCount; ++i)
    {
        Profile* profile = new Profile(std::string());
        if (!profile->read(in, shaderModel3))
        {
            delete profile;
            return false;
        }
        profiles.push_back(profile);
    }

    const int achievementCount = readCount(in, ok);
    if (!ok)
        return false;
    for (int i = 0; i < achievementCount; ++i)
    {
        Achievement* achievement = new Achievement();
        if (!achievement->read(in))
        {
            delete achievement;
            return false;
        }
        // The level picks an opponent's name and picture; a record beyond the
        // roster has no meaning and is dropped.
        if (achievement->level < 0 || achievement->level > Profile::kMaxLevel)
        {
            delete achievement;
            continue;
        }
        achievements.push_back(achievement);
    }
    return true;
}

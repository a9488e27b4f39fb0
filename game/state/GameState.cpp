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

// Writes bytes to a temporary file beside path, flushes it to disk and renames
// it over path. On any failure the old file stays as it was, the temporary file
// is removed and the reason is returned in why.
bool replaceFile(const std::string& path, const std::string& bytes, std::string& why)
{
    const std::string temporary = path + kTemporarySuffix;
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (fd < 0)
    {
        why = temporary + ": " + std::strerror(errno);
        return false;
    }

    bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
    int error = ok ? 0 : errno;
    if (::close(fd) != 0 && ok)
    {
        ok = false;
        error = errno;
    }
    if (ok && ::rename(temporary.c_str(), path.c_str()) != 0)
    {
        ok = false;
        error = errno;
    }
    if (!ok)
    {
        why = temporary + ": " + std::strerror(error);
        ::unlink(temporary.c_str());
        return false;
    }
    syncDirectory(path);
    return true;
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

bool GameState::save(const std::string& path) const
{
    std::ostringstream bytes;
    write(bytes);
    std::string why;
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
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    return read(in, shaderModel3);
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

#include "game/state/GameState.h"

#include "engine/util/ZECheck.h"
#include "engine/util/ZEError.h"
#include "game/state/StateFile.h"
#include "platform/PlatformFiles.h"

#include <algorithm>
#include <sstream>

const char* const kGameStateFileName = "gamestate.dat";
const char* const kLastProfileFileName = "lastprofile";

namespace
{
// A stored count whose 32 bits read as negative means no records.
int readCount(std::istream& in, bool& ok)
{
    int count = 0;
    ok = readInt(in, count);
    return count < 0 ? 0 : count;
}

// Suffix of the copies kept of a damaged state file before it is replaced:
// the first is path + this, the later ones take ".1", ".2" and on after it.
const char* const kDamagedSuffix = ".damaged";

// The longest file of the profile played last that is read, bytes: far
// beyond any name the menus make (the field holds about twenty characters).
const size_t kLastProfileFileLimit = 256;
// The most of "gamestate.dat" a load reads: far beyond any file the game
// writes (eleven profiles and ten achievements take well under 4 kB), so a
// longer one is damage and only its beginning costs memory and time.
const size_t kStateFileLimit = 1 << 20;

// The name that the file of the profile played last holds: its bytes up to a
// single line feed that ends the file. Anything else is no name.
std::string readLastProfile(const std::string& path)
{
    std::string bytes;
    std::error_code error;
    if (platformReadWholeFile(path, bytes, error, kLastProfileFileLimit) != FileRead::read)
        return std::string();
    if (bytes.size() < 2 || bytes.find('\n') != bytes.size() - 1)
        return std::string();
    return bytes.substr(0, bytes.size() - 1);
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
    if (p != currentProfile)
        currentLevel = -1;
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

    // Only the eleventh entry goes (a loaded list holds ten at most).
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
    // Whatever that file holds is still the player's; only they can get it back.
    if (unreadable)
        return false;
    // A file the player made read-only stays as it is; nor is a damaged one
    // copied for a replace that will not come.
    if (const std::error_code error = platformFileRefusesWrites(path))
        return saveFailed(path, error);
    if (damagedFile == path)
    {
        // What could not be read goes nowhere: the player or a later version
        // may still get it back from the copy. Each damaged file gets a copy
        // of its own; an earlier one is never overwritten. A file longer than
        // a load reads is copied from the disk, a piece at a time.
        const KeptCopy copy = damagedBytes.empty() ? platformKeepCopyOfFile(path, kDamagedSuffix)
                                                   : platformKeepCopy(path, kDamagedSuffix, damagedBytes);
        if (copy.error)
        {
            const std::string stem = path + kDamagedSuffix;
            const std::string why = copy.error == std::errc::file_exists
                                        ? "every name from " + stem + " to " + stem + "." +
                                              std::to_string(kMaxCopyNames - 1) + " is taken"
                                        : copy.error.message();
            logError("Could not keep the damaged " + path + " as " + stem + " (" + why + "); " + path +
                     " is left as it was.");
            saveFailure = why;
            return false;
        }
        logError(path + " could not be read whole; its original bytes are kept in " + copy.name + ".");
        damagedFile.clear();
        damagedBytes.clear();
    }

    std::ostringstream bytes;
    write(bytes);
    if (const std::error_code error = platformReplaceFile(path, bytes.str()))
        return saveFailed(path, error);
    saveFailure.clear();
    return true;
}

bool GameState::saveFailed(const std::string& path, const std::error_code& error)
{
    logError("Could not save the game state to " + path + " (" + error.message() + ").");
    saveFailure = error.message();
    return false;
}

std::string GameState::lastProfilePath(const std::string& path)
{
    size_t slash = path.rfind('/');
    std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    return folder + kLastProfileFileName;
}

bool GameState::rememberLastProfile(const std::string& name, const std::string& path)
{
    lastProfileName = name;
    return writeLastProfile(name + "\n", path);
}

bool GameState::forgetLastProfile(const std::string& path)
{
    lastProfileName.clear();
    return writeLastProfile(std::string(), path);
}

bool GameState::writeLastProfile(const std::string& bytes, const std::string& path)
{
    // The run that could not read the saves writes nothing beside them either.
    if (unreadable)
        return false;
    std::string file = lastProfilePath(path);
    if (const std::error_code error = platformReplaceFile(file, bytes))
    {
        logError("Could not remember the profile played last in " + file + " (" + error.message() + ").");
        return false;
    }
    return true;
}

void GameState::removeCrashLeftovers(const std::string& path)
{
    platformRemoveTemporaryFiles(path);
    platformRemoveTemporaryFiles(lastProfilePath(path));
}

bool GameState::load(bool shaderModel3, const std::string& path)
{
    clear();
    lastProfileName = readLastProfile(lastProfilePath(path));
    damagedFile.clear();
    damagedBytes.clear();
    unreadable = false;
    std::string bytes;
    std::error_code error;
    const FileRead result = platformReadWholeFile(path, bytes, error, kStateFileLimit);
    switch (result)
    {
    case FileRead::missing:
        return false;
    case FileRead::unreadable:
        // Taken as empty, the first save would replace every profile in it.
        unreadable = true;
        logError(path + " could not be read (" + error.message() +
                 "); it is left as it is, and nothing is saved in this run.");
        return false;
    case FileRead::read:
    case FileRead::cut:
        break;
    }

    std::istringstream in(bytes);
    const bool whole = read(in, shaderModel3) && result == FileRead::read;
    if (result == FileRead::cut)
    {
        // Damage by its length alone; its bytes are copied from the file.
        damagedFile = path;
    }
    else if (!bytes.empty() && !writtenBackUnchanged(bytes))
    {
        // An empty file holds nothing to keep.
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
    // comes first; the count is never trusted to size anything. A count above
    // what the game keeps is damage: the records it keeps are read, and
    // reading stops there as at a cut.
    bool ok = false;
    const int profileCount = readCount(in, ok);
    if (!ok)
        return false;
    for (int i = 0; i < std::min(profileCount, kMostProfiles); ++i)
    {
        Profile* profile = new Profile(std::string());
        if (!profile->read(in, shaderModel3))
        {
            delete profile;
            return false;
        }
        profiles.push_back(profile);
    }
    if (profileCount > kMostProfiles)
        return false;

    const int achievementCount = readCount(in, ok);
    if (!ok)
        return false;
    for (int i = 0; i < std::min(achievementCount, kBestAchievements); ++i)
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
    return achievementCount <= kBestAchievements;
}

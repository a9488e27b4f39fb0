// GameState: all the player data: the sound settings in force, the profiles,
// the ten best achievements (all saved in "gamestate.dat"), and for this run the
// current profile and the level of the coming match. Embedded in the
// application object and valid for its whole life; owns its profiles and
// achievements.
#pragma once

#include "game/state/Achievement.h"
#include "game/state/Profile.h"
#include "game/state/SoundSettings.h"

#include <istream>
#include <ostream>
#include <string>
#include <system_error>
#include <vector>

// The file name.
extern const char* const kGameStateFileName;
// The small file beside it that names the profile played last: the name's
// bytes and one line feed. "gamestate.dat" itself keeps its layout.
extern const char* const kLastProfileFileName;

// The sound settings in force come first (SoundSettings); they start at a new
// profile's defaults (on, volume 15) until the file replaces them.
class GameState : public SoundSettings
{
public:
    static constexpr int kBestAchievements = 10;  // length of the best achievements list
    // The most profiles the menus make: one per row of the main menu's list.
    static constexpr int kMostProfiles = 11;

    std::vector<Profile*> profiles;          // owned; creation order, which is file order
    std::vector<Achievement*> achievements;  // owned; best first
    int currentLevel = -1;                   // opponent of the coming match, -1 free practice; not saved
    Profile* currentProfile = nullptr;       // points into profiles, not owned; not saved
    std::string lastProfileName;             // the profile played last, from its own file; empty = none
    std::string filePath = kGameStateFileName; // where save() and load() go: the working folder unless the application says otherwise

    GameState() = default;
    ~GameState();
    GameState(const GameState&) = delete;
    GameState& operator=(const GameState&) = delete;

    // Deletes every profile and achievement. The current profile goes with
    // them (it becomes null); the current level stays.
    void clear();

    // Takes p out of the profile list (the others keep their order) and
    // deletes it; when it was the current profile, there is none afterwards.
    // Its achievements stay. A p not in the list is left alone.
    void removeProfile(Profile* p);

    // Makes p current; a non-null p's sound settings become the ones in force.
    // Another profile than the current one has no coming match yet (the
    // level becomes -1).
    void setCurrentProfile(Profile* p);

    // Names the profile played last, for this run and in its own file beside
    // path (kLastProfileFileName in the same folder), replaced in one step as
    // save replaces its file. A failure leaves the old file, logs one line
    // and returns false; the name still holds for this run. After a load that
    // found the state file unreadable nothing is written: returns false at
    // once.
    bool rememberLastProfile(const std::string& name, const std::string& path);
    bool rememberLastProfile(const std::string& name) { return rememberLastProfile(name, filePath); }

    // Names no profile played last any more, for this run and in that file
    // (it is left empty), as rememberLastProfile writes it: for a profile
    // that has been deleted.
    bool forgetLastProfile(const std::string& path);
    bool forgetLastProfile() { return forgetLastProfile(filePath); }

    // Removes the temporary files that saves of the state file at path and
    // of the file of the profile played last beside it left when the game
    // was killed, whatever their age. Only while no other copy of the game
    // can be saving there: with the save folder's lock held.
    static void removeCrashLeftovers(const std::string& path);

    // The file of the profile played last that belongs beside the game-state
    // file at path.
    static std::string lastProfilePath(const std::string& path);

    // The first profile whose name is exactly name (same bytes, case matters), or null.
    Profile* findProfile(const std::string& name) const;

    // Records a won match of the current profile against the current level with
    // opponentGoals conceded: updates the profile's best result and ranks a new
    // achievement into the list. Does not write the file. A profile and a
    // level must be current (checked; a release build records nothing).
    void recordAchievement(int opponentGoals);

    // Writes the file. The bytes go to a temporary file beside it which then
    // replaces it, so a crash or a full disk never loses the old file; the
    // file keeps its permissions; a symbolic link is saved through (its
    // target is replaced, the link stays). A failure leaves the old file,
    // writes one line naming path and the reason to the error log and
    // returns false. The first save over a file that load found damaged
    // first keeps that file's bytes beside it as path + ".damaged", or
    // ".damaged.1", ".2" and on when that name is taken (one log line names
    // both); when that copy cannot be made the file is not replaced either.
    // After a load that found the file unreadable nothing is written: returns
    // false at once (load has logged why). A file that may not be written
    // (platformFileRefusesWrites: read-only to its owner, or to this user) is
    // not replaced, nor copied when damaged: a failed save like any other.
    bool save(const std::string& path);
    bool save() { return save(filePath); }

    // Why the last save that was tried failed, in the system's words; empty
    // when it succeeded (or none was tried yet, or save refused to write over
    // an unreadable file, which the main menu tells of already). The screen
    // the player is on shows it.
    const std::string& lastSaveFailure() const { return saveFailure; }

    // The file's bytes.
    void write(std::ostream& out) const;

    // Reads the file (clearing the lists first). A missing file leaves the
    // lists empty: a fresh start. A file that is there but cannot be read
    // (no permission, an I/O error, a directory or anything but a file in the
    // way) leaves them empty too, but logs why and is never written over in
    // this run: save refuses until a later load reads a file. A file that
    // ends early keeps every record read whole before the cut. More than
    // kMostProfiles profiles or kBestAchievements achievements, or a name
    // longer than Profile::kMaxNameBytes, is damage like a cut: what lies
    // before it is kept, the rest is not read, so a file of any size costs
    // no more than a sound one; only the file's first megabyte is ever read.
    // Returns true when the whole file was read. A file that is not exactly what save
    // writes (cut short, longer, or holding values that had to be dropped or
    // corrected) is remembered as damaged, with its bytes, for the next save.
    // The name of the profile played last is read from its own file beside
    // path; a file that is missing or not one name and a line feed gives none.
    bool load(bool shaderModel3, const std::string& path);
    bool load(bool shaderModel3) { return load(shaderModel3, filePath); }

    // Whether the last load found the file there but could not read it, so
    // that nothing is saved (the main menu tells the player).
    bool fileUnreadable() const { return unreadable; }

    // As load, from a stream.
    bool read(std::istream& in, bool shaderModel3);

private:
    // Logs a save of path that failed for error and keeps why; false.
    bool saveFailed(const std::string& path, const std::error_code& error);
    // Replaces the file of the profile played last beside path with bytes.
    bool writeLastProfile(const std::string& bytes, const std::string& path);

    // The file the last load found damaged and its bytes as they were; empty
    // when it was sound or once save has kept the copy. The bytes are empty
    // too for a file longer than a load reads: save copies it from the disk.
    std::string damagedFile;
    std::string damagedBytes;
    // Set by a load that could not read the file; save then writes nothing.
    bool unreadable = false;
    // Why the last save failed; empty after one that succeeded.
    std::string saveFailure;
};

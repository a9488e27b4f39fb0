// GameFolders: where the game finds its data tree and where it keeps the
// player's files. Worked out once by WinMain, first thing after the command
// line, so that every line logged afterwards lands in the right error log and
// none in a working folder that is not the game's own.
//
// The data: $VORLAN_DATA_DIR when set (the only place then: a folder named on
// purpose is not second-guessed); else the working folder when it holds the
// data (the source tree, scripts/play); else the data installed beside the
// executable, <executable's folder>/../share/vorlan/, so a moved prefix
// still works. Each place is a folder holding resources/.
//
// The player's files: in the working folder when it holds the data, as the
// game has always kept them; otherwise "gamestate.dat" (and its copies) in
// $XDG_DATA_HOME/vorlan/ and "error.txt" in $XDG_STATE_HOME/vorlan/ (by
// default ~/.local/share/vorlan/ and ~/.local/state/vorlan/), the folders made
// with mode 0700 when missing.
//
// The pure functions below take what they need as arguments, for the tests;
// setUpGameFolders reads the environment and asks the platform layer about
// the disk.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

// What a folder holding the data holds: the data tree's folder. A tree that
// is there but lacks a file is not looked past: the file that does not load
// is named by its own line, in the log of the folder the game was started in.
extern const char* const kDataProbeFile;

struct DataSearch
{
    std::string folder;               // the folder holding resources/, ending in '/' ("./" for the working folder); empty when no place held the data
    std::vector<std::string> places;  // every folder looked in, in order, as the message names them
};

// Looks for the data in the order above. dataDirVariable is VORLAN_DATA_DIR's
// value (null or empty: not set); workingFolder is the working folder's
// absolute name, for places only; executableFolder ends in '/' or is empty
// when unknown; holdsData(folder) tells whether folder + kDataProbeFile exists.
DataSearch findDataFolder(const char* dataDirVariable, const std::string& workingFolder,
                          const std::string& executableFolder,
                          const std::function<bool(const std::string&)>& holdsData);

// The one line for a search that found nothing, naming every place.
std::string missingDataMessage(const DataSearch& search);

// A base folder after the XDG rule: variable when it is an absolute path,
// else home + "/" + fallback when home is absolute, else empty (no folder).
// A relative or empty variable is invalid and ignored. Ends in '/'.
std::string xdgBaseFolder(const char* variable, const std::string& home, const char* fallback);

struct PlayerFolders
{
    std::string saves;  // folder of "gamestate.dat" and its copies, ending in '/'; empty: the working folder
    std::string log;    // folder of "error.txt", likewise
    bool named = true;  // false when a folder outside the working folder could not be named (left empty)
};

// The folders of the player's files: both empty when the working folder
// holds the data, else the XDG ones from the variables' values (null: not
// set) and the home folder.
PlayerFolders choosePlayerFolders(bool workingFolderHoldsData, const char* xdgDataHome, const char* xdgStateHome,
                                  const std::string& home);

// Where this run's files are, chosen once at start-up and handed down: to
// the application object (the data tree and the game state) and to the
// platform layer (the window icons).
struct GameFolders
{
    std::string data = "./";  // the folder holding resources/, ending in '/'
    std::string saves;        // folder of "gamestate.dat", ending in '/'; empty: the working folder
    std::string log;          // folder of "error.txt", likewise

    // The game state's file, as the log lines name it ("gamestate.dat" in the working folder).
    std::string stateFile() const;
    // The error log's file.
    std::string logFile() const;
};

// The whole start-up step: finds the data, makes the player's folders and
// points the error log (errorLogPath) at its folder, so that every later
// line lands there. On failure the line saying why is logged (on standard
// error alone while the log's own folder is not made) and nothing returned.
std::optional<GameFolders> setUpGameFolders();

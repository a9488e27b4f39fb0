// ZEError: the game's error log. Every failure the game reports is appended as
// one line "error: <message>" to the file named by errorLogPath and written to
// standard error as well. The log is opened and
// closed per message, so nothing is lost to a crash; it is never truncated.
// Free functions, usable at any time.
#pragma once

#include <string>

// Where logError writes: "./error.txt" (beside "gamestate.dat" in the working
// folder) until start-up points it at the player's own folder; empty while
// that folder is not made yet, when only standard error gets the lines.
extern std::wstring errorLogPath;

// Writes "error: " + message + a line feed to standard error and appends it
// to the error log. When the file cannot be opened only standard error gets it.
void logError(const std::string& message);

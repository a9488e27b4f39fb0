// ZEError: the game's error log. Every failure the game reports is appended as
// one line "error: <message>" to the file named by errorLogPath, in the working
// directory, and written to standard error as well. The log is opened and
// closed per message, so nothing is lost to a crash; it is never truncated.
// Free functions, usable at any time.
#pragma once

#include <string>

// Where logError writes; relative, so the log lies beside "gamestate.dat".
extern std::wstring errorLogPath;

// Writes "error: " + message + a line feed to standard error and appends it
// to the error log. When the file cannot be opened only standard error gets it.
void logError(const std::string& message);

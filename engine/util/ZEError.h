// ZEError: the game's error log. Every failure the game reports is appended as
// one line "error: <message>" to the file named by errorLogPath, in the working
// directory. The log is opened and closed per message, so nothing is lost to a
// crash; it is never truncated. Free functions, usable at any time.
#pragma once

#include <string>

// Where logError writes; relative, so the log lies beside "gamestate.dat".
extern std::wstring errorLogPath;

// Appends "error: " + message + a line feed to the error log. When the file
// cannot be opened the message is lost silently.
void logError(const std::string& message);

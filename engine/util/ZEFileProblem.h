// ZEFileProblem: why a file of the data tree cannot be read, for the lines
// the loaders log when a load fails. A free function, usable at any time.
#pragma once

#include <string>

// Why the file at path cannot be opened for reading, in the system's words
// ("No such file or directory", "Permission denied", "Is a directory"), or ""
// when it can.
std::string whyUnreadable(const std::string& path);

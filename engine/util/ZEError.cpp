#include "engine/util/ZEError.h"

#include "engine/util/ZEString.h"

#include <cstdio>

std::wstring errorLogPath = L"./error.txt";

void logError(const std::string& message)
{
    const std::string line = "error: " + message + "\n";
    // The player who started the game from a terminal sees the line at once;
    // one write, so a line never mixes with another program's output.
    std::fwrite(line.data(), 1, line.size(), stderr);
    // The path is wide for the sake of the file API the engine was written
    // against; our resource and log paths are plain ASCII.
    std::FILE* file = std::fopen(narrow(errorLogPath).c_str(), "a");
    if (!file)
        return;
    std::fwrite(line.data(), 1, line.size(), file);
    std::fflush(file);
    std::fclose(file);
}

#include "engine/util/ZEError.h"

#include "engine/util/ZEString.h"

#include <cstdio>

std::wstring errorLogPath = L"./error.txt";

void logError(const std::string& message)
{
    // The path is wide for the sake of the file API the engine was written
    // against; our resource and log paths are plain ASCII.
    std::FILE* file = std::fopen(narrow(errorLogPath).c_str(), "a");
    if (!file)
        return;
    std::fputs("error: ", file);
    std::fwrite(message.data(), 1, message.size(), file);
    std::fputc('\n', file);
    std::fflush(file);
    std::fclose(file);
}

#include "engine/util/ZEFileProblem.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

std::string whyUnreadable(const std::string& path)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return std::strerror(errno);
    // A folder opens like a file but reads as nothing.
    errno = 0;
    int first = std::fgetc(file);
    bool folder = first == EOF && std::ferror(file) != 0 && errno == EISDIR;
    std::fclose(file);
    return folder ? std::strerror(EISDIR) : std::string();
}

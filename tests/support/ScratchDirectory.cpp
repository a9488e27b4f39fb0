/*
 * Each object makes a unique directory with mkdtemp and points the error log path into it,
 * restoring the previous path when it is destroyed. Path helpers build names under that root, and
 * readFile and widen are free helpers that the header also exports.
 */
#include "ScratchDirectory.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/util/ZEError.h"

ScratchDirectory::ScratchDirectory()
{
    // mkdtemp replaces the XXXXXX in place, so the pattern must be a writable array. If it fails,
    // root falls back to /tmp itself, and the destructor then skips removal.
    char pattern[] = "/tmp/vorlan_test_XXXXXX";
    const char* made = mkdtemp(pattern);
    root = made != nullptr ? made : "/tmp";
    savedLogPath = errorLogPath;
    // widen copies each byte to one wide character, which gives the same path only for ASCII text.
    errorLogPath = widen(logPath());
}

ScratchDirectory::~ScratchDirectory()
{
    errorLogPath = savedLogPath;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    if (root != "/tmp")
        std::filesystem::remove_all(root, ignored);
}

std::string ScratchDirectory::file(const std::string& name) const
{
    return root + "/" + name;
}

void ScratchDirectory::makeDirectory(const std::string& relative) const
{
    std::error_code ignored;
    std::filesystem::create_directories(file(relative), ignored);
}

void ScratchDirectory::writeText(const std::string& name, const std::string& text) const
{
    std::ofstream out(file(name), std::ios::binary);
    out << text;
}

std::vector<std::string> ScratchDirectory::names(const std::string& relative) const
{
    std::vector<std::string> found;
    std::error_code ignored;
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(file(relative), ignored))
        found.push_back(entry.path().filename().string());
    // directory_iterator gives no fixed order, so sorting makes the list comparable; a missing
    // directory yields an empty list because the error is ignored.
    std::sort(found.begin(), found.end());
    return found;
}

std::string ScratchDirectory::errorLog() const
{
    return readFile(logPath());
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    // A missing file leaves the stream unopened, and the result is an empty string.
    s << in.rdbuf();
    return s.str();
}

std::wstring widen(const std::string& text)
{
    return std::wstring(text.begin(), text.end());
}

#include "ScratchDirectory.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/util/ZEError.h"

ScratchDirectory::ScratchDirectory()
{
    char pattern[] = "/tmp/vorlan_test_XXXXXX";
    const char* made = mkdtemp(pattern);
    root = made != nullptr ? made : "/tmp";
    savedLogPath = errorLogPath;
    errorLogPath = widen(logPath());
}

ScratchDirectory::~ScratchDirectory()
{
    errorLogPath = savedLogPath;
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

std::string ScratchDirectory::errorLog() const
{
    return readFile(logPath());
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::wstring widen(const std::string& text)
{
    return std::wstring(text.begin(), text.end());
}

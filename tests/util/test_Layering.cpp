// The layering of the game's own code, read from its sources: platform ->
// engine -> table -> game, each folder including only its own layer and those
// below; and SDL, GL, EGL, OpenAL, libpng, zlib and libvorbis headers only in
// the platform layer and the sound system; nor any system header (a C or
// POSIX one, <unistd.h>, <sys/stat.h>: every angled name ending in ".h")
// outside the platform layer: the C++ library's own headers are the only
// ones above it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{

namespace fs = std::filesystem;

fs::path sourceDir()
{
    const char* dir = std::getenv("VORLAN_SOURCE_DIR");
    return dir ? dir : ".";
}

// The layers from the bottom up; a file may include its own layer and those before it.
const std::vector<std::string> layers = {"platform", "engine", "table", "game"};

// Files outside platform/ that call a system library themselves.
const std::vector<std::string> libraryUsers = {"engine/audio/ZESoundSystem.cpp"};

struct Include
{
    std::string file; // relative to the source tree
    int line;
    std::string target;
    bool angled; // <...> rather than "..."
};

// The target of an #include line, and whether it is angled; false for other lines.
bool parseInclude(const std::string& text, std::string& target, bool& angled)
{
    size_t at = text.find_first_not_of(" \t");
    if (at == std::string::npos || text[at] != '#')
        return false;
    at = text.find_first_not_of(" \t", at + 1);
    if (at == std::string::npos || text.compare(at, 7, "include") != 0)
        return false;
    at = text.find_first_not_of(" \t", at + 7);
    if (at == std::string::npos || (text[at] != '<' && text[at] != '"'))
        return false;
    angled = text[at] == '<';
    size_t end = text.find(angled ? '>' : '"', at + 1);
    if (end == std::string::npos)
        return false;
    target = text.substr(at + 1, end - at - 1);
    return true;
}

std::vector<Include> includesOf(const std::string& layer)
{
    std::vector<Include> found;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(sourceDir() / layer))
    {
        std::string ext = entry.path().extension().string();
        if (ext != ".cpp" && ext != ".h")
            continue;
        std::ifstream in(entry.path());
        std::string text;
        int number = 0;
        while (std::getline(in, text))
        {
            ++number;
            std::string target;
            bool angled = false;
            if (parseInclude(text, target, angled))
                found.push_back({fs::relative(entry.path(), sourceDir()).generic_string(), number, target, angled});
        }
    }
    return found;
}

int layerIndex(const std::string& name)
{
    for (size_t i = 0; i < layers.size(); ++i)
        if (layers[i] == name)
            return static_cast<int>(i);
    return -1;
}

bool isSystemLibraryHeader(const std::string& target)
{
    for (const char* prefix : {"SDL", "GL/", "EGL/", "AL/", "vorbis/", "png.h", "zlib.h", "X11/"})
        if (target.compare(0, std::string(prefix).size(), prefix) == 0)
            return true;
    return false;
}

// A C or POSIX header: the C++ library names none of its own with ".h".
bool isSystemHeader(const std::string& target)
{
    return target.size() > 2 && target.compare(target.size() - 2, 2, ".h") == 0;
}

TEST(Layering, NoLayerIncludesOneAboveIt)
{
    for (size_t own = 0; own < layers.size(); ++own)
    {
        std::vector<Include> includes = includesOf(layers[own]);
        ASSERT_FALSE(includes.empty()) << "no sources read under " << (sourceDir() / layers[own]);
        for (const Include& inc : includes)
        {
            if (inc.angled)
                continue;
            std::string top = inc.target.substr(0, inc.target.find('/'));
            int index = layerIndex(top);
            bool outsideTheLayers = inc.target.find('/') != std::string::npos && index < 0;
            EXPECT_FALSE(index > static_cast<int>(own) || outsideTheLayers)
                << inc.file << ":" << inc.line << " includes " << inc.target << ": " << layers[own]
                << " may include only its own layer and the ones below it";
        }
    }
}

// Fails for every angled include outside platform/ that forbidden names,
// except in the files that call a system library themselves.
void expectOnlyInPlatform(bool (*forbidden)(const std::string&), const char* advice)
{
    for (const std::string& layer : layers)
    {
        if (layer == "platform")
            continue;
        for (const Include& inc : includesOf(layer))
        {
            bool allowed = false;
            for (const std::string& user : libraryUsers)
                allowed = allowed || inc.file == user;
            EXPECT_FALSE(inc.angled && forbidden(inc.target) && !allowed)
                << inc.file << ":" << inc.line << " includes <" << inc.target << ">: " << advice;
        }
    }
}

TEST(Layering, OnlyThePlatformLayerAndTheSoundSystemIncludeSystemLibraries)
{
    expectOnlyInPlatform(isSystemLibraryHeader, "reach the library through the platform layer instead");
}

TEST(Layering, OnlyThePlatformLayerIncludesSystemHeaders)
{
    expectOnlyInPlatform(isSystemHeader, "operating-system work belongs behind a platform function");
}

// The game's widgets draw with the skin and sound with the GUI sounds they are
// made with, and report to the engine's screen: they know nothing of the
// screens, the application, the match or the saved state above them.
TEST(Layering, GameWidgetsIncludeOnlyWidgetsAndTheLayersBelow)
{
    for (const Include& inc : includesOf("game/widgets"))
    {
        bool gameFolder = inc.target.compare(0, 5, "game/") == 0;
        EXPECT_FALSE(!inc.angled && gameFolder && inc.target.compare(0, 13, "game/widgets/") != 0)
            << inc.file << ":" << inc.line << " includes " << inc.target
            << ": a widget is given what it needs when it is made";
    }
}

}

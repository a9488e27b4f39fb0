// The layering of the game's own code, read from its sources: platform ->
// engine -> table -> game, each folder including only its own layer and those
// below; and SDL, GL, EGL, OpenAL, libpng, zlib and libvorbis headers only in
// the platform layer and the sound system.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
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

std::vector<Include> includesOf(const std::string& layer)
{
    static const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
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
            std::smatch m;
            if (std::regex_search(text, m, include))
                found.push_back({fs::relative(entry.path(), sourceDir()).generic_string(), number, m[2].str(),
                                 m[1].str() == "<"});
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
    static const std::regex library(R"(^(SDL|GL/|EGL/|AL/|vorbis/|png\.h|zlib\.h|X11/))");
    return std::regex_search(target, library);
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

TEST(Layering, OnlyThePlatformLayerAndTheSoundSystemIncludeSystemLibraries)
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
            EXPECT_FALSE(inc.angled && isSystemLibraryHeader(inc.target) && !allowed)
                << inc.file << ":" << inc.line << " includes <" << inc.target
                << ">: reach the library through the platform layer instead";
        }
    }
}

}

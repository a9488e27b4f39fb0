// ScratchDirectory: a fresh directory under /tmp for one test's generated
// files, removed with everything in it when the object goes. Also points the
// game's error log into it for the test's lifetime, so tests can read exactly
// what was logged.
#pragma once

#include <string>
#include <vector>

class ScratchDirectory
{
public:
    ScratchDirectory();
    ~ScratchDirectory();
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    const std::string& path() const { return root; }
    // root + "/" + name
    std::string file(const std::string& name) const;
    // Creates root/relative (and its parents).
    void makeDirectory(const std::string& relative) const;
    void writeText(const std::string& name, const std::string& text) const;
    // The names in root/relative (not those in its subdirectories), sorted.
    std::vector<std::string> names(const std::string& relative = ".") const;

    // Everything logged through logError since this object was made.
    std::string errorLog() const;
    std::string logPath() const { return file("error.txt"); }

private:
    std::string root;
    std::wstring savedLogPath;
};

std::string readFile(const std::string& path);
std::wstring widen(const std::string& text);

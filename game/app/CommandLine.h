// CommandLine: what the player asked for when starting the game. Read once by
// runWinMain from the process's arguments before anything else starts (no
// window, no display, no file), then handed to the application object, which
// keeps a copy for its whole life.
#pragma once

#include <string>
#include <vector>

struct CommandLine
{
    bool windowed = false;  // --windowed; --fullscreen (the default) clears it
    bool frameLimit = true; // frames at the display's pace; --no-frame-limit clears it
};

// What runWinMain does with the arguments once they are read.
enum class CommandLineAction
{
    Run,          // start the game with the options read
    ShowHelp,     // print the usage on standard output, end with 0
    ShowVersion,  // print "vorlan <version>" on standard output, end with 0
    Refuse,       // print the complaint and the usage on standard error, end with 2
};

// Exit status for a command line the game refuses (the shell's usage error).
constexpr int kCommandLineRefused = 2;

// Reads the arguments after the program's name. One unknown option or stray
// argument refuses the whole line, wherever it stands, and complaint names
// it; otherwise --help wins over --version, and of --windowed and
// --fullscreen the last one given counts. commandLine is filled only for Run.
CommandLineAction parseCommandLine(const std::vector<std::string>& arguments, CommandLine& commandLine,
                                   std::string& complaint);

// The usage text, ending in a line feed.
const char* commandLineUsage();

// The game's version, e.g. "1.0.0", set by the build from the project's.
const char* gameVersion();

/*
 * Turns the arguments after the program's name into one CommandLineAction, and gives out the fixed
 * usage text and the version that the build compiles in. Parsing works on local flags and copies
 * them into the caller's CommandLine only at the end, so a refused, help or version line leaves it
 * as it was.
 */
#include "game/app/CommandLine.h"

#ifndef VORLAN_VERSION
#error "The build passes the project's version as VORLAN_VERSION."
#endif

namespace
{
const char kUsage[] =
    "Usage: vorlan [--windowed | --fullscreen] [--no-frame-limit]\n"
    "       vorlan --help | --version\n"
    "\n"
    "Vorlan is a game of table football against eight computer opponents.\n"
    "\n"
    "  --windowed    start in a window\n"
    "  --fullscreen  start full screen (the default)\n"
    "  --no-frame-limit\n"
    "                draw as many frames as the machine allows, rather than\n"
    "                at the display's refresh rate\n"
    "  --help        print this help and end\n"
    "  --version     print the version and end\n";
}

CommandLineAction parseCommandLine(const std::vector<std::string>& arguments, CommandLine& commandLine,
                                   std::string& complaint)
{
    bool help = false;
    bool version = false;
    bool windowed = false;
    bool frameLimit = true;
    for (const std::string& argument : arguments)
    {
        if (argument == "--help")
            help = true;
        else if (argument == "--version")
            version = true;
        else if (argument == "--windowed")
            windowed = true;
        else if (argument == "--fullscreen")
            windowed = false;
        else if (argument == "--no-frame-limit")
            frameLimit = false;
        else
        {
            // A mistyped option must not start the game in a mode the player
            // did not ask for, so nothing on the line counts.
            const bool option = argument.size() > 1 && argument[0] == '-';
            // Only a text longer than one character that starts with '-' is called an option: "-x"
            // gives "unknown option '-x'", while a lone "-" gives "unexpected argument '-'".
            complaint = (option ? "unknown option '" : "unexpected argument '") + argument + "'";
            return CommandLineAction::Refuse;
        }
    }
    // Help is checked before version, so "--version --help" still shows the usage.
    if (help)
        return CommandLineAction::ShowHelp;
    if (version)
        return CommandLineAction::ShowVersion;
    // Reached only for Run, after every argument was accepted.
    commandLine.windowed = windowed;
    commandLine.frameLimit = frameLimit;
    return CommandLineAction::Run;
}

const char* commandLineUsage()
{
    return kUsage;
}

const char* gameVersion()
{
    return VORLAN_VERSION;
}

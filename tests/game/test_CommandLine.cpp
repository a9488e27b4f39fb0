// The command line: each case a line as a player might type it and what the
// game makes of it. A refused line must name the argument at fault, and no
// option on it may count, so a typo never starts the game half-configured.
#include "game/app/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// One command line and what parseCommandLine should make of it; windowed is checked only when the
// action is Run, while complaint is always compared, so every case that is not refused expects it
// empty.
struct LineCase
{
    std::vector<std::string> arguments;
    CommandLineAction action;
    bool windowed;          // for Run
    const char* complaint;  // for Refuse
};

TEST(CommandLineTest, EachLineGetsItsAction)
{
    using A = CommandLineAction;
    // The table pins the rules: of --windowed and --fullscreen the later one wins, --help beats
    // both --version and running, options are matched case by case and take no "=value", and a
    // bare word, "-" or an empty argument is an unexpected argument rather than an unknown option.
    const LineCase cases[] = {
        {{}, A::Run, false, ""},
        {{"--fullscreen"}, A::Run, false, ""},
        {{"--windowed"}, A::Run, true, ""},
        {{"--windowed", "--fullscreen"}, A::Run, false, ""},  // the last one counts
        {{"--fullscreen", "--windowed"}, A::Run, true, ""},
        {{"--help"}, A::ShowHelp, false, ""},
        {{"--windowed", "--help"}, A::ShowHelp, false, ""},
        {{"--version"}, A::ShowVersion, false, ""},
        {{"--version", "--help"}, A::ShowHelp, false, ""},    // help wins
        {{"--bogus"}, A::Refuse, false, "unknown option '--bogus'"},
        {{"-h"}, A::Refuse, false, "unknown option '-h'"},
        {{"--Windowed"}, A::Refuse, false, "unknown option '--Windowed'"},
        {{"--windowed=yes"}, A::Refuse, false, "unknown option '--windowed=yes'"},
        {{"level3"}, A::Refuse, false, "unexpected argument 'level3'"},
        {{"-"}, A::Refuse, false, "unexpected argument '-'"},
        {{""}, A::Refuse, false, "unexpected argument ''"},
        // Refused wherever the fault stands, even beside --help.
        {{"--help", "--bogus"}, A::Refuse, false, "unknown option '--bogus'"},
        {{"--windowed", "extra"}, A::Refuse, false, "unexpected argument 'extra'"},
    };
    for (const LineCase& c : cases)
    {
        // Each argument goes in brackets so that an empty argument still shows in a failure's
        // message, as "[]".
        std::string line;
        for (const std::string& argument : c.arguments)
            line += " [" + argument + "]";
        CommandLine read;
        std::string complaint;
        EXPECT_EQ(parseCommandLine(c.arguments, read, complaint), c.action) << line;
        EXPECT_EQ(complaint, c.complaint) << line;
        if (c.action == A::Run)
        {
            EXPECT_EQ(read.windowed, c.windowed) << line;
        }
    }
}

// A refused line must not keep the --windowed that came before the fault; a fresh CommandLine
// reads windowed as false, as the empty line's case shows.
TEST(CommandLineTest, RefusedLineLeavesTheOptionsAlone)
{
    CommandLine read;
    std::string complaint;
    ASSERT_EQ(parseCommandLine({"--windowed", "--bogus"}, read, complaint), CommandLineAction::Refuse);
    EXPECT_FALSE(read.windowed);
}

TEST(CommandLineTest, UsageNamesEveryOption)
{
    const std::string usage = commandLineUsage();
    for (const char* option : {"--windowed", "--fullscreen", "--help", "--version"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    // The usage text ends in a newline, so it can be printed as it is.
    EXPECT_EQ(usage.back(), '\n');
}

// The frame limit is on by default, and repeating --no-frame-limit is harmless; the argument count
// labels the failures.
TEST(CommandLineTest, FrameLimitIsOnUnlessAskedOff)
{
    const struct
    {
        std::vector<std::string> arguments;
        bool frameLimit;
        bool windowed;
    } cases[] = {
        {{}, true, false},
        {{"--no-frame-limit"}, false, false},
        {{"--windowed", "--no-frame-limit"}, false, true},
        {{"--no-frame-limit", "--no-frame-limit"}, false, false},
    };
    for (const auto& c : cases)
    {
        CommandLine read;
        std::string complaint;
        ASSERT_EQ(parseCommandLine(c.arguments, read, complaint), CommandLineAction::Run) << c.arguments.size();
        EXPECT_EQ(read.frameLimit, c.frameLimit) << c.arguments.size();
        EXPECT_EQ(read.windowed, c.windowed) << c.arguments.size();
    }
    CommandLine read;
    std::string complaint;
    // The option takes no value either, and the usage must name it even though it is not among the
    // four checked above.
    EXPECT_EQ(parseCommandLine({"--no-frame-limit=1"}, read, complaint), CommandLineAction::Refuse);
    EXPECT_NE(std::string(commandLineUsage()).find("--no-frame-limit"), std::string::npos);
}
}

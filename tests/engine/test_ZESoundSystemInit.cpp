#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "support/ScratchDirectory.h"

namespace
{

// The helper programs are built beside the test programs.
std::string helperProgram(const std::string& name)
{
    char self[PATH_MAX] = {};
    ssize_t length = readlink("/proc/self/exe", self, sizeof(self) - 1);
    std::string dir = length > 0 ? std::string(self, (size_t)length) : std::string();
    return dir.substr(0, dir.rfind('/') + 1) + name;
}

// Runs the probe with the game's own sound and music; what it wrote to
// standard error lands in stderrFile.
int runProbe(const std::string& drivers, const std::string& log, const std::string& stderrFile)
{
    std::string command = "ALSOFT_CONF=/dev/null ALSOFT_DRIVERS=" + drivers + " '" +
                          helperProgram("sound_init_probe") + "' '" + log +
                          "' resources/sounds/kick.wav resources/precalc/precalc.dat 2>'" + stderrFile + "'";
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// No usable device (here a driver that does not exist; a busy card or a
// sound server that refuses end the same way): one line says why and that
// the game plays without sound, and every call after it is safe and silent.
TEST(SoundSystemInit, WithoutADeviceSaysSoOnceAndStaysSilent)
{
    ScratchDirectory scratch;
    EXPECT_EQ(runProbe("nosuchdevice", scratch.logPath(), scratch.file("stderr.txt")), 1);
    EXPECT_EQ(scratch.errorLog(), "error: Could not initialize OpenAL (There was an error opening the ALC device); "
                                  "the game plays without sound.\n");
}

TEST(SoundSystemInit, WithADeviceSucceedsSilentlyAndClosesItsDevice)
{
    ScratchDirectory scratch;
    EXPECT_EQ(runProbe("null", scratch.logPath(), scratch.file("stderr.txt")), 0);
    EXPECT_EQ(scratch.errorLog(), "");
    // OpenAL complains at exit about a device left open ("device not closed").
    EXPECT_EQ(readFile(scratch.file("stderr.txt")), "");
}

} // namespace

// How soon the game shows its first picture (the loading screen) and its main
// menu, beside a bare SDL2 + OpenGL 3.3 program's first cleared frame on the
// same display (bench/bare/vorlan_bare_frame). Each is started as a new
// process several times, taking turns, and timed from the moment it was
// started to the end of the present that showed the picture; the medians are
// printed. Run from the sources' root (the data tree is taken from there) in
// a release build, under the display to measure (Xvfb on a machine without
// one):
//
//   build/bench/vorlan_bench_start [--runs N]       (7 runs; 1 with VORLAN_BENCH_SMOKE=1)
//
// The game runs full screen, its default, and the bare program is told to
// (--full-screen): both pay for showing a full-screen window.
//
// The game is this program itself, started again with VORLAN_BENCH_START_STAMPS
// naming a file: it then runs the game as vorlan does, notes the moment of its
// first present and of the first present of the main menu in that file, and
// quits at the main menu. Its saves and log go to a scratch folder. The run
// fails (exit 1) when a program fails to start, or when the game's first
// picture is not the loading screen.
#include "game/app/FoosballGame.h"
#include "game/app/WinMain.h"
#include "game/screens/ProfilesScreen.h"
#include "platform/PlatformFrameMarks.h"
#include "support/FrameTiming.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

extern char** environ;

namespace
{
const char* const kStampsVariable = "VORLAN_BENCH_START_STAMPS";
constexpr int childTimeout = 120;  // seconds a started program may take to its main menu

long long monotonicNanoseconds()
{
    timespec now = {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// ---- the game's side ------------------------------------------------------------

int stampsFile = -1;
bool firstPictureSeen = false;

void writeStamp(const char* name, long long value)
{
    char line[96];
    int length = std::snprintf(line, sizeof line, "%s: %lld\n", name, value);
    if (write(stampsFile, line, static_cast<size_t>(length)) != length)
        std::fprintf(stderr, "vorlan_bench_start: could not write the stamps\n");
}

// After the renderer's present: the picture of this frame has been handed to
// the window.
void onFrameMark(void*, const char* part)
{
    if (std::strcmp(part, "present") != 0 || !theGame || !theGame->renderer)
        return;
    const long long now = monotonicNanoseconds();
    ZEScreen* shown = theGame->renderer->currentScreen;
    if (!firstPictureSeen)
    {
        firstPictureSeen = true;
        writeStamp("first_picture_ns", now);
        writeStamp("first_picture_is_loading_screen", shown != nullptr && shown == theGame->loadingScreen);
    }
    if (shown != nullptr && shown == theGame->profilesScreen)
    {
        writeStamp("main_menu_ns", now);
        platformSetFrameMarkHook(nullptr, nullptr);
        PostQuitMessage(0);
    }
}

int runGame(const char* stampsPath, char** argv)
{
    stampsFile = open(stampsPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (stampsFile < 0)
        return 1;
    platformSetFrameMarkHook(onFrameMark, nullptr);
    char* arguments[] = {argv[0], nullptr};
    const int status = runWinMain(1, arguments);
    close(stampsFile);
    return status;
}

// ---- the runner's side ----------------------------------------------------------

struct Stamps
{
    long long startedAt = 0;     // CLOCK_MONOTONIC ns, just before the fork
    std::string output;          // what the program wrote: "name: value" lines
};

long long stampOf(const std::string& output, const char* name)
{
    std::string key = std::string(name) + ": ";
    size_t at = output.find(key);
    if (at == std::string::npos)
        return -1;
    return std::atoll(output.c_str() + at + key.size());
}

std::string readFile(const std::string& path)
{
    std::string text;
    if (FILE* file = std::fopen(path.c_str(), "r"))
    {
        char buffer[512];
        size_t got;
        while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
            text.append(buffer, got);
        std::fclose(file);
    }
    return text;
}

// The environment with the named variables set (replacing what was there).
std::vector<std::string> environmentWith(const std::vector<std::pair<std::string, std::string>>& settings)
{
    std::vector<std::string> result;
    for (char** entry = environ; *entry; ++entry)
    {
        bool replaced = false;
        for (const auto& setting : settings)
            if (std::strncmp(*entry, (setting.first + "=").c_str(), setting.first.size() + 1) == 0)
                replaced = true;
        if (!replaced)
            result.push_back(*entry);
    }
    for (const auto& setting : settings)
        result.push_back(setting.first + "=" + setting.second);
    return result;
}

// Starts program (with option, when not null) in folder with environment;
// its standard output goes to outputPath. Waits for its end (killing it after childTimeout) and returns
// whether it exited with 0; startedAt is the moment before the fork.
bool runProgram(const std::string& program, const char* option, const std::string& folder,
                const std::vector<std::string>& environment, const std::string& outputPath, long long& startedAt)
{
    std::vector<char*> envp;
    for (const std::string& entry : environment)
        envp.push_back(const_cast<char*>(entry.c_str()));
    envp.push_back(nullptr);
    char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(option), nullptr};
    std::fflush(stdout);
    startedAt = monotonicNanoseconds();
    pid_t child = fork();
    if (child < 0)
        return false;
    if (child == 0)
    {
        int output = open(outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (output < 0 || chdir(folder.c_str()) != 0)
            _exit(126);
        dup2(output, STDOUT_FILENO);
        execve(program.c_str(), argv, envp.data());
        _exit(127);
    }
    int status = 0;
    const long long deadline = startedAt + childTimeout * 1000000000LL;
    while (waitpid(child, &status, WNOHANG) == 0)
    {
        if (monotonicNanoseconds() > deadline)
        {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            std::fprintf(stderr, "vorlan_bench_start: %s took over %d s; stopped\n", program.c_str(), childTimeout);
            return false;
        }
        usleep(2000);
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string folderOf(const std::string& path)
{
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

std::string selfPath()
{
    char path[PATH_MAX];
    ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0)
        return std::string();
    path[length] = '\0';
    return path;
}

std::string workingFolder()
{
    char path[PATH_MAX];
    return getcwd(path, sizeof path) ? std::string(path) : std::string(".");
}

int runBenchmark(int runs)
{
    const std::string self = selfPath();
    const std::string bare = folderOf(self) + "/vorlan_bare_frame";
    const std::string sources = workingFolder();
    if (access((sources + "/resources").c_str(), R_OK) != 0)
    {
        std::fprintf(stderr, "vorlan_bench_start: run it from the sources' root (no resources/ here)\n");
        return 1;
    }
    char scratchTemplate[] = "/tmp/vorlan-bench-start.XXXXXX";
    if (!mkdtemp(scratchTemplate))
        return 1;
    const std::string scratch = scratchTemplate;
    const std::string output = scratch + "/output.txt";
    const std::string stamps = scratch + "/stamps.txt";
    // The game finds its data in the sources and keeps its saves and its log
    // in the scratch folder: every run starts as a new player's first would.
    const std::vector<std::string> gameEnvironment = environmentWith({
        {kStampsVariable, stamps},
        {"VORLAN_DATA_DIR", sources + "/"},
        {"XDG_DATA_HOME", scratch},
        {"XDG_STATE_HOME", scratch},
    });
    const std::vector<std::string> bareEnvironment = environmentWith({});

    std::vector<double> bareMs, firstPictureMs, mainMenuMs;
    bool failed = false;
    for (int run = 0; run < runs && !failed; ++run)
    {
        long long startedAt = 0;
        if (!runProgram(bare, "--full-screen", scratch, bareEnvironment, output, startedAt))
        {
            std::fprintf(stderr, "vorlan_bench_start: %s failed\n", bare.c_str());
            failed = true;
            break;
        }
        long long done = stampOf(readFile(output), "first_frame_done_ns");
        bareMs.push_back((done - startedAt) / 1e6);

        std::remove((scratch + "/vorlan/gamestate.dat").c_str());
        std::remove(stamps.c_str());
        const bool ran = runProgram(self, nullptr, scratch, gameEnvironment, output, startedAt);
        const std::string written = readFile(stamps);
        long long firstPicture = stampOf(written, "first_picture_ns");
        long long mainMenu = stampOf(written, "main_menu_ns");
        if (!ran || firstPicture < 0 || mainMenu < 0)
        {
            std::fprintf(stderr, "vorlan_bench_start: the game did not reach its main menu; its log:\n%s",
                         readFile(scratch + "/vorlan/error.txt").c_str());
            failed = true;
            break;
        }
        if (stampOf(written, "first_picture_is_loading_screen") != 1)
        {
            std::fprintf(stderr, "vorlan_bench_start: the game's first picture was not the loading screen\n");
            failed = true;
            break;
        }
        firstPictureMs.push_back((firstPicture - startedAt) / 1e6);
        mainMenuMs.push_back((mainMenu - startedAt) / 1e6);
    }
    std::string clean = "rm -rf '" + scratch + "'";
    if (std::system(clean.c_str()) != 0)
        std::fprintf(stderr, "vorlan_bench_start: could not remove %s\n", scratch.c_str());
    if (failed)
        return 1;

    const double bareMedian = median(bareMs);
    const double firstPictureMedian = median(firstPictureMs);
    std::printf("runs: %d\n", runs);
    std::printf("bare_first_frame_ms: %.1f\n", bareMedian);
    std::printf("first_picture_ms: %.1f\n", firstPictureMedian);
    std::printf("main_menu_ms: %.1f\n", median(mainMenuMs));
    std::printf("first_picture_over_bare: %.2f\n", bareMedian > 0.0 ? firstPictureMedian / bareMedian : 0.0);
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    if (const char* stampsPath = std::getenv(kStampsVariable))
        return runGame(stampsPath, argv);
    int runs = std::getenv("VORLAN_BENCH_SMOKE") ? 1 : 7;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--runs") == 0)
            runs = std::max(1, std::atoi(argv[i + 1]));
    return runBenchmark(runs);
}

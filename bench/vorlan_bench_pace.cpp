// vorlan_bench_pace: the frame loop's pace as a player gets it. The real game
// runs on an X display in its main menu, once held to the display's pace and
// once with --no-frame-limit (runs "limited" and "unlimited"), and for each
// run prints:
//
//   menu_fps_<run>                  frames presented per second
//   menu_cores_<run>                the game's CPU time, every thread, over the wall time
//   menu_held_back_<run>            sleeps a second the loop took to hold a frame back for the pace
//                                   (0 in a limited run: the machine never drew faster than the
//                                   display, so the pacer never engaged)
//   input_to_present_ms_<run>       median time from a pointer move to the end
//                                   of the present of the first frame that read it
//   input_to_present_ms_<run>_p95   its 95th percentile
//   input_moves_<run>               moves measured; input_moves_lost_<run>: moves no frame showed within 2 s
//
// The latency. This program reads CLOCK_MONOTONIC and at once asks the X
// server to move the pointer (XWarpPointer, flushed). The game, the test
// build with VORLAN_TEST_POINTER_FRAMES (tests/hooks/TestHooks.h), writes a
// line for the first presented frame whose input read saw the new position,
// stamped on the same clock when that frame's Present returned. The time
// between covers the server handing the motion to the game, the event
// waiting in the queue until the loop pumps it (the loop pumps between
// frames, and in a paced loop again after every sleep of its wait, so the
// frame that follows the wait reads it), the frame's update and drawing, and
// the present's copy into the window. The display's own scan-out is not in
// it (Xvfb has none). The moves come one at a time, each after the last one
// was shown, at a random moment spread over two refresh periods, so they
// land anywhere in the loop's cycle.
//
// By default the game runs on an Xvfb of its own, started as the end-to-end
// tests start theirs (tests/harness/run.sh: -displayfd, 1024x768x24);
// --current-display runs it on $DISPLAY instead (a real display, whose
// vertical blank paces the presents; the benchmark moves its pointer). Run it
// from the sources' root: the game reads resources/ from there through a
// scratch folder of its own, which also takes the game's files and output.
//
//   vorlan_bench_pace [--game <vorlan_test_game>] [--current-display] [--seconds S] [--moves N]
//
// VORLAN_BENCH_SMOKE=1 samples for a second and makes 10 moves. The checks:
// each run reaches the main menu, most moves reach the screen, the unlimited
// run never holds a frame back, and the game ends cleanly on SIGTERM.
#include <X11/Xlib.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <random>
#include <sstream>
#include <string>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <time.h>
#include <unistd.h>
#include <vector>

#ifndef VORLAN_TEST_GAME
#define VORLAN_TEST_GAME ""  // a build without the tests has no test game: --game names one
#endif

namespace
{
constexpr double refreshPeriod = 1.0 / 60.0;  // seconds; Xvfb's, and the pacer's default rate
constexpr double menuSettle = 2.0;            // seconds in the menu before measuring: its fade and the pacer's first span over
constexpr double startLimit = 120.0;          // seconds the game may take to reach its main menu
constexpr double moveLimit = 2.0;             // seconds a move may take to reach the screen before it counts as lost
constexpr double stopLimit = 30.0;            // seconds the game may take to end on SIGTERM
constexpr int moveStep = 4;                   // pixels between the two places the pointer moves between

double monotonicSeconds()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec + now.tv_nsec * 1e-9;
}

void sleepSeconds(double seconds)
{
    if (seconds > 0.0)
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

double percentile(std::vector<double> values, double fraction)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    double place = fraction * (values.size() - 1);
    size_t below = (size_t)std::floor(place);
    size_t above = std::min(below + 1, values.size() - 1);
    return values[below] + (values[above] - values[below]) * (place - below);
}

std::string loadAverage()
{
    std::ifstream file("/proc/loadavg");
    std::string one;
    file >> one;
    return one.empty() ? "unknown" : one;
}

// Waits for a child until limit seconds have passed; its wait status, or -1
// when it is still running.
int waitFor(pid_t pid, double limit)
{
    double deadline = monotonicSeconds() + limit;
    for (;;)
    {
        int status = 0;
        pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid)
            return status;
        if (done < 0 || monotonicSeconds() > deadline)
            return -1;
        sleepSeconds(0.05);
    }
}

// An X server of our own, as the end-to-end harness starts one: it picks a
// free display itself and writes its number once clients can connect.
class OwnDisplay
{
public:
    // The display's name (":N"), or empty when the server did not start.
    std::string start()
    {
        // Several servers starting at once on a fresh /tmp would each make
        // the socket folder; made here first, with the mode X expects.
        mkdir("/tmp/.X11-unix", 01777);
        chmod("/tmp/.X11-unix", 01777);
        int ready[2];
        if (pipe(ready) != 0)
            return "";
        pid = fork();
        if (pid == 0)
        {
            prctl(PR_SET_PDEATHSIG, SIGTERM);  // a benchmark killed (a test's time out) leaves no server
            close(ready[0]);
            int quiet = open("/dev/null", O_WRONLY);
            dup2(quiet, 1);
            dup2(quiet, 2);
            std::string fd = std::to_string(ready[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
                   "-noreset", (char*)nullptr);
            _exit(127);
        }
        close(ready[1]);
        std::string number;
        pollfd waiting = {ready[0], POLLIN, 0};
        while (number.find('\n') == std::string::npos && poll(&waiting, 1, 60000) > 0)
        {
            char text[32];
            ssize_t got = read(ready[0], text, sizeof text);
            if (got <= 0)
                break;
            number.append(text, (size_t)got);
        }
        close(ready[0]);
        while (!number.empty() && (number.back() == '\n' || number.back() == ' '))
            number.pop_back();
        return number.empty() ? "" : ":" + number;
    }

    void stop()
    {
        if (pid <= 0)
            return;
        kill(pid, SIGTERM);
        if (waitFor(pid, stopLimit) == -1)
        {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        pid = -1;
    }

    ~OwnDisplay() { stop(); }

private:
    pid_t pid = -1;
};

// One run of the game in a scratch folder of its own, from its start to its
// end on SIGTERM.
class GameRun
{
public:
    ~GameRun()
    {
        if (pid > 0 && !ended)
        {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        if (!scratch.empty())
            std::filesystem::remove_all(scratch);  // the link to resources/ goes, not what it points to
    }

    // Starts the game on display; false (and why in problem) when it cannot.
    bool start(const std::string& game, const std::string& display, const std::string& data, bool limited)
    {
        char folder[] = "/tmp/vorlan-pace.XXXXXX";
        if (!mkdtemp(folder))
            return fail("could not make a scratch folder");
        scratch = folder;
        std::error_code error;
        std::filesystem::create_directory_symlink(data, scratch + "/resources", error);
        if (error)
            return fail("could not link resources/ into " + scratch);
        pid = fork();
        if (pid < 0)
            return fail("could not start the game");
        if (pid == 0)
        {
            prctl(PR_SET_PDEATHSIG, SIGTERM);  // nor a game
            if (chdir(scratch.c_str()) != 0)
                _exit(127);
            setenv("DISPLAY", display.c_str(), 1);
            unsetenv("SDL_VIDEODRIVER");  // the benchmarks' tests ask for the offscreen driver; the game needs X
            unsetenv("WAYLAND_DISPLAY");
            setenv("ALSOFT_DRIVERS", "null", 0);
            setenv("VORLAN_TEST_PRESENTS", (scratch + "/presents").c_str(), 1);
            setenv("VORLAN_TEST_POINTER_FRAMES", (scratch + "/pointer").c_str(), 1);
            int out = open("game.out", O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(out, 1);
            dup2(out, 2);
            // SDL catches only the signals left at their default, as a
            // player's terminal leaves them.
            signal(SIGINT, SIG_DFL);
            signal(SIGTERM, SIG_DFL);
            if (limited)
                execl(game.c_str(), game.c_str(), (char*)nullptr);
            else
                execl(game.c_str(), game.c_str(), "--no-frame-limit", (char*)nullptr);
            _exit(127);
        }
        return true;
    }

    // Waits until the main menu has been on screen for a moment: the loading
    // screen presents one frame, loads the rest in its second and goes to the
    // main menu from there.
    bool waitForMainMenu()
    {
        double deadline = monotonicSeconds() + startLimit;
        while (presents().first < 3)
        {
            if (!running())
                return fail("the game ended before its main menu: " + output());
            if (monotonicSeconds() > deadline)
                return fail("no main menu within " + std::to_string((int)startLimit) + " s");
            sleepSeconds(0.1);
        }
        sleepSeconds(menuSettle);
        return true;
    }

    // Frames presented so far and frames held back for the pace.
    std::pair<unsigned long, unsigned long> presents() const
    {
        std::ifstream file(scratch + "/presents");
        unsigned long presented = 0, held = 0;
        file >> presented >> held;
        return {presented, held};
    }

    // The game's CPU time so far, every thread, user and system; seconds.
    double cpuSeconds() const
    {
        std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
        std::string stat((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        size_t name = stat.rfind(')');
        if (name == std::string::npos)
            return 0.0;
        // After the name: state (field 3) ... utime (14), stime (15).
        std::istringstream fields(stat.substr(name + 1));
        std::string field;
        for (int skipped = 3; skipped < 14; ++skipped)
            fields >> field;
        unsigned long long user = 0, system = 0;
        fields >> user >> system;
        return (double)(user + system) / (double)sysconf(_SC_CLK_TCK);
    }

    // The next line the game wrote for a frame that showed a new pointer
    // position, waiting up to limit seconds: x and the moment its present
    // ended. False when none came.
    bool nextPointerFrame(double limit, int& x, double& presentEnd)
    {
        double deadline = monotonicSeconds() + limit;
        for (;;)
        {
            size_t end = pointerText.find('\n', pointerRead);
            if (end != std::string::npos)
            {
                std::istringstream line(pointerText.substr(pointerRead, end - pointerRead));
                pointerRead = end + 1;
                int y = 0;
                if (line >> x >> y >> presentEnd)
                    return true;
                continue;
            }
            std::ifstream file(scratch + "/pointer");
            file.seekg((std::streamoff)pointerText.size());
            std::string more((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
            pointerText += more;
            if (!more.empty())
                continue;
            if (monotonicSeconds() > deadline || !running())
                return false;
            sleepSeconds(0.0005);
        }
    }

    // Ends the game as a desktop does; false when it did not end cleanly.
    bool stop()
    {
        int status = endStatus;
        if (!ended)
        {
            kill(pid, SIGTERM);
            status = waitFor(pid, stopLimit);
        }
        if (status == -1)
            return fail("the game did not end within " + std::to_string((int)stopLimit) + " s of SIGTERM");
        pid = -1;
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            return fail("the game ended with status " + std::to_string(status) + " on SIGTERM: " + output());
        return true;
    }

    bool running()
    {
        if (pid > 0 && !ended && waitpid(pid, &endStatus, WNOHANG) == pid)
            ended = true;
        return pid > 0 && !ended;
    }

    std::string problem;

private:
    bool fail(const std::string& why)
    {
        problem = why;
        return false;
    }

    std::string output() const
    {
        std::ifstream file(scratch + "/game.out");
        return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    }

    pid_t pid = -1;
    bool ended = false;       // the game ended, with endStatus, before it was stopped
    int endStatus = 0;
    std::string scratch;
    std::string pointerText;  // what the game wrote into the pointer file so far
    size_t pointerRead = 0;   // how much of it was taken
};

struct RunFigures
{
    double fps = 0.0;
    double cores = 0.0;
    double heldBackPerSecond = 0.0;
    unsigned long heldBack = 0;  // over the sample
    std::vector<double> latencies;  // milliseconds
    int lost = 0;
};

// Moves the pointer between two places near the screen's middle, moves times,
// each time noting the time and waiting for the frame that shows it.
bool measureLatency(Display* x, GameRun& game, int moves, RunFigures& figures, std::string& problem)
{
    Window root = DefaultRootWindow(x);
    int middleX = DisplayWidth(x, DefaultScreen(x)) / 2;
    int middleY = DisplayHeight(x, DefaultScreen(x)) / 2;
    std::mt19937 random(1);
    std::uniform_real_distribution<double> pause(0.0, 2.0 * refreshPeriod);

    // The first move puts the pointer in the window; the last frame shown
    // once the lines stop tells where the window's left edge lies on the
    // screen (the game may have placed the pointer itself before).
    XWarpPointer(x, None, root, 0, 0, 0, 0, middleX + moveStep, middleY);
    XFlush(x);
    int shownX = 0;
    double presentEnd = 0.0;
    if (!game.nextPointerFrame(moveLimit * 5, shownX, presentEnd))
    {
        problem = "the game showed no pointer move";
        return false;
    }
    while (game.nextPointerFrame(0.5, shownX, presentEnd))
    {
    }
    int windowLeft = middleX + moveStep - shownX;

    for (int move = 0; move < moves; ++move)
    {
        sleepSeconds(pause(random));
        int target = middleX + (move % 2 == 0 ? 0 : moveStep);
        double moved = monotonicSeconds();
        XWarpPointer(x, None, root, 0, 0, 0, 0, target, middleY);
        XFlush(x);
        bool shown = false;
        // A line for an earlier move that came after its time is passed over.
        while (game.nextPointerFrame(moveLimit, shownX, presentEnd))
            if (shownX + windowLeft == target && presentEnd >= moved)
            {
                shown = true;
                break;
            }
        if (shown)
            figures.latencies.push_back((presentEnd - moved) * 1000.0);
        else
            ++figures.lost;
    }
    if ((int)figures.latencies.size() < moves / 2)
    {
        problem = std::to_string(figures.lost) + " of " + std::to_string(moves) + " pointer moves never reached the screen";
        return false;
    }
    return true;
}

// One run: the game started, the main menu sampled for seconds, the moves
// measured, the game stopped.
bool measureRun(const std::string& game, const std::string& display, const std::string& data, bool limited,
                double seconds, int moves, RunFigures& figures, std::string& problem)
{
    GameRun run;
    if (!run.start(game, display, data, limited) || !run.waitForMainMenu())
    {
        problem = run.problem;
        return false;
    }

    auto before = run.presents();
    double cpuBefore = run.cpuSeconds();
    double start = monotonicSeconds();
    sleepSeconds(seconds);
    auto after = run.presents();
    double cpuAfter = run.cpuSeconds();
    double wall = monotonicSeconds() - start;
    figures.fps = (after.first - before.first) / wall;
    figures.cores = (cpuAfter - cpuBefore) / wall;
    figures.heldBack = after.second - before.second;
    figures.heldBackPerSecond = figures.heldBack / wall;

    Display* x = XOpenDisplay(display.c_str());
    if (!x)
    {
        problem = "could not open the display " + display;
        return false;
    }
    bool measured = measureLatency(x, run, moves, figures, problem);
    XCloseDisplay(x);
    if (!measured)
        return false;
    if (!run.stop())
    {
        problem = run.problem;
        return false;
    }
    return true;
}

void printRun(const char* name, const RunFigures& figures)
{
    std::printf("menu_fps_%s: %.1f\n", name, figures.fps);
    std::printf("menu_cores_%s: %.2f\n", name, figures.cores);
    std::printf("menu_held_back_%s: %.1f\n", name, figures.heldBackPerSecond);
    std::printf("input_to_present_ms_%s: %.1f\n", name, percentile(figures.latencies, 0.5));
    std::printf("input_to_present_ms_%s_p95: %.1f\n", name, percentile(figures.latencies, 0.95));
    std::printf("input_moves_%s: %zu\n", name, figures.latencies.size());
    std::printf("input_moves_lost_%s: %d\n", name, figures.lost);
}
} // namespace

int main(int argc, char** argv)
{
    const bool smoke = std::getenv("VORLAN_BENCH_SMOKE") != nullptr;
    std::string game = VORLAN_TEST_GAME;
    bool currentDisplay = false;
    double seconds = smoke ? 1.0 : 5.0;
    int moves = smoke ? 10 : 200;
    for (int i = 1; i < argc; ++i)
    {
        std::string arg = argv[i];
        if (arg == "--game" && i + 1 < argc)
            game = argv[++i];
        else if (arg == "--current-display")
            currentDisplay = true;
        else if (arg == "--seconds" && i + 1 < argc)
            seconds = std::max(std::atof(argv[++i]), 0.1);
        else if (arg == "--moves" && i + 1 < argc)
            moves = std::max(std::atoi(argv[++i]), 1);
        else
        {
            std::fprintf(stderr,
                         "usage: %s [--game <vorlan_test_game>] [--current-display] [--seconds S] [--moves N]\n",
                         argv[0]);
            return 2;
        }
    }
    if (game.empty() || access(game.c_str(), X_OK) != 0)
    {
        std::fprintf(stderr, "FAIL: no test build of the game to run (%s); configure with -DVORLAN_TESTS=ON or pass --game\n",
                     game.empty() ? "none built" : game.c_str());
        return 1;
    }
    std::error_code error;
    std::string data = std::filesystem::absolute("resources", error).string();
    if (error || !std::filesystem::is_directory(data))
    {
        std::fprintf(stderr, "FAIL: run from the sources' root: no resources/ here\n");
        return 1;
    }
    game = std::filesystem::absolute(game).string();

    OwnDisplay own;
    std::string display;
    if (currentDisplay)
    {
        const char* named = std::getenv("DISPLAY");
        display = named ? named : "";
    }
    else
        display = own.start();
    if (display.empty())
    {
        std::fprintf(stderr, "FAIL: %s\n", currentDisplay ? "DISPLAY is not set" : "Xvfb gave no display within 60 s");
        return 1;
    }

    std::string loadBefore = loadAverage();
    RunFigures limited, unlimited;
    std::string problem;
    if (!measureRun(game, display, data, true, seconds, moves, limited, problem))
    {
        std::fprintf(stderr, "FAIL: limited: %s\n", problem.c_str());
        return 1;
    }
    if (!measureRun(game, display, data, false, seconds, moves, unlimited, problem))
    {
        std::fprintf(stderr, "FAIL: unlimited: %s\n", problem.c_str());
        return 1;
    }
    if (unlimited.heldBack != 0)
    {
        std::fprintf(stderr, "FAIL: with --no-frame-limit the loop held %lu frames back\n", unlimited.heldBack);
        return 1;
    }

    std::printf("display: %s\n", currentDisplay ? "current" : "own Xvfb 1024x768");
    std::printf("load_average_1min_before: %s\n", loadBefore.c_str());
    std::printf("load_average_1min_after: %s\n", loadAverage().c_str());
    printRun("limited", limited);
    printRun("unlimited", unlimited);
    return 0;
}

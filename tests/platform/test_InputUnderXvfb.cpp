// The keyboard and mouse end to end: a private X server (Xvfb), a window with
// the input reader on it (tests/programs/input_probe) and xdotool playing the
// user. Every wait has a time limit, so a broken server or probe fails the
// test instead of hanging it.
#include "platform/DInput8.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sstream>
#include <string>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The X displays this test may take.
constexpr int FIRST_DISPLAY = 120;
constexpr int LAST_DISPLAY = 129;

bool onPath(const char* program)
{
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "");
    std::string dir;
    while (std::getline(dirs, dir, ':'))
        if (!dir.empty() && access((dir + "/" + program).c_str(), X_OK) == 0)
            return true;
    return false;
}

std::string selfDirectory()
{
    char buffer[4096];
    ssize_t length = readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
    if (length <= 0)
        return ".";
    std::string path(buffer, (size_t)length);
    return path.substr(0, path.rfind('/'));
}

// Starts argv with DISPLAY set; the child dies with this process. When
// childIn/childOut are given they become pipes to its stdin and from its stdout.
pid_t spawn(const std::vector<std::string>& argv, const std::string& display, int* childIn, int* childOut)
{
    int inPipe[2] = {-1, -1};
    int outPipe[2] = {-1, -1};
    if ((childIn && pipe2(inPipe, O_CLOEXEC) != 0) || (childOut && pipe2(outPipe, O_CLOEXEC) != 0))
        return -1;
    pid_t pid = fork();
    if (pid == 0)
    {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        int devNull = open("/dev/null", O_RDWR);
        dup2(childIn ? inPipe[0] : devNull, 0);
        dup2(childOut ? outPipe[1] : devNull, 1);
        dup2(devNull, 2);
        setenv("DISPLAY", display.c_str(), 1);
        unsetenv("SDL_VIDEODRIVER");
        std::vector<char*> args;
        for (const std::string& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        _exit(127);
    }
    if (childIn)
    {
        close(inPipe[0]);
        *childIn = inPipe[1];
    }
    if (childOut)
    {
        close(outPipe[1]);
        *childOut = outPipe[0];
    }
    return pid;
}

// Waits for the child up to the limit, killing it when it overstays. Returns
// its exit status, or -1 when it had to be killed.
int waitFor(pid_t pid, int milliseconds)
{
    auto deadline = Clock::now() + std::chrono::milliseconds(milliseconds);
    int status = 0;
    while (true)
    {
        pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        if (done < 0)
            return -1;
        if (Clock::now() > deadline)
        {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// One poll as the probe prints it.
struct Poll
{
    int dx = 0;
    int dy = 0;
    bool left = false;
    bool right = false;
    std::vector<int> down;
    std::vector<int> pressed;

    bool isDown(int code) const { return std::find(down.begin(), down.end(), code) != down.end(); }
    bool isPressed(int code) const { return std::find(pressed.begin(), pressed.end(), code) != pressed.end(); }
};

class InputUnderXvfb : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!onPath("Xvfb") || !onPath("xdotool"))
            GTEST_SKIP() << "Xvfb and xdotool are needed";
        signal(SIGPIPE, SIG_IGN); // a probe that died must fail the test, not end it
        ASSERT_TRUE(startServer()) << "no X display free in :" << FIRST_DISPLAY << "..:" << LAST_DISPLAY;
        std::string probe = selfDirectory() + "/input_probe";
        ASSERT_EQ(access(probe.c_str(), X_OK), 0) << probe;
        probePid = spawn({probe}, display, &probeIn, &probeOut);
        ASSERT_GT(probePid, 0);
        std::string line;
        ASSERT_TRUE(readLine(line, 10000)) << "the probe did not start";
        ASSERT_EQ(line, "window");
        // Without a window manager nobody gives the new window the focus: do
        // what a player's click would, and put the pointer in its middle,
        // away from every edge.
        std::string id = xdotoolOutput({"search", "--sync", "--name", "^input probe$"});
        ASSERT_FALSE(id.empty()) << "the probe's window was not found";
        id = id.substr(0, id.find('\n'));
        windowId = id;
        ASSERT_EQ(xdotool({"windowfocus", "--sync", id}), 0);
        ASSERT_EQ(xdotool({"mousemove", "--window", id, "320", "240"}), 0);
        send("init");
        ASSERT_TRUE(readLine(line, 10000)) << "the probe did not answer init";
        ASSERT_EQ(line, "ready");
        drain();
    }

    void TearDown() override
    {
        if (probePid > 0)
        {
            send("quit");
            // Any exit code will do (a leak checker may set one); it must end by itself.
            if (waitFor(probePid, 3000) < 0)
                ADD_FAILURE() << "the probe did not end";
        }
        if (probeIn >= 0)
            close(probeIn);
        if (probeOut >= 0)
            close(probeOut);
        if (serverPid > 0)
        {
            kill(serverPid, SIGTERM);
            waitFor(serverPid, 3000);
        }
        if (lockFd >= 0)
            close(lockFd);
    }

    // Takes the first display of the range that this test family does not
    // hold already and where an X server comes up.
    bool startServer()
    {
        for (int number = FIRST_DISPLAY; number <= LAST_DISPLAY; ++number)
        {
            std::string lockPath = "/tmp/vorlan_input_xvfb_" + std::to_string(number) + ".lock";
            int fd = open(lockPath.c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0666);
            if (fd < 0)
                continue;
            if (flock(fd, LOCK_EX | LOCK_NB) != 0)
            {
                close(fd);
                continue;
            }
            std::string name = ":" + std::to_string(number);
            std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
            struct stat info;
            bool busy = stat(socket.c_str(), &info) == 0;
            pid_t pid = busy ? -1 : spawn({"Xvfb", name, "-screen", "0", "1024x768x24", "-nolisten", "tcp", "-noreset"}, name,
                                          nullptr, nullptr);
            if (pid > 0 && waitForServer(pid, socket))
            {
                display = name;
                serverPid = pid;
                lockFd = fd;
                return true;
            }
            if (pid > 0)
                waitFor(pid, 1000);
            close(fd);
        }
        return false;
    }

    // The server is up when its socket exists and it is still running a
    // moment later (a server that lost the display to another exits at once).
    static bool waitForServer(pid_t pid, const std::string& socket)
    {
        auto deadline = Clock::now() + std::chrono::seconds(10);
        struct stat info;
        while (Clock::now() < deadline)
        {
            int status;
            if (waitpid(pid, &status, WNOHANG) == pid)
                return false;
            if (stat(socket.c_str(), &info) == 0)
            {
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
                return waitpid(pid, &status, WNOHANG) == 0;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        kill(pid, SIGKILL);
        return false;
    }

    int xdotool(std::vector<std::string> args)
    {
        args.insert(args.begin(), "xdotool");
        pid_t pid = spawn(args, display, nullptr, nullptr);
        return pid > 0 ? waitFor(pid, 10000) : -1;
    }

    // Runs xdotool and gives back what it printed (empty on failure).
    std::string xdotoolOutput(std::vector<std::string> args)
    {
        args.insert(args.begin(), "xdotool");
        int out = -1;
        pid_t pid = spawn(args, display, nullptr, &out);
        if (pid <= 0)
            return "";
        std::string text;
        auto deadline = Clock::now() + std::chrono::seconds(10);
        while (Clock::now() < deadline)
        {
            pollfd p = {out, POLLIN, 0};
            if (::poll(&p, 1, 100) <= 0)
                continue;
            char chunk[256];
            ssize_t n = read(out, chunk, sizeof(chunk));
            if (n <= 0)
                break;
            text.append(chunk, (size_t)n);
        }
        close(out);
        return waitFor(pid, 1000) == 0 ? text : "";
    }

    void send(const std::string& command)
    {
        std::string line = command + "\n";
        if (write(probeIn, line.data(), line.size()) != (ssize_t)line.size())
            ADD_FAILURE() << "could not talk to the probe";
    }

    bool readLine(std::string& line, int milliseconds)
    {
        auto deadline = Clock::now() + std::chrono::milliseconds(milliseconds);
        while (true)
        {
            size_t end = buffered.find('\n');
            if (end != std::string::npos)
            {
                line = buffered.substr(0, end);
                buffered.erase(0, end + 1);
                return true;
            }
            int left = (int)std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (left <= 0)
                return false;
            pollfd p = {probeOut, POLLIN, 0};
            if (::poll(&p, 1, left) <= 0)
                return false;
            char chunk[4096];
            ssize_t n = read(probeOut, chunk, sizeof(chunk));
            if (n <= 0)
                return false;
            buffered.append(chunk, (size_t)n);
        }
    }

    Poll poll()
    {
        Poll result;
        if (probeSilent)
            return result;
        send("poll");
        std::string line;
        if (!readLine(line, 5000))
        {
            // Give up on it at once rather than wait on every later poll.
            probeSilent = true;
            ADD_FAILURE() << "the probe did not answer a poll";
            return result;
        }
        std::istringstream in(line);
        std::string word;
        int left = 0;
        int right = 0;
        in >> word;
        EXPECT_EQ(word, "poll") << line;
        in >> result.dx >> result.dy >> left >> right;
        result.left = left != 0;
        result.right = right != 0;
        bool afterSlash = false;
        while (in >> word)
        {
            if (word == "/")
            {
                afterSlash = true;
                continue;
            }
            (afterSlash ? result.pressed : result.down).push_back((int)std::stoul(word, nullptr, 16));
        }
        EXPECT_TRUE(afterSlash) << "malformed poll: " << line;
        return result;
    }

    // Polls (at most for the time limit) until `done` holds for the last poll;
    // the deltas and presses of all those polls are summed into `total`.
    template <typename Done>
    Poll pollUntil(Done done, Poll& total, int milliseconds = 3000)
    {
        auto deadline = Clock::now() + std::chrono::milliseconds(milliseconds);
        Poll last;
        do
        {
            last = poll();
            total.dx += last.dx;
            total.dy += last.dy;
            total.pressed.insert(total.pressed.end(), last.pressed.begin(), last.pressed.end());
            if (done(last, total))
                break;
        } while (Clock::now() < deadline);
        return last;
    }

    // Forgets whatever happened before: polls until a poll sees nothing moving.
    void drain()
    {
        Poll total;
        pollUntil([](const Poll& p, const Poll&) { return p.dx == 0 && p.dy == 0; }, total);
    }

    // Moves the mouse relatively and sums the polls until that motion arrived.
    Poll move(int dx, int dy)
    {
        EXPECT_EQ(xdotool({"mousemove_relative", "--", std::to_string(dx), std::to_string(dy)}), 0);
        Poll total;
        pollUntil([&](const Poll&, const Poll& sum) { return sum.dx == dx && sum.dy == dy; }, total);
        return total;
    }

    std::string display;
    pid_t serverPid = -1;
    pid_t probePid = -1;
    int probeIn = -1;
    int probeOut = -1;
    int lockFd = -1;
    std::string buffered;
    bool probeSilent = false;
    std::string windowId; // the probe's X window
};

TEST_F(InputUnderXvfb, MouseMotionArrivesAsDeltasOfEachPoll)
{
    struct Move
    {
        int dx;
        int dy;
    };
    // Right and down, left and up (negative), and farther than the screen is
    // wide: the mouse is held relatively, so no edge stops it.
    const Move moves[] = {{30, 20}, {-15, -5}, {0, 7}, {-1500, 0}, {1200, -900}};
    for (const Move& m : moves)
    {
        Poll total = move(m.dx, m.dy);
        EXPECT_EQ(total.dx, m.dx) << m.dx << "," << m.dy;
        EXPECT_EQ(total.dy, m.dy) << m.dx << "," << m.dy;
        Poll still = poll();
        EXPECT_EQ(still.dx, 0);
        EXPECT_EQ(still.dy, 0);
    }
}

TEST_F(InputUnderXvfb, PointerMovedToPositionsMovesTheMouseByTheirDifference)
{
    // An absolute pointer (a virtual machine's, a remote desktop's, a tablet)
    // brings no relative motion, which the held mouse would otherwise report.
    // SetUp left the pointer at (320, 240) of the window.
    struct Jump
    {
        int x;
        int y;
        int dx;
        int dy;
    };
    const Jump jumps[] = {{400, 300, 80, 60}, {350, 310, -50, 10}, {20, 460, -330, 150}};
    for (const Jump& j : jumps)
    {
        ASSERT_EQ(xdotool({"mousemove", "--window", windowId, std::to_string(j.x), std::to_string(j.y)}), 0);
        Poll total;
        pollUntil([&](const Poll&, const Poll& sum) { return sum.dx == j.dx && sum.dy == j.dy; }, total);
        EXPECT_EQ(total.dx, j.dx) << j.x << "," << j.y;
        EXPECT_EQ(total.dy, j.dy) << j.x << "," << j.y;
    }
    // Relative motion after them is counted once, not again as a jump.
    Poll back = move(15, -5);
    EXPECT_EQ(back.dx, 15);
    EXPECT_EQ(back.dy, -5);
    Poll still = poll();
    EXPECT_EQ(still.dx, 0);
    EXPECT_EQ(still.dy, 0);
}

TEST_F(InputUnderXvfb, TwoMovesBetweenPollsAreSummed)
{
    ASSERT_EQ(xdotool({"mousemove_relative", "--", "12", "-4"}), 0);
    ASSERT_EQ(xdotool({"mousemove_relative", "--", "5", "9"}), 0);
    Poll total;
    pollUntil([](const Poll&, const Poll& sum) { return sum.dx == 17 && sum.dy == 5; }, total);
    EXPECT_EQ(total.dx, 17);
    EXPECT_EQ(total.dy, 5);
}

TEST_F(InputUnderXvfb, ButtonsAreDownWhileHeld)
{
    Poll total;
    ASSERT_EQ(xdotool({"mousedown", "1"}), 0);
    Poll p = pollUntil([](const Poll& last, const Poll&) { return last.left; }, total);
    EXPECT_TRUE(p.left);
    EXPECT_FALSE(p.right);
    EXPECT_TRUE(poll().left);
    ASSERT_EQ(xdotool({"mouseup", "1"}), 0);
    p = pollUntil([](const Poll& last, const Poll&) { return !last.left; }, total);
    EXPECT_FALSE(p.left);

    ASSERT_EQ(xdotool({"mousedown", "3"}), 0);
    p = pollUntil([](const Poll& last, const Poll&) { return last.right; }, total);
    EXPECT_TRUE(p.right);
    EXPECT_FALSE(p.left);
    ASSERT_EQ(xdotool({"mouseup", "3"}), 0);
    p = pollUntil([](const Poll& last, const Poll&) { return !last.right; }, total);
    EXPECT_FALSE(p.right);
}

TEST_F(InputUnderXvfb, HeldKeyGivesOnePressAndPressingAgainAnother)
{
    Poll total;
    ASSERT_EQ(xdotool({"keydown", "x"}), 0);
    Poll p = pollUntil([](const Poll& last, const Poll&) { return last.isDown(DIK_X); }, total);
    ASSERT_TRUE(p.isDown(DIK_X));
    for (int i = 0; i < 3; ++i)
    {
        Poll held = poll();
        EXPECT_TRUE(held.isDown(DIK_X));
        EXPECT_FALSE(held.isPressed(DIK_X));
    }
    EXPECT_EQ(std::count(total.pressed.begin(), total.pressed.end(), DIK_X), 1);

    ASSERT_EQ(xdotool({"keyup", "x"}), 0);
    p = pollUntil([](const Poll& last, const Poll&) { return !last.isDown(DIK_X); }, total);
    EXPECT_FALSE(p.isDown(DIK_X));

    Poll again;
    ASSERT_EQ(xdotool({"keydown", "x"}), 0);
    p = pollUntil([](const Poll& last, const Poll&) { return last.isDown(DIK_X); }, again);
    EXPECT_EQ(std::count(again.pressed.begin(), again.pressed.end(), DIK_X), 1);
    ASSERT_EQ(xdotool({"keyup", "x"}), 0);
}

TEST_F(InputUnderXvfb, KeysAndButtonsTappedBetweenPollsAreSeen)
{
    // Pressed and let go before the poll: each shows down in one poll and up
    // in the next, as a slow frame must see a player's taps.
    ASSERT_EQ(xdotool({"key", "--delay", "0", "t", "m", "BackSpace"}), 0);
    Poll total;
    Poll p = pollUntil([](const Poll& last, const Poll&) { return !last.down.empty(); }, total);
    EXPECT_TRUE(p.isDown(DIK_T));
    EXPECT_TRUE(p.isDown(DIK_M));
    EXPECT_TRUE(p.isDown(DIK_BACK));
    EXPECT_EQ(total.pressed.size(), 3u);
    Poll after = poll();
    EXPECT_TRUE(after.down.empty());
    EXPECT_TRUE(after.pressed.empty());

    ASSERT_EQ(xdotool({"click", "1"}), 0);
    p = pollUntil([](const Poll& last, const Poll&) { return last.left; }, total);
    EXPECT_TRUE(p.left);
    EXPECT_FALSE(poll().left);
}

TEST_F(InputUnderXvfb, WindowThatLosesTheFocusSeesNothingUntilItIsBack)
{
    Poll total;
    ASSERT_EQ(xdotool({"keydown", "space"}), 0);
    Poll p = pollUntil([](const Poll& last, const Poll&) { return last.isDown(DIK_SPACE); }, total);
    ASSERT_TRUE(p.isDown(DIK_SPACE));

    // Taken off the screen: no key down, no motion, and the pointer is free.
    ASSERT_EQ(xdotool({"windowunmap", "--sync", windowId}), 0);
    p = pollUntil([](const Poll& last, const Poll&) { return !last.isDown(DIK_SPACE); }, total);
    EXPECT_FALSE(p.isDown(DIK_SPACE));
    ASSERT_EQ(xdotool({"mousemove_relative", "--", "25", "0"}), 0);
    Poll away;
    for (int i = 0; i < 5; ++i)
    {
        Poll q = poll();
        away.dx += q.dx;
        EXPECT_FALSE(q.isDown(DIK_SPACE));
    }
    EXPECT_EQ(away.dx, 0);
    ASSERT_EQ(xdotool({"keyup", "space"}), 0);

    // Back in front: the reader takes the devices again on its own.
    ASSERT_EQ(xdotool({"windowmap", "--sync", windowId}), 0);
    ASSERT_EQ(xdotool({"windowfocus", "--sync", windowId}), 0);
    ASSERT_EQ(xdotool({"mousemove", "--window", windowId, "320", "240"}), 0);
    drain();
    Poll back = move(-40, 15);
    EXPECT_EQ(back.dx, -40);
    EXPECT_EQ(back.dy, 15);
}

TEST_F(InputUnderXvfb, EnterOfAltEnterNeverReachesTheGame)
{
    // The chord is the window's (full screen or a window): its Enter is
    // neither down nor pressed for the game, held or tapped between polls.
    auto returnSeen = [](const Poll& p) { return p.isDown(DIK_RETURN) || p.isPressed(DIK_RETURN); };
    Poll total;
    ASSERT_EQ(xdotool({"keydown", "Alt_L"}), 0);
    ASSERT_EQ(xdotool({"keydown", "Return"}), 0);
    Poll p = pollUntil([](const Poll& last, const Poll&) { return last.isDown(DIK_LMENU); }, total);
    ASSERT_TRUE(p.isDown(DIK_LMENU));
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(returnSeen(poll())) << "held";
    ASSERT_EQ(xdotool({"keyup", "Return"}), 0);
    ASSERT_EQ(xdotool({"keyup", "Alt_L"}), 0);
    pollUntil([](const Poll& last, const Poll&) { return !last.isDown(DIK_LMENU); }, total);
    EXPECT_FALSE(returnSeen(total)) << "held";

    Poll tapped;
    ASSERT_EQ(xdotool({"key", "--delay", "0", "alt+Return"}), 0);
    pollUntil([](const Poll&, const Poll& sum) { return sum.isPressed(DIK_LMENU); }, tapped);
    ASSERT_TRUE(tapped.isPressed(DIK_LMENU));
    EXPECT_FALSE(returnSeen(tapped)) << "tapped";
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(returnSeen(poll())) << "tapped";
}

TEST_F(InputUnderXvfb, EveryGameKeyArrivesUnderItsCode)
{
    struct Key
    {
        const char* keysym;
        int code;
    };
    const Key keys[] = {
        {"Escape", DIK_ESCAPE}, {"1", DIK_1},         {"2", DIK_2},     {"3", DIK_3},
        {"4", DIK_4},           {"space", DIK_SPACE}, {"c", DIK_C},     {"v", DIK_V},
        {"x", DIK_X},           {"p", DIK_P},         {"d", DIK_D},     {"y", DIK_Y},
        {"n", DIK_N},           {"BackSpace", DIK_BACK}, {"Return", DIK_RETURN}, {"a", DIK_A},
        {"q", DIK_Q},           {"z", DIK_Z},         {"m", DIK_M},     {"0", DIK_0},
        {"9", DIK_9},
    };
    for (const Key& key : keys)
    {
        SCOPED_TRACE(key.keysym);
        Poll total;
        ASSERT_EQ(xdotool({"keydown", key.keysym}), 0);
        Poll p = pollUntil([](const Poll& last, const Poll&) { return !last.down.empty(); }, total);
        EXPECT_EQ(p.down, std::vector<int>{key.code});
        EXPECT_EQ(total.pressed, std::vector<int>{key.code});
        ASSERT_EQ(xdotool({"keyup", key.keysym}), 0);
        p = pollUntil([](const Poll& last, const Poll&) { return last.down.empty(); }, total);
        EXPECT_TRUE(p.down.empty());
    }
}

}  // namespace

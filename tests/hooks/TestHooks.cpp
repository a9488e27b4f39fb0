#include "hooks/TestHooks.h"

#include "platform/D3D9Test.h"
#include "platform/GamePad.h"
#include "platform/PlatformFrameMarks.h"
#include "platform/PlatformWindow.h"

#include "table/ai/FoosballAI.h"
#include "table/ai/Opponent.h"
#include "table/simulation/FoosballSimulation.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <fcntl.h>
#include <unistd.h>

const char* const kOpponentsConcedeVariable = "VORLAN_TEST_OPPONENTS_CONCEDE";
const char* const kOpponentsScoreVariable = "VORLAN_TEST_OPPONENTS_SCORE";
const char* const kBallAtVariable = "VORLAN_TEST_BALL_AT";
const char* const kDeviceFailureVariable = "VORLAN_TEST_D3D9";
const char* const kPresentCountVariable = "VORLAN_TEST_PRESENTS";
const char* const kPointerFramesVariable = "VORLAN_TEST_POINTER_FRAMES";
const char* const kPadScriptVariable = "VORLAN_TEST_PAD";

namespace
{
// Seconds the ball stays in play before the script acts: long enough for
// the kick-off to be seen; a script that watches the ball come to rest
// sees the kick-off ball first, however slowly it gets to the match.
constexpr float scriptDelay = 0.5f;
constexpr float placeDelay = 15.0f;
// Where a goal is made: just inside a goal mouth, at mid-width, rolling on
// into the goal (units, units per second).
constexpr float goalDepth = 5.0f;
constexpr float goalSpeed = 60.0f;
// A placed ball rolls this fast along the table and stops within a few
// hundredths of a unit (units per second).
constexpr float placedBallSpeed = 0.5f;

enum class Script
{
    concede,   // the ball into the opponent's own goal, again and again
    score,     // the ball into the human's goal, again and again
    placeBall  // the ball to one point, once
};

class ScriptedAI : public FoosballAI
{
public:
    // Takes the original's strength and random source.
    ScriptedAI(const FoosballAI& original, Script script, float x, float z) : script(script), placeX(x), placeZ(z)
    {
        rotateSpeed = original.rotateSpeed;
        moveSpeed = original.moveSpeed;
        shotSpeed = original.shotSpeed;
        lowerDistance = original.lowerDistance;
        liftDistance = original.liftDistance;
        reactionTime = original.reactionTime;
        planVelocityLimit = original.planVelocityLimit;
        shootVelocityLimit = original.shootVelocityLimit;
        aimErrorMoving = original.aimErrorMoving;
        aimErrorSlow = original.aimErrorSlow;
        keeperFollows = original.keeperFollows;
        keeperFollowRange = original.keeperFollowRange;
        passChance = original.passChance;
        random = original.random;
    }

    void update(float dt) override
    {
        FoosballAI::update(dt);
        bool finished = script == Script::placeBall && placedOnce;
        if (!simulation || simulation->ballState != FoosballSimulation::IN_PLAY || finished)
        {
            inPlay = 0.0f;
            return;
        }
        inPlay += dt;
        if (inPlay < (script == Script::placeBall ? placeDelay : scriptDelay))
            return;
        inPlay = 0.0f;
        const float length = FoosballSimulation::TABLE_LENGTH;
        const float middle = FoosballSimulation::TABLE_WIDTH / 2.0f;
        const float height = FoosballSimulation::BALL_RADIUS;
        switch (script)
        {
        case Script::concede:
            simulation->ballPosition = {length + goalDepth, height, middle};
            simulation->ballVelocity = {goalSpeed, 0.0f, 0.0f};
            break;
        case Script::score:
            simulation->ballPosition = {-goalDepth, height, middle};
            simulation->ballVelocity = {-goalSpeed, 0.0f, 0.0f};
            break;
        case Script::placeBall:
            simulation->ballPosition = {placeX, height, placeZ};
            simulation->ballVelocity = {placedBallSpeed, 0.0f, 0.0f};
            simulation->ballSpin = 0.0f;
            placedOnce = true;
            break;
        }
        simulation->ballResting = false;
    }

    // Every scripted control shares the one place: the first match only.
    static bool placedOnce;

private:
    Script script;
    float placeX, placeZ; // table units, the simulation's frame
    float inPlay = 0.0f;  // seconds the ball has been in play without a pause
};

bool ScriptedAI::placedOnce = false;

bool switchOn(const char* variable)
{
    const char* value = std::getenv(variable);
    return value && std::strcmp(value, "1") == 0;
}

// "x,z" as two numbers and nothing else.
bool readPoint(const char* text, float& x, float& z)
{
    if (!text)
        return false;
    char* end = nullptr;
    x = std::strtof(text, &end);
    if (end == text || *end != ',')
        return false;
    const char* second = end + 1;
    z = std::strtof(second, &end);
    return end != second && *end == '\0';
}

// The platform keeps one frame-mark hook; every test hook that wants the
// marks listens through this one.
typedef void (*FrameMarkListener)(const char* part);
std::vector<FrameMarkListener> markListeners;

void listenToFrameMarks(FrameMarkListener listener)
{
    if (std::find(markListeners.begin(), markListeners.end(), listener) == markListeners.end())
        markListeners.push_back(listener);
    platformSetFrameMarkHook(
        [](void*, const char* part) {
            for (FrameMarkListener each : markListeners)
                each(part);
        },
        nullptr);
}

// A file the hook named by variable writes into, opened afresh (emptied), or
// -1 when the variable is not set or the file cannot be made.
int openHookFile(const char* variable, int flags)
{
    const char* path = std::getenv(variable);
    if (!path || !*path)
        return -1;
    return open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | flags, 0644);
}
} // namespace

bool applyTestHooks(std::vector<Opponent*>& roster)
{
    float x = 0.0f, z = 0.0f;
    Script script;
    if (switchOn(kOpponentsConcedeVariable))
        script = Script::concede;
    else if (switchOn(kOpponentsScoreVariable))
        script = Script::score;
    else if (readPoint(std::getenv(kBallAtVariable), x, z))
        script = Script::placeBall;
    else
        return false;
    for (Opponent* opponent : roster)
    {
        FoosballAI* scripted = new ScriptedAI(*opponent->ai, script, x, z);
        delete opponent->ai;
        opponent->ai = scripted;
    }
    return true;
}

bool applyDeviceFailureHook()
{
    const char* failure = std::getenv(kDeviceFailureVariable);
    if (!failure)
        return false;
    D3D9TestSettings& settings = d3d9TestSettings();
    if (std::strcmp(failure, "noruntime") == 0)
        settings.noRuntime = true;
    else if (std::strcmp(failure, "shadermodel1") == 0)
    {
        settings.overrideShaderVersions = true;
        settings.vertexShaderMajor = 1;
        settings.vertexShaderMinor = 1;
        settings.pixelShaderMajor = 1;
        settings.pixelShaderMinor = 4;
    }
    else if (std::strcmp(failure, "nomode") == 0)
    {
        settings.overrideModes = true;
        settings.modes = {{800, 600, 60, D3DFMT_X8R8G8B8}, {1280, 1024, 60, D3DFMT_X8R8G8B8}};
        settings.currentMode = {1280, 1024, 60, D3DFMT_X8R8G8B8};
    }
    else if (std::strcmp(failure, "nodevice") == 0)
        settings.createDeviceResult = D3DERR_OUTOFVIDEOMEMORY;
    else
        return false;
    return true;
}

bool applyPresentCountHook()
{
    static int file = -1;
    static unsigned long presented = 0;
    static unsigned long heldBack = 0;
    file = openHookFile(kPresentCountVariable, 0);
    if (file < 0)
        return false;
    listenToFrameMarks([](const char* part) {
        if (std::strcmp(part, "pace_wait") == 0)
        {
            ++heldBack;
            return;
        }
        if (std::strcmp(part, "resolve") != 0)  // inside a present that shows the frame
            return;
        // Both counts only grow, so each line covers the one before.
        char line[64];
        int length = std::snprintf(line, sizeof line, "%lu %lu\n", ++presented, heldBack);
        if (pwrite(file, line, static_cast<size_t>(length), 0) != length)
            return;
    });
    return true;
}

bool applyPointerFrameHook()
{
    static int file = -1;
    file = openHookFile(kPointerFramesVariable, O_APPEND);
    if (file < 0)
        return false;
    listenToFrameMarks([](const char* part) {
        // The frame reads the input before it draws, and nothing pumps the
        // system's events until its present is over: the position at the
        // frame's first mark is the one it read and drew.
        static bool inFrame = false;
        static bool resolved = false;
        static bool read = false;
        static int x = 0, y = 0;
        static bool shown = false;
        static int shownX = 0, shownY = 0;
        if (std::strcmp(part, "pace_wait") == 0)  // between frames
            return;
        if (!inFrame)
        {
            inFrame = true;
            resolved = false;
            Uint32 window = 0;
            read = platformPointerPosition(&window, &x, &y);
        }
        if (std::strcmp(part, "resolve") == 0)
            resolved = true;
        if (std::strcmp(part, "present") != 0)
            return;
        inFrame = false;
        // A lost device's present shows nothing.
        if (!resolved || !read || (shown && x == shownX && y == shownY))
            return;
        timespec now;
        clock_gettime(CLOCK_MONOTONIC, &now);
        shown = true;
        shownX = x;
        shownY = y;
        char line[96];
        int length = std::snprintf(line, sizeof line, "%d %d %lld.%09ld\n", x, y, static_cast<long long>(now.tv_sec),
                                   static_cast<long>(now.tv_nsec));
        if (write(file, line, static_cast<size_t>(length)) != length)
            return;
    });
    return true;
}

namespace
{
int padFile = -1;
int padHandle = -1;
bool padPlugged = false;
std::string padPending; // read from the file, not yet carried out
int padWait = 0;        // frames still to be shown before the next line

const char* const buttonNames[GAMEPAD_BUTTON_COUNT] = {
    "a", "b", "x", "y", "back", "guide", "start", "leftstick", "rightstick", "leftshoulder", "rightshoulder",
    "dpup", "dpdown", "dpleft", "dpright"};
const char* const axisNames[GAMEPAD_AXIS_COUNT] = {"leftx", "lefty", "rightx", "righty", "lefttrigger",
                                                   "righttrigger"};

int indexOf(const char* const* names, int count, const std::string& name)
{
    for (int i = 0; i < count; ++i)
        if (name == names[i])
            return i;
    return -1;
}

// A whole decimal number in [low, high] and nothing else.
bool readNumber(const std::string& text, long low, long high, int& value)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    long number = std::strtol(text.c_str(), &end, 10);
    if (*end != '\0' || number < low || number > high)
        return false;
    value = static_cast<int>(number);
    return true;
}

void plugPad()
{
    padHandle = gamePadTestPlug();
    if (padHandle < 0)
        std::fprintf(stderr, "%s: the virtual pad could not be plugged in\n", kPadScriptVariable);
}

// A wait always applies, a plug only with the pad out, everything else only
// with it in (a line for a pad pulled out is dropped, as a real pad's presses
// would be).
bool appliesNow(const PadScriptLine& line)
{
    if (line.kind == PadScriptLine::frames)
        return true;
    if (line.kind == PadScriptLine::plug)
        return padHandle < 0;
    return padHandle >= 0;
}

void carryOut(const PadScriptLine& line)
{
    switch (line.kind)
    {
    case PadScriptLine::press:
    case PadScriptLine::release:
        gamePadTestSetButton(padHandle, line.target, line.kind == PadScriptLine::press);
        break;
    case PadScriptLine::axis:
        gamePadTestSetAxis(padHandle, line.target, static_cast<int16_t>(line.value));
        break;
    case PadScriptLine::frames:
        padWait = line.value;
        break;
    case PadScriptLine::unplug:
        gamePadTestUnplug(padHandle);
        padHandle = -1;
        break;
    case PadScriptLine::plug:
        plugPad();
        break;
    case PadScriptLine::invalid:
        break;
    }
}

// Between two shown frames: the lines appended since, up to the first that
// asks to wait.
void playPad(const char* part)
{
    if (std::strcmp(part, "resolve") != 0) // inside a present that shows the frame
        return;
    if (!padPlugged)
    {
        // The game has started the pads by its first frame; plugged in
        // here, the pad is there from the first menu on.
        padPlugged = true;
        plugPad();
    }
    if (padWait > 0 && --padWait > 0)
        return;
    char buffer[512];
    ssize_t got;
    while ((got = read(padFile, buffer, sizeof buffer)) > 0)
        padPending.append(buffer, static_cast<size_t>(got));
    size_t end;
    while (padWait == 0 && (end = padPending.find('\n')) != std::string::npos)
    {
        std::string text = padPending.substr(0, end);
        padPending.erase(0, end + 1);
        PadScriptLine line = readPadScriptLine(text.c_str());
        if (line.kind == PadScriptLine::invalid)
            std::fprintf(stderr, "%s: cannot read the line \"%s\"\n", kPadScriptVariable, text.c_str());
        else if (appliesNow(line))
            carryOut(line);
    }
}
} // namespace

PadScriptLine readPadScriptLine(const char* text)
{
    PadScriptLine line;
    std::vector<std::string> words;
    std::string word;
    for (const char* c = text;; ++c)
    {
        if (*c == ' ' || *c == '\t' || *c == '\r' || *c == '\0')
        {
            if (!word.empty())
                words.push_back(word);
            word.clear();
            if (*c == '\0')
                break;
        }
        else
            word += *c;
    }
    if (words.size() == 2 && (words[0] == "press" || words[0] == "release"))
    {
        line.target = indexOf(buttonNames, GAMEPAD_BUTTON_COUNT, words[1]);
        if (line.target >= 0)
            line.kind = words[0] == "press" ? PadScriptLine::press : PadScriptLine::release;
    }
    else if (words.size() == 3 && words[0] == "axis")
    {
        line.target = indexOf(axisNames, GAMEPAD_AXIS_COUNT, words[1]);
        bool trigger = line.target == GAMEPAD_LEFT_TRIGGER || line.target == GAMEPAD_RIGHT_TRIGGER;
        if (line.target >= 0 && readNumber(words[2], trigger ? 0 : -32768, 32767, line.value))
            line.kind = PadScriptLine::axis;
    }
    else if (words.size() == 2 && words[0] == "frames")
    {
        if (readNumber(words[1], 1, 100000, line.value))
            line.kind = PadScriptLine::frames;
    }
    else if (words.size() == 1 && words[0] == "unplug")
        line.kind = PadScriptLine::unplug;
    else if (words.size() == 1 && words[0] == "plug")
        line.kind = PadScriptLine::plug;
    if (line.kind == PadScriptLine::invalid || line.kind == PadScriptLine::frames ||
        line.kind == PadScriptLine::unplug || line.kind == PadScriptLine::plug)
        line.target = -1;
    if (line.kind == PadScriptLine::invalid)
        line.value = 0;
    return line;
}

bool applyPadScriptHook()
{
    const char* path = std::getenv(kPadScriptVariable);
    if (!path || !*path)
        return false;
    padFile = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (padFile < 0)
    {
        std::fprintf(stderr, "%s: cannot open %s\n", kPadScriptVariable, path);
        return false;
    }
    listenToFrameMarks(playPad);
    return true;
}

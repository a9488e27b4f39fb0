// Frame time of a whole match frame against the table alone, in one run: the
// match screen as the game makes it (camera, light, shadow map, table, the
// human's control with a new profile's settings, the first opponent) on the
// renderer as the game makes it, 1024 x 768 with the device's multisampling
// (none on a software rasteriser) and shadows on, on whatever GL the process
// gets (run it under Mesa's software rasteriser with LP_NUM_THREADS=8 and
// =2). VORLAN_BENCH_NO_MSAA=1 draws without multisampling whatever the
// adapter offers.
//
// Two kinds of frame take turns, so that both see the same machine; every
// frame ends with glFinish, so the time is the whole frame's:
//   table  the table's pieces placed and the scene drawn, no screen at all;
//   match  the reference player's input polled, the match screen's update
//          (keys, goal rules, 16 physics sub-steps of both controls and the
//          simulation, announcements, spin meter, the table's pieces) and the
//          frame with its HUD and an announcement always on show.
// Each figure is the median of its frames. In the same rounds a third frame,
// a match frame, is timed part by part (FrameParts: the update before the
// drawing, the shadow pass, the scene pass, the HUD's sprite pass, the
// overlay's, the resolve and the presentation). Then the device is made again
// with the other choice of multisampling (4x forced on when it was made
// without, off when with) and match frames are timed once more.
//
// Prints, last:
//   msaa<N>_part_ms_<part>, msaa<N>_frame_ms_match   with N samples instead
//   multisamples                                     the device's, as made
//   part_ms_<part>, part_ms_sum                      a match frame, part by part
//   frame_ms_table, frame_ms_match                   the two frames
//   match_over_table                                 the second over the first
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/audio/ZESoundSystem.h"
#include "engine/input/ZEInput.h"
#include "game/app/FoosballGame.h"
#include "game/match/FoosballDisplayer.h"
#include "game/match/MatchScreen.h"
#include "game/state/Profile.h"
#include "game/widgets/VLFontBig.h"
#include "game/widgets/VLFontSmall.h"
#include "game/widgets/VLSkin.h"
#include "scenarios/MatchTableScene.h"
#include "scenarios/ReferencePlayer.h"
#include "support/FrameTiming.h"
#include "table/control/AssistedControl.h"
#include "table/simulation/MatchSounds.h"

namespace
{
// VORLAN_BENCH_SMOKE=1 (the test suite's short run) draws two rounds only.
const bool smokeRun = std::getenv("VORLAN_BENCH_SMOKE") != nullptr;
const int warmUpFrames = smokeRun ? 1 : 10; // of each kind, before any is measured
const int measuredRounds = smokeRun ? 2 : 60; // each round draws one frame of each kind
const float frameSeconds = 0.016f; // the match's dt: sixteen sub-steps
} // namespace

int main()
{
    setenv("ALSOFT_DRIVERS", "null", 0);
    MatchTableScene scene;
    if (!scene.openRenderer(std::getenv("VORLAN_BENCH_NO_MSAA") == nullptr))
    {
        std::fprintf(stderr, "vorlan_bench_match: %s\n", scene.failure.c_str());
        return 1;
    }
    ZERenderer* renderer = scene.renderer;

    // The application object around the scene's renderer: sound on OpenAL's
    // null device, the cache, the skin and the fonts.
    FoosballGame* game = new FoosballGame();
    ZERenderer* ownRenderer = game->renderer;
    game->renderer = renderer;
    game->resources = scene.cache;
    if (!game->soundSystem->init())
    {
        std::fprintf(stderr, "vorlan_bench_match: no sound system\n");
        return 1;
    }
    scene.cache->soundSystem = game->soundSystem;
    game->skin = new VLSkin(renderer);
    game->smallFont = new VLFontSmall(scene.cache);
    game->bigFont = new VLFontBig(scene.cache);
    Profile* profile = new Profile("BENCH");
    game->gameState.profiles.push_back(profile);
    game->gameState.currentProfile = profile;
    game->gameState.currentLevel = 0;

    MatchScreen* screen = new MatchScreen(renderer, game);
    screen->init();
    screen->finishLoading();
    if (renderer->shadowMap == nullptr)
    {
        std::fprintf(stderr, "vorlan_bench_match: no shadow map on this device\n");
        return 1;
    }
    game->matchScreen = screen;
    renderer->currentScreen = screen;
    screen->onEnter();
    screen->transitionState = VLScreen::shown;

    ReferencePlayer player(screen->simulation, *screen->userControl, 7);
    unsigned char keys[256];
    DIMOUSESTATE mouse;

    auto tableFrame = [&] {
        return finishedFrameMs([&] {
            renderer->currentScreen = nullptr;
            screen->displayer->update();
            renderer->render();
        });
    };
    auto matchUpdate = [&] {
        renderer->currentScreen = screen;
        player.think(frameSeconds, keys, mouse);
        game->input->updateScripted(keys, mouse);
        // An announcement on show in every frame, as after a goal.
        if (!screen->announcements.active && screen->announcements.pending.empty())
            screen->announcements.push("BOB SCORES", screen->goalPicture);
        screen->update(frameSeconds);
    };
    auto matchFrame = [&] {
        return finishedFrameMs([&] {
            matchUpdate();
            renderer->render();
        });
    };
    auto timedMatchFrame = [&](FrameParts& parts) { parts.time(matchUpdate, [&] { renderer->render(); }); };
    // A match that ended starts again, so that every frame is one of play.
    auto keepPlaying = [&] {
        if (screen->simulation.ballState == FoosballSimulation::MATCH_OVER)
        {
            screen->onLeave();
            screen->onEnter();
            screen->transitionState = VLScreen::shown;
        }
    };

    int samples = backBufferSamples(renderer);
    FrameParts parts;
    std::vector<double> table, match;
    for (int round = -warmUpFrames; round < measuredRounds; ++round)
    {
        double t = tableFrame(), m = matchFrame();
        if (round >= 0)
        {
            table.push_back(t);
            match.push_back(m);
            timedMatchFrame(parts);
        }
        keepPlaying();
    }
    double tableMs = median(table), matchMs = median(match);

    // The other choice of multisampling, on the same machine a little later.
    int otherSamples = samples > 0 ? 0 : 4;
    FrameParts otherParts;
    std::vector<double> otherMatch;
    bool otherMade = resetWithSamples(renderer, otherSamples);
    for (int round = -warmUpFrames; otherMade && round < measuredRounds; ++round)
    {
        double m = matchFrame();
        if (round >= 0)
        {
            otherMatch.push_back(m);
            timedMatchFrame(otherParts);
        }
        keepPlaying();
    }

    const char* threads = std::getenv("LP_NUM_THREADS");
    std::printf("renderer: %s\n", (const char*)glGetString(GL_RENDERER));
    std::printf("lp_num_threads: %s\n", threads != nullptr ? threads : "default");
    if (otherMade)
    {
        std::string prefix = "msaa" + std::to_string(otherSamples) + "_";
        otherParts.print(prefix);
        std::printf("%sframe_ms_match: %.2f\n", prefix.c_str(), median(otherMatch));
    }
    else
        std::printf("msaa%d: not available\n", otherSamples);
    std::printf("multisamples: %d\n", samples);
    parts.print("");
    std::printf("frame_ms_table: %.2f\n", tableMs);
    std::printf("frame_ms_match: %.2f\n", matchMs);
    std::printf("match_over_table: %.3f\n", matchMs / tableMs);
    std::fflush(stdout);

    // The game gives back its screen, skin, fonts and sound system; the
    // renderer and the cache are the scene's, which goes last.
    renderer->currentScreen = nullptr;
    screen->sounds->stopRolling();
    game->releaseScreens();
    game->renderer = ownRenderer;
    game->resources = nullptr;
    delete game;
    scene.destroy();
    return 0;
}

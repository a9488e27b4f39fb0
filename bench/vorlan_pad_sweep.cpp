// vorlan_pad_sweep: how the game pad's stick shape plays. The reference
// player plays seeded headless matches with the mouse and, through its hand
// on a pad (ReferencePad: a thumb error, a stick that rests off centre), with
// several dead zones, curves and speeds of the pad mapping, against the
// first, the fifth and the last opponent. Prints per setting the share of matches won
// and the goal difference per match, as "name: value".
//   vorlan_pad_sweep [--matches N]   (VORLAN_BENCH_SMOKE=1: one match, two settings)

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "scenarios/HeadlessMatch.h"

namespace {

struct Setting {
    std::string name;
    bool onPad;
    float deadZone, curve, speed;
};

struct Tally {
    int won = 0;
    int played = 0;
    int goalDifference = 0;
};

Tally play(const Setting& setting, int level, int matches)
{
    std::vector<HeadlessMatchResult> results(matches);
    std::vector<std::thread> threads;
    for (int i = 0; i < matches; ++i) {
        threads.emplace_back([&, i] {
            HeadlessMatchSetup setup;
            setup.level = level;
            setup.seed = 1000 + i;
            setup.timeLimit = 900.0f;
            setup.onPad = setting.onPad;
            setup.padDeadZone = setting.deadZone;
            setup.padCurve = setting.curve;
            setup.padSpeed = setting.speed;
            results[i] = playHeadlessMatch(setup);
        });
        if (threads.size() == 3) {
            for (std::thread& t : threads)
                t.join();
            threads.clear();
        }
    }
    for (std::thread& t : threads)
        t.join();
    Tally tally;
    for (const HeadlessMatchResult& r : results) {
        ++tally.played;
        if (r.goals[0] > r.goals[1] && !r.timedOut)
            ++tally.won;
        tally.goalDifference += r.goals[0] - r.goals[1];
    }
    return tally;
}

}

int main(int argc, char** argv)
{
    bool smoke = std::getenv("VORLAN_BENCH_SMOKE") != nullptr;
    int matches = smoke ? 1 : 12;
    if (argc == 3 && std::strcmp(argv[1], "--matches") == 0)
        matches = std::atoi(argv[2]);
    if (matches < 1) {
        std::fprintf(stderr, "usage: vorlan_pad_sweep [--matches N]\n");
        return 2;
    }
    std::vector<Setting> settings = {
        {"mouse", false, 0.0f, 0.0f, 0.0f},
        {"pad_dz0.18_curve2_speed2400", true, 0.18f, 2.0f, 2400.0f},
    };
    if (!smoke) {
        const Setting more[] = {
            {"pad_dz0.08_curve2_speed2400", true, 0.08f, 2.0f, 2400.0f},
            {"pad_dz0.30_curve2_speed2400", true, 0.30f, 2.0f, 2400.0f},
            {"pad_dz0.18_curve1_speed2400", true, 0.18f, 1.0f, 2400.0f},
            {"pad_dz0.18_curve3_speed2400", true, 0.18f, 3.0f, 2400.0f},
            {"pad_dz0.18_curve2_speed1200", true, 0.18f, 2.0f, 1200.0f},
            {"pad_dz0.18_curve2_speed4800", true, 0.18f, 2.0f, 4800.0f},
        };
        settings.insert(settings.end(), std::begin(more), std::end(more));
    }
    for (int level : {0, 4, 7}) {
        for (const Setting& setting : settings) {
            Tally t = play(setting, level, matches);
            std::printf("%s_level%d_won_share: %.2f\n", setting.name.c_str(), level, (double)t.won / t.played);
            std::printf("%s_level%d_goal_difference_per_match: %.2f\n", setting.name.c_str(), level,
                        (double)t.goalDifference / t.played);
            std::fflush(stdout);
        }
    }
    return 0;
}

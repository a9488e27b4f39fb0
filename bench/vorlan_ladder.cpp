// vorlan_ladder: the strength ladder. Plays N seeded matches of the reference
// player against each of the eight opponents and prints one CSV row per
// opponent. Same seed, same output, whatever the number of threads.
//   vorlan_ladder --matches N --seed S --threads T
// Goals and dead balls per opponent go to stderr, so stdout stays plain CSV.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "scenarios/Ladder.h"

namespace {

void usage()
{
    std::fprintf(stderr, "usage: vorlan_ladder [--matches N] [--seed S] [--threads T]\n");
}

bool parseNumber(const char* text, unsigned long long& value)
{
    char* end = nullptr;
    value = std::strtoull(text, &end, 10);
    return end != text && *end == '\0';
}

}

int main(int argc, char** argv)
{
    unsigned long long matches = 20;
    unsigned long long seed = 1;
    unsigned long long threads = 4;
    for (int i = 1; i < argc; i += 2) {
        unsigned long long* target = nullptr;
        if (std::strcmp(argv[i], "--matches") == 0)
            target = &matches;
        else if (std::strcmp(argv[i], "--seed") == 0)
            target = &seed;
        else if (std::strcmp(argv[i], "--threads") == 0)
            target = &threads;
        if (target == nullptr || i + 1 >= argc || !parseNumber(argv[i + 1], *target)) {
            usage();
            return 2;
        }
    }
    if (matches < 1 || matches > 100000 || threads < 1 || threads > 256) {
        usage();
        return 2;
    }

    std::vector<LadderRow> rows = runLadder(static_cast<int>(matches), seed, static_cast<int>(threads));
    std::fputs(ladderCsv(rows).c_str(), stdout);
    for (const LadderRow& row : rows) {
        std::fprintf(stderr, "%d %s: goals %d:%d, dead balls key %d, automatic %d, claimed %d\n", row.level,
                     row.name.c_str(), row.referenceGoals, row.opponentGoals, row.deadBallsByKey,
                     row.deadBallsAutomatic, row.deadBallsClaimed);
    }
    return 0;
}

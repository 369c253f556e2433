// What the thinking sign costs the search: bench's positions searched to a
// fixed depth with the game screen redrawn and presented after every
// iteration, against the same searches with nothing drawn. The node counts
// are the same; the difference in node rate is the sign's cost. On a busy
// machine the two rates wander apart by more than that, so the time spent
// inside the redraws, as a share of the search's, is reported as well.
//
//   cd a run directory prepared from data/ && thinking_bench [depth] [rounds]
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "commands/search_bench.h"
#include "engine/engine.h"
#include "engine/search.h"
#include "platform/video.h"
#include "shell/shell.h"
#include "ui/app_state.h"
#include "ui/game_screen.h"
#include "ui/screen.h"
#include "ui/skin.h"

namespace {

int redraws;
double hookSeconds;
void CountedIteration() {
    redraws++;
    const auto start = std::chrono::steady_clock::now();
    ShowIteration();
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    hookSeconds += spent.count();
}

double NodesPerSecond(int depth, bool sign, uint64_t *nodes, double *seconds) {
    iterationDone = sign ? CountedIteration : nullptr;
    if (sign) BeginThinking(0);
    const auto start = std::chrono::steady_clock::now();
    const BenchResult r = RunBench(depth, nullptr);
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    EndThinking();
    *nodes = r.nodes;
    *seconds = spent.count();
    return r.nodes / spent.count();
}

}  // namespace

int main(int argc, char **argv) {
    const int depth = argc > 1 ? atoi(argv[1]) : BENCH_DEFAULT_DEPTH;
    const int rounds = argc > 2 ? atoi(argv[2]) : 3;
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    Screen = OpenVideo(1);
    if (!Screen) {
        fprintf(stderr, "thinking_bench: no video\n");
        return 1;
    }
    InitEngine();
    SetDefaultSettings(&appState.settings);
    SetDefaultSkinColours();
    ReadSkinFile();
    StartNewGame();
    showStatusPanel = 1;
    double without = 0, with = 0, searchSeconds = 0, seconds = 0;
    uint64_t nodesWithout = 0, nodesWith = 0;
    // Alternating rounds, the best of each, so that a busy moment of the
    // machine weighs on neither side alone.
    for (int i = 0; i < rounds; i++) {
        // Each side goes first in every other round.
        double a, b;
        redraws = 0;
        hookSeconds = 0;
        if (i % 2 == 0) {
            a = NodesPerSecond(depth, false, &nodesWithout, &seconds);
            b = NodesPerSecond(depth, true, &nodesWith, &searchSeconds);
        } else {
            b = NodesPerSecond(depth, true, &nodesWith, &searchSeconds);
            a = NodesPerSecond(depth, false, &nodesWithout, &seconds);
        }
        fprintf(stderr, "round %d: without %.0f, with %.0f nodes/s; drawing %.1f ms of %.0f ms (%.2f%%)\n", i + 1, a, b,
                hookSeconds * 1000, searchSeconds * 1000, hookSeconds / searchSeconds * 100);
        if (a > without) without = a;
        if (b > with) with = b;
    }
    printf("depth %d: %llu nodes; without the sign %.0f nodes/s, with it %.0f nodes/s (%d redraws a round): %+.2f%%\n",
           depth, (unsigned long long)nodesWith, without, with, redraws, (with - without) / without * 100.0);
    if (nodesWith != nodesWithout) {
        fprintf(stderr, "thinking_bench: the sign changed the search (%llu against %llu nodes)\n",
                (unsigned long long)nodesWith, (unsigned long long)nodesWithout);
        return 1;
    }
    CloseVideo();
    return 0;
}

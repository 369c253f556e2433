// Evaluation speed over the Win At Chess positions: evaluations per second
// over the full window, and the time of each lazy stage.
//
//   eval_bench [EPD file] [repetitions]
//
// Each stage is measured by forcing Evaluate to stop after it: a window far
// from the material balance ends it after the first stage (material only), a
// large positional margin with a zero piece margin after the second, and the
// full window computes everything.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "commands/engine_hooks.h"
#include "engine/engine.h"
#include "engine/evaluate.h"
#include "engine/hashtable.h"
#include "engine/position.h"
#include "engine/search_state.h"
#include "records/epd.h"

namespace {

struct Stage {
    const char *name;
    double seconds = 0;
    long evaluations = 0;
};

double Now() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Sink so that the compiler keeps every call.
volatile int scoreSink;

enum { MATERIAL_ONLY, POSITIONAL, FULL };

void SetMargins(int stage) {
    for (int c = 0; c < 2; c++) {
        maxPositionalScore[c] = stage == MATERIAL_ONLY ? LAZY_MARGIN_START : 100000;
        lazyMargin[c] = stage == POSITIONAL ? -100000 : LAZY_MARGIN_START;
    }
}

}  // namespace

int main(int argc, char **argv) {
    const char *path = argc > 1 ? argv[1] : "tests/fixtures/epd/wac.epd";
    const int repetitions = argc > 2 ? atoi(argv[2]) : 20000;
    InstallEngineHooks();
    InitEngine();

    std::vector<std::vector<char>> lines;
    FILE *f = fopen(path, "r");
    if (!f) {
        fprintf(stderr, "Error opening file %s\n", path);
        return 1;
    }
    char buffer[512];
    while (fgets(buffer, sizeof buffer, f))
        if (buffer[0] != '\n') lines.emplace_back(buffer, buffer + strlen(buffer) + 1);
    fclose(f);

    Stage stages[3] = {
        {"material only (first lazy stage)"}, {"positional terms (second lazy stage)"}, {"full evaluation"}};
    long special = 0;
    for (auto &line : lines) {
        if (SetupFromEpd(line.data()) != 0 || !PositionIsLegal()) continue;
        StartHistoryHere();
        RecordRootState();
        const int side = pos.sideToMove;
        const int balance = pos.material[side] - pos.material[side ^ 1];
        for (int stage = MATERIAL_ONLY; stage <= FULL; stage++) {
            // A window 5000 above the balance is outside every lazy margin.
            const int alpha = stage == FULL ? -32767 : balance + 5000;
            const int beta = stage == FULL ? 32767 : balance + 5001;
            SetMargins(stage);
            const int32_t before = evalCount;
            const double start = Now();
            for (int i = 0; i < repetitions; i++) scoreSink = Evaluate(alpha, beta);
            stages[stage].seconds += Now() - start;
            stages[stage].evaluations += repetitions;
            if (stage == FULL && evalCount == before) special++;
        }
    }

    printf("%zu positions, %d evaluations each per stage (%ld answered as special endings)\n", lines.size(),
           repetitions, special);
    for (const Stage &s : stages)
        printf("%-38s %8.1f ns/evaluation  %12.0f evaluations/second\n", s.name, 1e9 * s.seconds / s.evaluations,
               s.evaluations / s.seconds);
    const double ns[3] = {1e9 * stages[0].seconds / stages[0].evaluations,
                          1e9 * stages[1].seconds / stages[1].evaluations,
                          1e9 * stages[2].seconds / stages[2].evaluations};
    printf("stage cost: material %.1f ns, positional terms %.1f ns, piece terms %.1f ns\n", ns[0], ns[1] - ns[0],
           ns[2] - ns[1]);
    printf("pawn table: %ld probes, %ld hits\n", (long)pawnProbeCount, (long)pawnHitCount);
    return 0;
}

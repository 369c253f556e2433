// Tunes the evaluation's weights on the positions of PGN games labelled with
// their results (Texel's method), and writes the tuned weights as the source
// text of engine/eval_weights.cpp's list.
//
//   tune [-skip PLIES] [-iterations N] [-rounds N] [-rate R] [-l2 L] [-only NAMES] [-out FILE] PGN...
//
// -only tunes the named weights alone (comma-separated, as the list's names
// go) and keeps the rest: a new term gets its number without moving the
// others.
// Quietness is judged at the built-in weights, so that every round and the
// final measure see the same positions. About one game in ten, picked by its
// moves, is held out: its positions only measure the error. Each
// round measures the scores and their slopes at the current weights (the only
// evaluations), then descends on the error of the linear scores; the next
// round measures again at the rounded result, so that what the terms do
// beyond the linear (the king's scale, the phases) is caught up. The scale k
// of the logistic curve is fitted once, at the weights the tuning starts from.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "commands/engine_hooks.h"
#include "engine/engine.h"
#include "engine/flags.h"
#include "engine/hashtable.h"
#include "tools/tuner.h"

namespace {

// How far each weight is moved to measure its slope.
constexpr int PROBE = 8;

struct Sets {
    TuneSet train, held;
    long positions;
    int probe;
    const GameWalk *walk;
};

void Collect(double result, int, void *ctx) {
    Sets &sets = *static_cast<Sets *>(ctx);
    AddSample(HeldOutGame(sets.walk->gameKey) ? sets.held : sets.train, result, sets.probe);
    if (++sets.positions % 20000 == 0) {
        fprintf(stderr, "  %ld positions\r", sets.positions);
        fflush(stderr);
    }
}

// False when a file cannot be read: a name mistyped would otherwise tune on
// fewer games than asked, or on none, and still write a result.
bool Measure(Sets &sets, int fileCount, char **files, int skip, int probe) {
    sets.probe = probe;
    StartSet(sets.train);
    StartSet(sets.held);
    sets.positions = 0;
    static std::unordered_set<uint64_t> seen;
    seen.clear();
    GameWalk walk = {skip, DEFAULT_EVAL_WEIGHTS, &seen, 0, Collect, &sets, 0};
    sets.walk = &walk;
    for (int i = 0; i < fileCount; i++)
        if (WalkGames(files[i], walk) < 0) {
            fprintf(stderr, "tune: cannot open %s\n", files[i]);
            return false;
        }
    fprintf(stderr, "\n");
    printf("%d games, %zu training and %zu held-out positions\n", walk.gameNumber, sets.train.samples.size(),
           sets.held.samples.size());
    return true;
}

}  // namespace

int main(int argc, char **argv) {
    int skip = 8, iterations = 600, rounds = 2;
    double rate = 1.0, l2 = 1e-8;
    const char *outPath = nullptr, *only = nullptr;
    int first = 1;
    for (; first < argc && argv[first][0] == '-'; first += 2) {
        if (first + 1 >= argc) break;
        const char *o = argv[first], *v = argv[first + 1];
        if (!strcmp(o, "-skip"))
            skip = atoi(v);
        else if (!strcmp(o, "-iterations"))
            iterations = atoi(v);
        else if (!strcmp(o, "-rounds"))
            rounds = atoi(v);
        else if (!strcmp(o, "-rate"))
            rate = atof(v);
        else if (!strcmp(o, "-l2"))
            l2 = atof(v);
        else if (!strcmp(o, "-out"))
            outPath = v;
        else if (!strcmp(o, "-only"))
            only = v;
        else
            break;
    }
    if (first >= argc) {
        fprintf(stderr,
                "usage: tune [-skip PLIES] [-iterations N] [-rounds N] [-rate R] [-l2 L] [-only NAMES] [-out FILE] "
                "PGN...\n");
        return 2;
    }
    bool frozen[EVAL_WEIGHT_COUNT] = {};
    char unknown[32];
    if (only && !FreezeAllBut(only, frozen, unknown)) {
        fprintf(stderr, "tune: no weight is called \"%s\"\n", unknown);
        return 2;
    }
    InstallEngineHooks();
    InitEngine();
    // A small table: the games are played through, never searched.
    SetHashSize(1024);
    AllocateHashTables();
    // The PGN reader reports to standard output; the tuner's lines go there too.
    setvbuf(stdout, nullptr, _IOLBF, 0);

    static Sets sets;
    // The trading rule counts against the root of a search, which a position
    // taken from a game does not have: its weights stay as they are.
    frozen[W_TRADE_PAWN] = frozen[W_TRADE_PIECE] = true;
    double k = 0;
    double w[EVAL_WEIGHT_COUNT], anchor[EVAL_WEIGHT_COUNT];
    for (int i = 0; i < EVAL_WEIGHT_COUNT; i++) anchor[i] = DEFAULT_EVAL_WEIGHTS[i];
    for (int round = 0; round < rounds; round++) {
        if (!Measure(sets, argc - first, argv + first, skip, PROBE)) return 1;
        // Without positions every error reads 0 and the weights come out as
        // they went in: that is no tuning, whatever it would print.
        if (sets.train.samples.empty()) {
            fprintf(stderr, "tune: the games hold no positions to tune on\n");
            return 1;
        }
        if (round == 0) {
            k = FitScale(sets.train);
            printf("k = %.6f\n", k);
        }
        printf("round %d: error %.6f, held out %.6f\n", round + 1, SetError(sets.train, sets.train.origin, k),
               SetError(sets.held, sets.held.origin, k));
        for (int i = 0; i < EVAL_WEIGHT_COUNT; i++) w[i] = sets.train.origin[i];
        DescentState state;
        StartDescent(state);
        for (int it = 1; it <= iterations; it++) {
            // The step shrinks towards a tenth of the rate by the last iteration.
            const double r = rate * (1.0 - 0.9 * (it - 1) / (double)iterations);
            DescentStep(sets.train, w, k, r, frozen, anchor, l2, state);
            if (it % 50 == 0 || it == iterations)
                printf("  iteration %d: error %.6f, held out %.6f\n", it, SetError(sets.train, w, k),
                       SetError(sets.held, w, k));
        }
        for (int i = 0; i < EVAL_WEIGHT_COUNT; i++) evalWeights[i] = (int)std::lround(w[i]);
    }
    // The error of the rounded weights, from the evaluation itself.
    if (!Measure(sets, argc - first, argv + first, skip, 0)) return 1;
    printf("final: error %.6f, held out %.6f\n", SetError(sets.train, sets.train.origin, k),
           SetError(sets.held, sets.held.origin, k));

    FILE *out = outPath ? fopen(outPath, "w") : stdout;
    if (!out) {
        fprintf(stderr, "Cannot write %s\n", outPath);
        return 1;
    }
    WriteWeightSource(out, evalWeights);
    if (out != stdout) fclose(out);
    return 0;
}

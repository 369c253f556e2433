// Fuzzes the search itself: lines go through parse_input as in a session
// (set-ups, moves, clocks, depths, side changes), and whenever the computer
// is to move it searches as quornchess would, held to a few hundred nodes by
// a node budget. The first byte picks the budget. After every line and every
// search the position must be consistent, and no search may overrun its budget.
#include "engine/search.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "commands/dispatch.h"
#include "commands/engine_hooks.h"
#include "engine/flags.h"
#include "engine/engine.h"
#include "engine/host.h"
#include "engine/position.h"
#include "tests/support/fuzz_lines.h"

namespace {

constexpr int MAX_LINES = 64;
// Past the stop, each ply of the line being searched finishes its one child.
constexpr int64_t UNWIND = 2 * MAX_PLY;

void Fail(const char *what, const char *line) {
    fprintf(stderr, "search fuzz: %s after line \"%s\"\n", what, line);
    abort();
}

void ResetSettings() {
    EngineFlags = EF_XBOARD | EF_USE_HASH | EF_USE_NULL;
    NewGame();
    StartHistoryHere();
    tcMoves = suddenDeath = 0;
    tcMinutes = tcIncrement = 0;
    timeLeft[0] = timeLeft[1] = 0;
    movesToGo[0] = movesToGo[1] = 0;
    bookMode = 0;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    InstallEngineHooks();
    InitEngine();
    // Thinking lines and reports would drown the fuzzer's own output.
    if (!freopen("/dev/null", "w", stdout)) return 0;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size == 0) return 0;
    ResetSettings();
    searchNodeLimit = 64 + 64 * (data[0] % 8);
    lastComment[0] = '\0';

    size_t at = 1;
    for (int lines = 0; at < size && lines < MAX_LINES; lines++) {
        NextInputLine(data, size, &at);
        char line[sizeof inputstr];
        memcpy(line, inputstr, sizeof line);
        // A table of gigabytes is a fair request, but not within a fuzzer's memory.
        if (strstr(inputstr, "hashsize") || strstr(inputstr, "memory")) continue;

        parse_input();
        if (const char *problem = CheckPosition()) Fail(problem, line);
        if ((EngineFlags & (EF_THINK | EF_MANUAL | EF_ENDED)) != EF_THINK) continue;
        const int before = gameCount;
        Iterate();
        EngineFlags &= ~EF_THINK;
        if (const char *problem = CheckPosition()) Fail(problem, line);
        if ((int64_t)nodeCount + quiesceNodeCount > searchNodeLimit + UNWIND) Fail("node budget overrun", line);
        if (gameCount != before && gameCount != before + 1) Fail("the game moved by more than one move", line);
    }
    searchNodeLimit = 0;
    return 0;
}

// Fuzzes the command dispatcher with arbitrary lines in a handful of
// positions. The first byte picks the position; each following line goes
// through parse_input. A refused line must leave the position exactly as it
// was, and the position must stay consistent after every line.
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
#include "fuzz/scratch_dir.h"
#include "records/epd.h"
#include "tests/support/fuzz_lines.h"
#include "tests/support/snapshot.h"

namespace {

const char *const POSITIONS[] = {
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
    "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
    "rnbqkb1r/ppp1pppp/5n2/3pP3/8/8/PPPP1PPP/RNBQKBNR w KQkq d6 0 3",
    "rnbqkbnr/pppppppp/8/8/3P4/5N2/PPP1PPPP/RNBQKB1R w KQkq - 0 1",
    "4k3/8/3p4/3pP3/4P3/8/8/4K3 w - - 0 1",
    "2k5/4P3/8/8/8/8/8/4K3 w - - 0 1",
    "4k3/8/8/8/8/Q7/8/Q1Q1K3 w - - 0 1",
    "r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1",
    "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
};
constexpr int POSITION_COUNT = sizeof POSITIONS / sizeof POSITIONS[0];
constexpr int MAX_LINES = 64;

void Fail(const char *what, const char *line) {
    fprintf(stderr, "parse_input fuzz: %s after line \"%s\"\n", what, line);
    abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    InstallEngineHooks();
    InitEngine();
    // ParseMove's reports and the board display would drown the fuzzer's own output.
    if (!freopen("/dev/null", "w", stdout)) return 0;
    // The list command's pause reads a character, which must not wait.
    if (!freopen("/dev/null", "r", stdin)) return 0;
    // The commands write game records, EPD lines and log files where they
    // run: in a directory of the fuzzer's own.
    scratch::EnterScratchDirectory("commands");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size == 0) return 0;
    scratch::EmptyScratchDirectory();
    // A log opened by name in the last input belongs to a removed file.
    if (logFile && logFile != stdout) fclose(logFile);
    logFile = stdout;
    EngineFlags = EF_XBOARD | EF_USE_HASH | EF_USE_NULL;
    if (SetupFromEpd(POSITIONS[data[0] % POSITION_COUNT]) != 0 || !PositionIsLegal()) abort();
    StartHistoryHere();
    plyStart[0] = plyStart[1] = moveStack;
    // As the handheld does before it hands a line over.
    lastComment[0] = '\0';

    size_t at = 1;
    for (int lines = 0; at < size && lines < MAX_LINES; lines++) {
        NextInputLine(data, size, &at);
        char line[sizeof inputstr];
        memcpy(line, inputstr, sizeof line);
        // hashsize and memory may rightly ask for gigabytes of table, beyond a fuzzer's
        // memory limit; its parsing is tested on its own.
        if (strstr(inputstr, "hashsize") || strstr(inputstr, "memory")) continue;
        // A speed test runs for seconds and a solve searches each position
        // for seconds; both are tested on their own.
        if (strstr(inputstr, "movegenspeed") || strstr(inputstr, "solve")) continue;

        const Snapshot before = TakeSnapshot();
        const int refused = parse_input();
        if (refused) {
            if (const char *field = SnapshotDifference(before, TakeSnapshot())) Fail(field, line);
        }
        if (const char *problem = CheckPosition()) Fail(problem, line);
        for (char *w : inputWords)
            if (w < inputstr || w >= inputstr + sizeof inputstr) Fail("word outside the line", line);
    }
    return 0;
}

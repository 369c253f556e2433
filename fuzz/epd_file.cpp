// Arbitrary bytes as an EPD file: stepped through position by position in
// both reading modes, and as the load command's file with a position number
// taken from the first byte. Every playable position read must be consistent,
// a read that finds none must leave the position it started from, and the
// load command must always leave a playable position.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "commands/engine_hooks.h"
#include "engine/flags.h"
#include "engine/engine.h"
#include "engine/position.h"
#include "fuzz/scratch_dir.h"
#include "records/epd.h"
#include "tests/support/snapshot.h"

namespace {

void Fail(const char *what) {
    fprintf(stderr, "epd file fuzz: %s\n", what);
    abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    InstallEngineHooks();
    InitEngine();
    if (!freopen("/dev/null", "w", stdout)) return 0;
    // The load command reads a named file: it lives in a directory of its own.
    scratch::EnterScratchDirectory("epd");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size == 0) return 0;
    NewGame();
    StartHistoryHere();
    ReadEpdPosition("", 1);
    epdFile = fmemopen(const_cast<uint8_t *>(data + 1), size > 1 ? size - 1 : 1, "r");
    if (!epdFile) return 0;
    // Every accepted position consumes a line, so there are never more than bytes.
    for (size_t n = 0; n <= size; n++) {
        const Snapshot before = TakeSnapshot();
        if (!ReadEpdPosition("", (int)(n + data[0]) % 2 ? 2 : 0)) {
            if (const char *field = SnapshotDifference(before, TakeSnapshot())) Fail(field);
            break;
        }
        // The reader accepts what it can set up; only a playable position has
        // all its invariants.
        if (!PositionIsLegal()) continue;
        if (const char *problem = CheckPosition()) Fail(problem);
    }
    if (epdFile) Fail("file left open at its end");

    FILE *f = fopen("fuzz.epd", "wb");
    if (!f) abort();
    fwrite(data + 1, 1, size - 1, f);
    fclose(f);
    char argument[64];
    snprintf(argument, sizeof argument, "fuzz.epd %d", data[0] % 8);
    NewGame();
    StartHistoryHere();
    const char *const loads[] = {argument, "next"};
    for (const char *load : loads) {
        LoadEpdCommand(load);
        if (!PositionIsLegal()) Fail("the load left a position that cannot be played");
        if (const char *problem = CheckPosition()) Fail(problem);
    }
    ReadEpdPosition("", 1);
    return 0;
}

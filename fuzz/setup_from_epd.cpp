// Arbitrary text into the EPD reader. Whatever it accepts and finds playable
// must survive a two-ply walk with the position checked after every move.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "commands/engine_hooks.h"
#include "engine/engine.h"
#include "engine/makemove.h"
#include "engine/movegen.h"
#include "engine/position.h"
#include "records/epd.h"

namespace {

void Fail(const char *what) {
    fprintf(stderr, "inconsistent position: %s\n", what);
    abort();
}

// Depth falls as ply rises: Walk(2, 0) tries each move and each reply to it, and at depth 0 it
// only checks the position, without generating moves.
void Walk(int depth, int ply) {
    if (const char *problem = CheckPosition()) Fail(problem);
    if (depth == 0) return;
    GenerateLegalMoves(ply);
    const int side = pos.sideToMove;
    for (MoveEntry *m = plyStart[ply]; m < plyStart[ply + 1]; m++) {
        const HashKey key = positionKey;
        // ApplyMove and RetractMove work on this one copy, so the list entry keeps its move; a
        // refused move is skipped without a retract.
        MoveCode move = m->move;
        if (!ApplyMove(side, &move)) continue;
        Walk(depth - 1, ply + 1);
        RetractMove(side ^ 1, &move);
        if (const char *problem = CheckPosition()) Fail(problem);
        if (positionKey != key) Fail("key not restored");
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    InstallEngineHooks();
    InitEngine();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    char text[512];
    // One byte is kept for the terminator, so 600 input bytes are cut to 511.
    const size_t n = size < sizeof text - 1 ? size : sizeof text - 1;
    memcpy(text, data, n);
    text[n] = '\0';
    // Refused or unplayable text is an ordinary outcome, not a failure.
    if (SetupFromEpd(text) != 0 || !PositionIsLegal()) return 0;
    StartHistoryHere();
    plyStart[0] = plyStart[1] = moveStack;
    Walk(2, 0);
    return 0;
}

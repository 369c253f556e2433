// The search's signature: fixed-depth searches of a fixed set of positions,
// each in a fresh game. The node total changes only when the search or the
// evaluation changes.
#include "commands/search_bench.h"

#include <cstring>

#include "engine/flags.h"
#include "engine/hashtable.h"
#include "engine/search.h"
#include "records/epd.h"

// Openings, middlegames and endgames, with both sides to move.
const char *const BENCH_POSITIONS[] = {
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
    "rnbqkbnr/pp1ppppp/8/2p5/4P3/5N2/PPPP1PPP/RNBQKB1R b KQkq - 1 2",
    "r1bqkbnr/pppp1ppp/2n5/1B2p3/4P3/5N2/PPPP1PPP/RNBQK2R b KQkq - 3 3",
    "rnbqkb1r/ppp1pppp/5n2/3p4/2PP4/8/PP2PPPP/RNBQKBNR w KQkq - 1 3",
    "rnbqk2r/ppp1ppbp/3p1np1/8/2PPP3/2N5/PP3PPP/R1BQKBNR w KQkq - 0 5",
    "r1bqk2r/pppp1ppp/2n2n2/2b1p3/2B1P3/3P1N2/PPP2PPP/RNBQK2R w KQkq - 1 5",
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
    "r1bq1rk1/pp2bppp/2n1pn2/3p4/2PP4/2N1PN2/PP3PPP/R2QKB1R w KQ - 0 8",
    "2rq1rk1/pp1bppbp/3p1np1/8/3NP3/1BN1BP2/PPPQ2PP/2KR3R b - - 0 12",
    "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10",
    "r2q1rk1/ppp2ppp/2n1bn2/2b1p3/3pP3/3P1NPP/PPP1NPB1/R1BQ1RK1 b - - 0 9",
    "r1b2rk1/2q1b1pp/p2ppn2/1p6/3QP3/1BN1B3/PPP3PP/R4RK1 w - - 0 1",
    "r3r1k1/2p2ppp/p1p1bn2/8/1q2P3/2NPQN2/PPP3PP/R4RK1 b - - 2 15",
    "r1bbk1nr/pp3p1p/2n5/1N4p1/2Np1B2/8/PPP2PPP/2KR1B1R w kq - 0 13",
    "4rrk1/pp1n3p/3q2pQ/2p1pb2/2PP4/2P3N1/P2B2PP/4RRK1 b - - 7 19",
    "rq3rk1/ppp2ppp/1bnpb3/3N2B1/3NP3/7P/PPPQ1PP1/2KR3R w - - 7 14",
    "r1bq1r1k/1pp1n1pp/1p1p4/4p2Q/4Pp2/1BNP4/PPP2PPP/3R1RK1 w - - 2 14",
    "3r1rk1/p1q2ppp/1pn1pn2/2p5/2P1P3/P1NQ1N2/1P3PPP/3RR1K1 w - - 0 16",
    "6k1/5p1p/4p1p1/3pP3/1r1P4/p4P2/R5PP/6K1 w - - 0 1",
    "8/6pk/1p6/8/PP3p1p/5P2/4KP1q/3Q4 w - - 0 1",
    "8/5pk1/6p1/8/4B3/6P1/5PK1/8 w - - 0 1",
    "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
    "8/8/1p1k4/p1p1p3/P1P1P3/1P1K4/8/8 w - - 0 1",
    "6k1/6p1/6Pp/ppp5/3pn2P/1P3K2/1PP2P2/3N4 b - - 0 1",
    "3b4/5kp1/1p1p1p1p/pP1PpP1P/P1P1P3/3KN3/8/8 w - - 0 1",
    "8/8/3P3k/8/1p6/8/1P6/1K3n2 b - - 0 1",
    "2K5/p7/7P/5pR1/8/5k2/r7/8 w - - 0 1",
    "8/8/4k3/8/2PK4/8/8/8 w - - 0 1",
    "8/8/8/2k5/8/8/3QK3/8 w - - 0 1",
    "8/3k4/8/8/8/4B3/4KB2/8 w - - 0 1",
};
// The header declares the array without a bound, so other files can learn its length only from
// this constant. The division follows the list by itself: the 30 strings above give 30.
const int BENCH_POSITION_COUNT = (int)(sizeof BENCH_POSITIONS / sizeof BENCH_POSITIONS[0]);

namespace {

// A fixed table size, so that the total does not depend on the hashsize
// command or the machine.
constexpr int BENCH_HASH_SIZE = 1 << 16;

}  // namespace

// Works through the engine's globals: each round sets up the board, flags and depth, lets Iterate
// run and reads the node counters afterwards. The game on the board when it is called is lost.
BenchResult RunBench(int depth, void (*perPosition)(int index, uint32_t nodes)) {
    const int savedHashSize = hashSize;
    BenchResult result = {0, 0.0, 0};
    EngineFlags = EF_XBOARD;
    SetHashSize(BENCH_HASH_SIZE);
    // A new size is followed by an allocation here and again at the end. The clock starts after
    // this one, so the seconds leave it out.
    AllocateHashTables();
    const TimeStamp start = Now();
    for (int i = 0; i < BENCH_POSITION_COUNT; i++) {
        NewGame();
        // A position that fails either test adds no nodes and is not counted, so result.positions
        // can end below BENCH_POSITION_COUNT.
        if (SetupFromEpd(BENCH_POSITIONS[i]) != 0 || !PositionIsLegal()) continue;
        StartHistoryHere();
        // A plain assignment, not an |=: bits left by the previous search or by NewGame,
        // EF_TIME_CONTROL among them, cannot reach this one.
        EngineFlags = EF_XBOARD | EF_USE_HASH | EF_USE_NULL;
        searchDepth = depth;
        bookMode = 0;
        computerSide = pos.sideToMove;
        Iterate();
        // Unsigned 32-bit arithmetic for one position; the running total has 64 bits, so adding up
        // many positions does not wrap at 2^32.
        const uint32_t nodes = (uint32_t)nodeCount + (uint32_t)quiesceNodeCount;
        result.nodes += nodes;
        result.positions++;
        // The index is the place in BENCH_POSITIONS, which skipped positions do not shift. The
        // callback's own time counts in the seconds.
        if (perPosition) perPosition(i, nodes);
    }
    result.seconds = ElapsedSince(start);
    // The caller gets its table size back, but newly allocated tables.
    SetHashSize(savedHashSize);
    AllocateHashTables();
    NewGame();
    StartHistoryHere();
    return result;
}

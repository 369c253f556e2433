// quornchess: the engine as a desktop console program.
#include <sys/time.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/engine.h"
#include "engine/makemove.h"
#include "engine/movegen.h"
#include "engine/perft.h"
#include "engine/position.h"
#include "records/epd.h"

namespace {

double Now() {
    timeval tv;
    gettimeofday(&tv, nullptr);
    return tv.tv_sec + tv.tv_usec / 1e6;
}

void PrintCoordinates(MoveCode m) {
    printf("%s%s", squareName[MoveFrom(m)], squareName[MoveTo(m)]);
    if (MovePromotion(m)) putchar(PIECE_LETTERS_LOWER[MovePromotion(m)]);
}

int PerftCommand(int argc, char **argv) {
    if (argc < 3) {
        fprintf(stderr, "usage: quornchess perft DEPTH [FEN]\n");
        return 2;
    }
    const int depth = atoi(argv[2]);
    if (depth < 1 || depth > 20) {
        fprintf(stderr, "perft: DEPTH must be between 1 and 20\n");
        return 2;
    }
    if (argc > 3) {
        char fen[256] = "";
        for (int i = 3; i < argc; i++) {
            if (i > 3) strncat(fen, " ", sizeof fen - strlen(fen) - 1);
            strncat(fen, argv[i], sizeof fen - strlen(fen) - 1);
        }
        if (SetupFromEpd(fen) != 0 || !PositionIsLegal()) {
            fprintf(stderr, "perft: not a playable position: %s\n", fen);
            return 1;
        }
        StartHistoryHere();
    }
    const double start = Now();
    uint64_t total = 0;
    GenerateLegalMoves(0);
    const int side = pos.sideToMove;
    for (MoveEntry *m = plyStart[0]; m < plyStart[1]; m++) {
        MoveCode move = m->move;
        ApplyMove(side, &move);
        const uint64_t n = Perft(depth - 1, 1);
        RetractMove(side ^ 1, &move);
        PrintCoordinates(move);
        printf(": %llu\n", (unsigned long long)n);
        total += n;
    }
    const double elapsed = Now() - start;
    printf("\nNodes: %llu\n", (unsigned long long)total);
    printf("Time: %.3f s\n", elapsed);
    printf("Nodes/second: %.0f\n", elapsed > 0 ? total / elapsed : 0.0);
    return 0;
}

}  // namespace

int main(int argc, char **argv) {
    InitEngine();
    if (argc >= 2 && strcmp(argv[1], "perft") == 0) return PerftCommand(argc, argv);
    if (argc >= 2) {
        fprintf(stderr, "usage: quornchess [perft DEPTH [FEN]]\n");
        return 2;
    }
    return 0;
}

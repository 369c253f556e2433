// quornchess: the engine as a desktop console program.
#include <sys/time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "book/book.h"
#include "commands/dispatch.h"
#include "commands/flags.h"
#include "engine/attacks.h"
#include "engine/engine.h"
#include "engine/host.h"
#include "engine/makemove.h"
#include "engine/movegen.h"
#include "engine/notation.h"
#include "engine/perft.h"
#include "engine/position.h"
#include "engine/search.h"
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

void PrintBenchPosition(int index, uint32_t nodes) {
    printf("Position %2d/%d: %10lu nodes  %s\n", index + 1, BENCH_POSITION_COUNT, (unsigned long)nodes,
           BENCH_POSITIONS[index]);
    fflush(stdout);
}

int BenchCommand(int argc, char **argv) {
    int depth = BENCH_DEFAULT_DEPTH;
    if (argc > 2) {
        char *end = nullptr;
        const long d = strtol(argv[2], &end, 10);
        if (*end || d < 1 || d > MAX_ITERATION_DEPTH) {
            fprintf(stderr, "bench: DEPTH must be between 1 and %d\n", MAX_ITERATION_DEPTH);
            return 2;
        }
        depth = (int)d;
    }
    const BenchResult r = RunBench(depth, PrintBenchPosition);
    printf("\nNodes searched: %llu\n", (unsigned long long)r.nodes);
    printf("Time: %.3f s\n", r.seconds);
    printf("Nodes/second: %.0f\n", r.seconds > 0 ? r.nodes / r.seconds : 0.0);
    return 0;
}

// How the game ended, as xboard reads it: judged from the position alone.
const char *ResultLine() {
    plyStart[2] = plyStart[1];
    GenerateLegalMoves(1);
    if (PlyMoveCount(1) == 0) {
        const int side = pos.sideToMove;
        if (SquareAttacked(pos.kingSquare[side], side ^ 1))
            return side == WHITE ? "0-1 {Black mates}" : "1-0 {White mates}";
        return "1/2-1/2 {Stalemate}";
    }
    return "1/2-1/2 {Draw}";
}

// The computer's turn comes after any line that left exactly EF_THINK of
// the three bits set: a move of the opponent, or go.
void ThinkIfDue() {
    if ((EngineFlags & (EF_THINK | EF_MANUAL | EF_ENDED)) != EF_THINK) return;
    const int before = gameCount;
    Iterate();
    EngineFlags &= ~EF_THINK;
    if (gameCount > before) {
        if (EngineFlags & EF_XBOARD)
            printf("move %s\n", MoveToCoordinates(gameHistory[gameCount].move));
        else
            printf("My move is: %s\n", gameHistory[gameCount].text);
    }
    if (EngineFlags & EF_ENDED) printf("%s\n", ResultLine());
    fflush(stdout);
}

// Reads one line into inputstr; a longer line is cut at what the buffer holds
// and the rest of it is thrown away. 0 at the end of input.
int ReadLine() {
    if (!fgets(inputstr, sizeof inputstr, stdin)) return 0;
    if (!strchr(inputstr, '\n')) {
        int c;
        while ((c = getchar()) != EOF && c != '\n') {
        }
    }
    return 1;
}

bool IsBlankLine(const char *line) {
    for (; *line; line++)
        if (!strchr(" \t\n\v\f\r", *line)) return false;
    return true;
}

// The console's messages appear as SetComment writes them (console/host.cpp);
// in xboard mode the interface reads only protocol lines.
int CommandLoop() {
    if (isatty(STDIN_FILENO)) {
        EngineFlags &= ~EF_XBOARD;
        printf("Quorn Chess: enter moves (e2e4, Nf3, O-O) or new, go, undo, xboard; Ctrl-D ends.\n");
        fflush(stdout);
    }
    while (!(EngineFlags & EF_QUIT) && ReadLine()) {
        // An empty line is no move; it would only draw an error.
        if (IsBlankLine(inputstr)) continue;
        lastComment[0] = 0;
        const int refused = parse_input();
        if (refused && (EngineFlags & EF_XBOARD)) printf("Illegal move: %s\n", inputWords[0]);
        fflush(stdout);
        ThinkIfDue();
    }
    return 0;
}

// A chess interface may start the engine in a directory of its own: the
// book beside the executable is the lookup's second choice.
void FindBookBesideProgram() {
    char exe[sizeof bookSecondPath - sizeof "/book.dat"];
    const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0) return;
    exe[n] = 0;
    char *slash = strrchr(exe, '/');
    if (!slash) return;
    *slash = 0;
    snprintf(bookSecondPath, sizeof bookSecondPath, "%s/book.dat", exe);
}

}  // namespace

int main(int argc, char **argv) {
    InitEngine();
    FindBookBesideProgram();
    // An interface reads each thinking line whole from standard output.
    thinkingNumbersOnStdout = 1;
    if (argc >= 2 && strcmp(argv[1], "perft") == 0) return PerftCommand(argc, argv);
    if (argc >= 2 && strcmp(argv[1], "bench") == 0) return BenchCommand(argc, argv);
    if (argc >= 2) {
        fprintf(stderr, "usage: quornchess [perft DEPTH [FEN] | bench [DEPTH]]\n");
        return 2;
    }
    return CommandLoop();
}

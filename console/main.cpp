// quornchess: the engine as a desktop console program.
#include <sys/time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "book/book.h"
#include "book/temp_file.h"
#include "commands/dispatch.h"
#include "commands/engine_hooks.h"
#include "engine/flags.h"
#include "commands/arguments.h"
#include "commands/search_bench.h"
#include "console/console.h"
#include "console/input.h"
#include "engine/attacks.h"
#include "engine/engine.h"
#include "engine/evaluate.h"
#include "engine/hashtable.h"
#include "engine/host.h"
#include "engine/makemove.h"
#include "engine/movegen.h"
#include "engine/notation.h"
#include "engine/perft.h"
#include "engine/position.h"
#include "engine/search.h"
#include "records/epd.h"
#include "records/players.h"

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
    long depth;
    if (!ReadIntegerWord(argv[2], 1, 20, &depth)) {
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
        const uint64_t n = Perft((int)depth - 1, 1);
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
    switch (JudgeBoard()) {
        case BOARD_MATE: return pos.sideToMove == WHITE ? "0-1 {Black mates}" : "1-0 {White mates}";
        case BOARD_STALEMATE: return "1/2-1/2 {Stalemate}";
        default: return GameHistoryFull(2) ? "1/2-1/2 {Game too long}" : "1/2-1/2 {Draw}";
    }
}

void AnnounceMove(int before) {
    if (gameCount > before) {
        if (EngineFlags & EF_XBOARD)
            printf("move %s\n", MoveToCoordinates(gameHistory[gameCount].move));
        else
            printf("My move is: %s\n", gameHistory[gameCount].text);
    }
    if (EngineFlags & EF_ENDED) printf("%s\n", ResultLine());
    fflush(stdout);
}

// Runs one command line now, in the middle of a search.
void RunNow(const char *line) {
    snprintf(inputstr, sizeof inputstr, "%s", line);
    parse_input();
    fflush(stdout);
}

// The reply the engine ponders on, as the opponent may type it.
char ponderCoordinates[8];
char ponderNotation[8];

bool IsPonderMove(const char *line) {
    return word_equals(line, ponderCoordinates) || word_equals(line, ponderNotation);
}

bool OneOf(const char *line, std::initializer_list<const char *> names) {
    for (const char *name : names)
        if (word_equals(line, name)) return true;
    return false;
}

// Set while a command line runs: a search it starts is the command's own.
bool insideCommand;

// xboard's status line for the analysis window: time in centiseconds, nodes,
// depth, root moves still to search in the iteration, all root moves, and the
// one being searched. While a search runs its figures are the running ones.
void WriteStatus() {
    const double t = analyzing ? ElapsedSince(searchStart) : searchElapsed;
    const int total = PlyMoveCount(1);
    const int number = rootMoveNumber > total ? total : rootMoveNumber;
    printf("stat01: %ld %ld %d %d %d %s\n", (long)(t * 100.0), (long)(uint32_t)(nodeCount + quiesceNodeCount),
           iterationDepth, total - number, total, number > 0 ? MoveToCoordinates(rootMoveSearched) : "");
    fflush(stdout);
}

// The analysis search in progress stops for any line that is neither a
// setting, a status request nor ping; the command loop then handles the line
// and analysis starts again on the position as it then stands.
bool analysisStoppedByLine;

LineVerdict LookDuringAnalysis(const char *line, bool setting) {
    if (word_equals(line, ".")) {
        WriteStatus();
        return LINE_TAKEN;
    }
    // No move is played in analysis: nothing to move now.
    if (word_equals(line, "?")) return LINE_TAKEN;
    if (setting || word_equals(line, "ping")) {
        RunNow(line);
        return LINE_TAKEN;
    }
    analysisStoppedByLine = true;
    abandonSearch = 1;
    EngineFlags |= EF_TIMEOUT;
    return LINE_LAST;
}

// A line that arrives while the engine thinks. While pondering, the expected
// move turns the search into the engine's own; ping and the clock and output
// settings are carried out at once; anything else ends the ponder search and
// waits for the command loop. While thinking on its own move, ? plays the
// best move found, the commands that start over end the search without a
// move, the settings are carried out at once unless an earlier line waits
// (they must not overtake it), and every other line (ping among them: it is
// answered once the move is out) waits.
LineVerdict LookDuringSearch(const char *text, bool earlierKept) {
    const char *line = text;
    while (*line == ' ' || *line == '\t') line++;
    if (!*line) return LINE_TAKEN;
    // A command's own searches (solve, test) run to their end: typed-ahead
    // lines, quit among them, wait for it. Only Ctrl-C stops them.
    if (insideCommand) return LINE_LAST;
    const int32_t flags = EngineFlags;
    const bool setting = OneOf(line, {"time", "otim", "post", "nopost", "hard", "easy"});
    if (analyzing) return LookDuringAnalysis(line, setting);
    if (flags & EF_PONDER) {
        if (IsPonderMove(line)) {
            PonderHit();
            return LINE_TAKEN;
        }
        if (setting || word_equals(line, "ping")) {
            RunNow(line);
            if (word_equals(line, "easy")) EngineFlags |= EF_TIMEOUT;
            return LINE_TAKEN;
        }
        if (OneOf(line, {"?", "."})) return LINE_TAKEN;
        EngineFlags |= EF_TIMEOUT;
        return LINE_LAST;
    }
    if (word_equals(line, "?")) {
        EngineFlags |= EF_TIMEOUT;
        return LINE_TAKEN;
    }
    if (OneOf(line, {"quit", "force", "new", "result", "setboard", "undo", "remove", "edit", "exit"})) {
        abandonSearch = 1;
        EngineFlags |= EF_TIMEOUT;
        return LINE_LAST;
    }
    if (word_equals(line, ".")) return LINE_TAKEN;
    if (setting && !earlierKept) {
        RunNow(line);
        return LINE_TAKEN;
    }
    return LINE_KEPT;
}

// The search's look at standard input. At its end the search in progress
// still plays its move, but a ponder search, which only a line could end,
// stops.
void PollDuringSearch() {
    if (LookAtInput(LookDuringSearch) && ((EngineFlags & EF_PONDER) || analyzing)) EngineFlags |= EF_TIMEOUT;
}

// After the engine's move, with hard: plays the expected reply on the board
// and thinks on it until the opponent's move arrives. 1 when it was the
// expected one: the search went on as the engine's own and its move has
// been played and announced.
int PonderOnce() {
    if (!(EngineFlags & EF_HARD) || (EngineFlags & (EF_MANUAL | EF_ENDED | EF_QUIT | EF_ANALYZE))) return 0;
    if (InputPending()) return 0;
    MoveCode reply = ExpectedReply();
    if (!reply) return 0;
    MoveToNotation(reply, 1);
    snprintf(ponderNotation, sizeof ponderNotation, "%s", notationText);
    snprintf(ponderCoordinates, sizeof ponderCoordinates, "%s", MoveToCoordinates(reply));
    if (!ApplyMove(pos.sideToMove, &reply)) return 0;
    snprintf(gameHistory[gameCount].text, sizeof gameHistory[gameCount].text, "%s", ponderNotation);
    gameHistory[gameCount].thinkTime = 0;
    // A reply that ends the game leaves nothing to think about.
    if (JudgeBoard() != BOARD_PLAYS_ON) {
        RetractMove(pos.sideToMove, &gameHistory[gameCount].move);
        return 0;
    }
    const int before = gameCount;
    const int hit = Ponder();
    if (hit) {
        if (abandonSearch) return 0;
        AnnounceMove(before);
        return 1;
    }
    RetractMove(pos.sideToMove, &gameHistory[gameCount].move);
    return 0;
}

// The computer's turn comes after any line that left exactly EF_THINK of
// the three bits set: a move of the opponent, or go.
void ThinkIfDue() {
    if ((EngineFlags & (EF_THINK | EF_MANUAL | EF_ENDED)) != EF_THINK) return;
    const int before = gameCount;
    Iterate();
    EngineFlags &= ~EF_THINK;
    // Ended by a command that starts over: no move to announce.
    if (abandonSearch) return;
    AnnounceMove(before);
    while (PonderOnce()) {
    }
}

// The position the last analysis search finished on by itself: it is not
// searched again until something changes it.
HashKey analysedKey;
int analysedCount = -2;

// In analysis mode, thinks on the position as it stands until a line comes.
void AnalyzeIfDue() {
    if (!(EngineFlags & EF_ANALYZE) || (EngineFlags & EF_QUIT)) {
        analysedCount = -2;
        return;
    }
    if (analysedCount == gameCount && analysedKey == positionKey) return;
    analysisStoppedByLine = false;
    Analyze();
    fflush(stdout);
    if (analysisStoppedByLine) {
        analysedCount = -2;
    } else {
        analysedCount = gameCount;
        analysedKey = positionKey;
    }
}

bool IsBlankLine(const char *line) {
    for (; *line; line++)
        if (!strchr(" \t\n\v\f\r", *line)) return false;
    return true;
}

// The list command's pause: the line typed goes, through the one reader of
// standard input, so no command behind it is lost.
void PauseForLine() {
    char line[sizeof inputstr];
    ReadInputLine(line, sizeof line);
}

// The console's messages appear as SetComment writes them (console/host.cpp);
// in xboard mode the interface reads only protocol lines.
int CommandLoop() {
    // A desktop has memory for a table larger than the handheld's. Made
    // while still in xboard mode, so that the start is quiet.
    SetHashSize(DESKTOP_HASH_ENTRIES);
    AllocateHashTables();
    if (isatty(STDIN_FILENO)) {
        // A person at a terminal reads the player list ten rows at a time;
        // a pipe's next lines are commands, not keys for the pause.
        playersListPause = PauseForLine;
        EngineFlags &= ~EF_XBOARD;
        printf("Quorn Chess: enter moves (e2e4, Nf3, O-O) or new, go, undo, xboard; Ctrl-D ends.\n");
        fflush(stdout);
    }
    // An interface expects the engine to open from its book; drawing among
    // the two best moves by their results gives variety without a move the
    // games found bad. `book off` turns it off.
    bookMode = 4;
    if (bookTopMoves < 1) bookTopMoves = 2;
    hostInputPoll = PollDuringSearch;
    while (!(EngineFlags & EF_QUIT)) {
        AnalyzeIfDue();
        if (!ReadInputLine(inputstr, sizeof inputstr)) break;
        // An empty line is no move; it would only draw an error.
        if (IsBlankLine(inputstr)) continue;
        const char *first = inputstr + strspn(inputstr, " \t");
        if (word_equals(first, "uci")) return UciLoop();
        // The status request of analysis; xboard also ends its old set-up
        // mode with a lone dot, which asks for nothing here.
        if (word_equals(first, ".")) {
            if (EngineFlags & EF_ANALYZE) WriteStatus();
            continue;
        }
        lastComment[0] = 0;
        insideCommand = true;
        const int refused = parse_input();
        insideCommand = false;
        // The protocol's error form: an interface that reads "Illegal move"
        // takes back a legal move and blames itself.
        if (refused && (EngineFlags & EF_XBOARD))
            printf(GameHistoryFull() ? "Error (game too long): %s\n" : "Illegal move: %s\n", inputWords[0]);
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

// A clock for tests: it starts at 0 and advances one millisecond at every
// reading, so a search's time rules run the same on any machine.
TimeStamp VirtualTime() {
    static long readings;
    const long ms = readings++;
    return TimeStamp{(int)(ms / 1000), (int)(ms % 1000) * 1000};
}

}  // namespace

int main(int argc, char **argv) {
    // What a killed earlier run left of a book being written.
    RemoveStaleTemps(".");
    InstallEngineHooks();
    InitEngine();
    if (const char *clock = getenv("QUORNCHESS_CLOCK"); clock && strcmp(clock, "virtual") == 0)
        timeSource = VirtualTime;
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

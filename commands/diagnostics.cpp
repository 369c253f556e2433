/*
 * Runs the move generators, the evaluation and the search over positions from EPD files, and
 * prints results or speeds. Apart from the generator speed run, which stays on the current board,
 * each run calls ReadEpdPosition with 1 once and then takes positions from NextPosition until it
 * gives false. Everything works on the global board, history and ply 1 move list, and nothing here
 * puts back the game that was being played.
 */
#include "commands/diagnostics.h"

#include <cstdio>
#include <cstring>

#include "commands/arguments.h"
#include "commands/dispatch.h"
#include "engine/display.h"
#include "engine/evaluate.h"
#include "engine/flags.h"
#include "engine/movegen.h"
#include "engine/position.h"
#include "engine/search.h"
#include "records/epd.h"

namespace {

// Relative to the directory the program runs in.
const char *const MOVELIST_FILE = "TEST/GMG1.epd";
const char *const SUITE_FILE = "../test/wac.epd";

// The next position of the file, as the new start of the game. Positions that
// cannot be played are passed over: the generators and the evaluation rely on
// one king per side and no pawn on a back rank.
bool NextPosition(const char *path) {
    // A rejected position has already replaced the board and the history when it is tested; the
    // loop then reads on, so callers see only positions that passed. False means that the reader
    // has nothing more to give.
    while (ReadEpdPosition(path, 0)) {
        StartHistoryHere();
        if (PositionIsLegal()) return true;
        printf("Board is wrong!\n");
    }
    return false;
}

// Moves the end of ply 1's list back to its start first, so that each call builds the list anew
// instead of adding to the last one. The speed runs pass false for legalOnly: they time the
// generator alone and count moves that may leave the king in check.
void FreshList(void (*generate)(int), bool legalOnly) {
    plyStart[2] = plyStart[1];
    generate(1);
    if (legalOnly) RemoveIllegalMoves(1);
}

void ListEachPosition(void (*generate)(int)) {
    ReadEpdPosition(MOVELIST_FILE, 1);
    while (NextPosition(MOVELIST_FILE)) {
        WriteBoard();
        FreshList(generate, true);
        ShowMoveList(1);
        printf("No. of moves generated = %lu\n\n", (unsigned long)PlyMoveCount(1));
    }
}

void MoveGenSpeed() {
    unsigned long generated = 0;
    const TimeStamp start = Now();
    // From the starting position, with 20 moves, the total comes to 2000000 * 20 = 40000000.
    for (int i = 0; i < 2000000; i++) {
        FreshList(GenerateAllMoves, false);
        generated += (unsigned long)PlyMoveCount(1);
    }
    const double seconds = ElapsedSince(start);
    printf("Time = %f\n", seconds);
    printf("No. of moves generated = %lu\n", generated);
    printf("Time taken = %f secs\n", seconds);
    // A run too short for the clock to advance gives 0 seconds, and the rate would divide by it.
    if (seconds > 0) printf("Rate = %f moves/sec.\n", generated / seconds);
}

void CaptureSpeed() {
    unsigned long generated = 0;
    double seconds = 0;
    ReadEpdPosition(SUITE_FILE, 1);
    while (NextPosition(SUITE_FILE)) {
        // The clock runs only around the generator loop, so reading the file and checking the
        // position are not counted.
        const TimeStamp start = Now();
        for (int i = 0; i < 200000; i++) {
            FreshList(GenerateCaptures, false);
            generated += (unsigned long)PlyMoveCount(1);
        }
        seconds += ElapsedSince(start);
        // This is the running total over the positions so far, not the time of this one.
        printf("Time = %f\n", seconds);
    }
    printf("No. of moves generated = %lu\n", generated);
    printf("Time taken = %f\n", seconds);
    if (seconds > 0) printf("Rate = %f\n", generated / seconds);
}

void EvalEachPosition() {
    EngineFlags |= EF_BENCH;
    ReadEpdPosition(SUITE_FILE, 1);
    while (NextPosition(SUITE_FILE)) {
        WriteBoard();
        // The root state is recorded anew for each position before Evaluate runs; EvalSpeed keeps
        // the same order, outside its timed part.
        RecordRootState();
        const int score = Evaluate(-32767, 32767);
        printf("%s", pos.sideToMove == WHITE ? "W : " : "B : ");
        printf("score = %d\n\n", score);
    }
    EngineFlags &= ~EF_BENCH;
}

void EvalSpeed() {
    double seconds = 0;
    // The loop below does not count its own calls: evalCount is raised elsewhere, so it must start
    // from zero here for the rate to fit this run.
    evalCount = 0;
    ReadEpdPosition(SUITE_FILE, 1);
    while (NextPosition(SUITE_FILE)) {
        RecordRootState();
        const TimeStamp start = Now();
        for (int i = 0; i < 30000; i++) Evaluate(-32767, 32767);
        seconds += ElapsedSince(start);
        printf("Time = %f\n", seconds);
    }
    printf("No. of positions evaluated = %lu\n", (unsigned long)evalCount);
    printf("Time taken = %f\n", seconds);
    if (seconds > 0) printf("Rate = %f\n", evalCount / seconds);
}

// Some word of the bm list begins with the played move's text.
bool IsCorrect(const char *played, const char *bestMoves) {
    const size_t n = strlen(played);
    // strncmp over zero characters finds everything equal, so without this test an empty move
    // would count as correct.
    if (n == 0) return false;
    for (const char *p = bestMoves; *p;) {
        while (*p == ' ') p++;
        // Only the length of the played text is compared: "Nf3" is found in the list "Qd2 Nf3+" at
        // its second word.
        if (*p && strncmp(p, played, n) == 0) return true;
        while (*p && *p != ' ') p++;
    }
    return false;
}

}  // namespace

void TestCommand() {
    const char *word = inputWords[1];
    static const char TEST_WORDS[] = "movelist, capture, movegenspeed, capturespeed, eval or evalspeed";
    if (MissingArgument(TEST_WORDS)) return;
    // word_equals wants the whole word, so "capture" does not catch "capturespeed" although it is
    // tested first.
    if (word_equals(word, "movelist"))
        ListEachPosition(GenerateAllMoves);
    else if (word_equals(word, "capture"))
        ListEachPosition(GenerateCaptures);
    else if (word_equals(word, "movegenspeed"))
        MoveGenSpeed();
    else if (word_equals(word, "capturespeed"))
        CaptureSpeed();
    else if (word_equals(word, "eval"))
        EvalEachPosition();
    else if (word_equals(word, "evalspeed"))
        EvalSpeed();
    else
        ReportExpected(TEST_WORDS);
}

void SolveCommand() {
    // The argument is the rest of the line: the file name is its first word.
    char path[128] = "";
    if (MissingArgument("an EPD file name")) return;
    // The width 127 leaves one byte of path for the terminating zero.
    sscanf(inputWords[1], "%127s", path);
    // Set only after the check for a missing name, so that the early return cannot leave the flag
    // on.
    EngineFlags |= EF_SOLVE;
    int correct = 0, total = 0;
    long nodes = 0;
    ReadEpdPosition(path, 1);
    while (NextPosition(path)) {
        WriteBoard();
        // The bm and id of this position: the search may read other texts.
        char bestMoves[sizeof epdBestMove], id[sizeof epdId];
        snprintf(bestMoves, sizeof bestMoves, "%s", epdBestMove);
        snprintf(id, sizeof id, "%s", epdId);
        // Iterate adds the move it plays to the history; a count that has not grown means there is
        // no new entry to read.
        const int before = gameCount;
        Iterate();
        // A position without a legal move gets no move, and no credit.
        const char *played = gameCount > before ? gameHistory[gameCount].text : "";
        total++;
        if (IsCorrect(played, bestMoves)) correct++;
        printf("%s : ", id);
        printf("%s", IsCorrect(played, bestMoves) ? "Correct:  " : "Incorrect:  ");
        printf("%s %s\n", played, bestMoves);
        printf("Correct=%d Total=%d\n", correct, total);
        nodes += nodeCount + quiesceNodeCount;
    }
    printf("\nTotal nodes = %ld\n", nodes);
    EngineFlags &= ~EF_SOLVE;
}

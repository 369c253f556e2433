/*
 * Prints the engine's internal state for the word typed after the command. ShowCommand compares
 * that word with the known views and either prints directly or calls a helper for move lists, the
 * evaluation or the time settings. The views work on the engine's own globals: a move list is
 * written over ply 1, and the evaluation and pin views refill the attack maps and pinnedPieces for
 * the position on the board.
 */
#include "commands/show.h"

#include <cstdio>

#include "commands/arguments.h"
#include "commands/dispatch.h"
#include "engine/attacks.h"
#include "engine/display.h"
#include "engine/evaluate.h"
#include "engine/flags.h"
#include "engine/movegen.h"
#include "engine/position.h"
#include "engine/search.h"

namespace {

// A fresh list of ply 1 from the given generator, printed with its count.
void ListMoves(void (*generate)(int), bool legalOnly) {
    // The moves of ply 1 lie between plyStart[1] and plyStart[2], so equal ends make the list
    // empty before the generator adds to it.
    plyStart[2] = plyStart[1];
    generatedCount = 0;
    generate(1);
    if (legalOnly) RemoveIllegalMoves(1);
    ShowMoveList(1);
    printf("No. of moves generated = %ld\n", (long)generatedCount);
}

// One per colour, filled in and printed by ShowEvaluation with the colour as index.
struct Breakdown {
    int pawns, knights, bishops, rooks, queens, king, development, hanging;
};

void ShowEvaluation() {
    // The phase rises as material leaves the board: a total of 9200 gives 8 - 8 = 0, and an empty
    // total gives 8. The division drops the remainder, so 9199 already gives 1.
    gamePhase = 8 - (pos.material[WHITE] + pos.material[BLACK]) / 1150;
    BuildAttackMaps();
    FindPinnedPieces(pinnedPieces);
    Breakdown b[2];
    // The pawn terms of both colours first: the piece and king terms read
    // the passed and backward pawns they find.
    for (int c = 0; c < 2; c++) b[c].pawns = EvalPawns(c);
    for (int c = 0; c < 2; c++) {
        b[c].knights = EvalKnights(c);
        b[c].bishops = EvalBishops(c);
        b[c].rooks = EvalRooks(c);
        b[c].queens = EvalQueens(c);
        b[c].king = EvalKing(c);
        b[c].development = EvalDevelopment(c);
        b[c].hanging = CountHangingPieces(c);
    }
    const char *label[2] = {"White:  ", "Black:  "};
    for (int c = 0; c < 2; c++) {
        printf("%sMat:%4d/%4d  P:%d  N:%d  B:%d  R:%d  Q:%d  K:%d  Dev:%d  h:%d x:%d\n", label[c], pos.pieceMaterial[c],
               pos.material[c], b[c].pawns, b[c].knights, b[c].bishops, b[c].rooks, b[c].queens, b[c].king,
               b[c].development, b[c].hanging, captureCount[c]);
    }
    printf("Phase: %d\t", gamePhase);
    // A drawn position shows 0 without a call to Evaluate, whatever the terms printed above add up
    // to.
    printf("score = %d\n", IsDrawn() ? 0 : Evaluate(-32767, 32767));
    printf("\n");
}

// Used for a missing word and for an unknown one; a view added to ShowCommand needs its name here
// too.
const char SHOW_WORDS[] = "board, rating, time, moves, escape, noncapture, capture, eval, score, game or pin";

// The time settings as the next search will read them.
void ShowTime() {
    if (EngineFlags & EF_TIME_CONTROL) {
        // With sudden death tcMoves is no limit the user gave: level puts 35 there when asked for
        // 0 moves. Neither text ends its line, as the increment follows.
        if (suddenDeath)
            printf("Time control: the whole game in %.2f secs", tcMinutes * 60.0);
        else
            printf("Time control: %d moves in %.2f secs", tcMoves, tcMinutes * 60.0);
        printf(", increment %g secs\n", (double)tcIncrement);
    } else {
        // After "st 10" this shows 9.00, since that command sets searchTime to nine tenths of the
        // seconds given.
        printf("Time per move: %.2f secs\n", searchTime);
    }
    // Zero means not set for both depths, and both can appear: depth fixes the search depth, while
    // sd only caps the deepening.
    if (searchDepth) printf("Depth: %d plies\n", searchDepth);
    if (depthLimit) printf("Depth limit: %d plies\n", depthLimit);
    for (int c = 0; c < 2; c++)
        printf("%s clock: %.2f secs, %d moves to go\n", c == WHITE ? "White" : "Black", timeLeft[c], movesToGo[c]);
}

}  // namespace

void ShowCommand() {
    const char *word = inputWords[1];
    if (MissingArgument(SHOW_WORDS)) return;
    if (word_equals(word, "board")) {
        WriteBoard();
    } else if (word_equals(word, "rating")) {
        printf("My rating = %d\n", myRating);
        printf("Opponent rating = %d\n", opponentRating);
    } else if (word_equals(word, "time")) {
        ShowTime();
    } else if (word_equals(word, "moves")) {
        // This view and escape show the generator's output as it is, without the pass of
        // RemoveIllegalMoves that noncapture and capture get.
        ListMoves(GenerateAllMoves, false);
    } else if (word_equals(word, "escape")) {
        ListMoves(GenerateEvasions, false);
    } else if (word_equals(word, "noncapture")) {
        ListMoves(GenerateQuietMoves, true);
    } else if (word_equals(word, "capture")) {
        ListMoves(GenerateCaptures, true);
    } else if (word_equals(word, "eval") || word_equals(word, "score")) {
        ShowEvaluation();
    } else if (word_equals(word, "game")) {
        ShowGame();
    } else if (word_equals(word, "pin")) {
        // The pin search tells undefended pieces by the attack maps, which
        // must describe this position and not the last one evaluated.
        BuildAttackMaps();
        FindPinnedPieces(pinnedPieces);
        ShowBitboard(pinnedPieces);
    } else {
        ReportExpected(SHOW_WORDS);
    }
}

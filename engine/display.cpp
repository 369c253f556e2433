/*
 * Turns the engine's state into plain text. The board diagram goes to the report stream once there
 * is one, while the move list, the bitboard grid and the ply listing go to standard output.
 * Squares are numbered rank times 8 plus file, so the diagrams count ranks down from 7 to put the
 * eighth rank on top.
 */
#include "engine/display.h"

#include <cstdio>

#include "engine/flags.h"
#include "engine/notation.h"
#include "engine/position.h"
#include "engine/see.h"

void WriteBoard() {
    // Before the engine is initialised there is no report stream yet.
    FILE *out = logFile ? logFile : stdout;
    fprintf(out, "\n%s", pos.sideToMove == WHITE ? "white  " : "black  ");
    if (pos.castleRights & CASTLE_WK) fputc('K', out);
    if (pos.castleRights & CASTLE_WQ) fputc('Q', out);
    if (pos.castleRights & CASTLE_BK) fputc('k', out);
    if (pos.castleRights & CASTLE_BQ) fputc('q', out);
    if (pos.epSquare >= 0 && pos.epSquare < 64) fprintf(out, "  %s", squareName[pos.epSquare]);
    for (int rank = 7; rank >= 0; rank--) {
        fputc('\n', out);
        for (int file = 0; file < 8; file++) {
            const int sq = rank * 8 + file;
            char letter = '.';
            if (pieceOn[sq] != EMPTY)
                letter = ColourOn(sq) == WHITE ? PIECE_LETTERS[pieceOn[sq]] : PIECE_LETTERS_LOWER[pieceOn[sq]];
            fputc(letter, out);
            fputc(' ', out);
        }
    }
    fputs("\n\n", out);
}

void ShowGame() {
    if (gameCount < 0) return;
    // gameCount is the index of the last move, so it is negative before the first. After 3 moves
    // with White to move both comparisons below are true: Black began, and his first move gets a
    // line of its own.
    const int played = gameCount + 1;
    // The side to move and the number of moves tell who moved first.
    const bool blackBegan = (pos.sideToMove == WHITE) == (played % 2 == 1);
    printf("      White   Black\n");
    int i = 0, number = 1;
    if (blackBegan) {
        printf("  1.          %-7s\n", gameHistory[0].text);
        i = 1;
        number = 2;
    }
    for (; i < played; i += 2, number++)
        printf("%3d.  %-7s %-7s\n", number, gameHistory[i].text, i + 1 < played ? gameHistory[i + 1].text : "");
    printf("\n");
}

void ShowBitboard(Bitboard set) {
    printf("\n");
    for (int rank = 7; rank >= 0; rank--) {
        for (int file = 0; file < 8; file++) printf("%s", (set & bitMask[rank * 8 + file]) ? "1 " : ". ");
        printf("\n");
    }
    printf("\n");
}
void ShowMoveList(int ply) {
    // The start of the next ply's list marks the end of this one, so ply + 1 must be a valid index
    // too.
    if (ply < 0 || ply + 1 >= MAX_PLY) return;
    int shown = 0;
    for (MoveEntry *m = plyStart[ply]; m < plyStart[ply + 1]; m++) {
        const MoveCode move = m->move;
        // The text arrives in the shared notationText, so it has to be printed before the next
        // conversion.
        MoveToNotation(move, ply);
        printf("%5s %3d\t", notationText, StaticExchange(move));
        if (++shown % 5 == 0) printf("\n");
    }
    printf("\n");
}

// Interim stand-ins (material-only evaluation, coordinate notation) so that the
// search can be built and run before the evaluation and notation modules exist.
#include <cstdio>

#include "commands/flags.h"
#include "engine/evaluate.h"
#include "engine/movegen.h"
#include "engine/notation.h"
#include "engine/search.h"

int16_t rootSide;
int16_t pawnCount;
int16_t pieceCount;
int maxPositionalScore[2];
int lazyMargin[2];
int32_t evalCount, fullEvalCount;

int Evaluate(int, int) {
    evalCount++;
    const int s = pos.sideToMove;
    return pos.material[s] - pos.material[s ^ 1];
}

// Drawn after 100 half-moves without a capture, castling or pawn move (ApplyMove moves
// irreversibleAt up at each of those), or when no pawns are left and neither side has more than
// 350 of piece material.
bool IsDrawn() {
    if (gameCount - irreversibleAt >= 100) return true;
    return pos.pieceMaterial[WHITE] <= 350 && pos.pieceMaterial[BLACK] <= 350 && !pos.pieces[WHITE][PAWN] &&
           !pos.pieces[BLACK][PAWN];
}

char notationText[8];

void MoveToNotation(MoveCode m, int) { snprintf(notationText, sizeof notationText, "%s", MoveToCoordinates(m)); }

const char *MoveToCoordinates(MoveCode m) {
    static char text[6];
    const char *letters = (EngineFlags & EF_XBOARD) ? PIECE_LETTERS_LOWER : PIECE_LETTERS;
    snprintf(text, sizeof text, "%s%s", squareName[MoveFrom(m)], squareName[MoveTo(m)]);
    // The buffer holds exactly five characters and the terminator, as in e7e8q. It is static, so
    // the next call overwrites it.
    if (MovePromotion(m)) {
        text[4] = letters[MovePromotion(m)];
        text[5] = 0;
    }
    return text;
}

// Tests pseudo-legality only: a move that leaves its own king attacked still passes.
int IsMoveValid(MoveCode m) {
    MoveEntry *saved63 = plyStart[63], *saved64 = plyStart[64];
    const int32_t savedCount = generatedCount;
    // The generator starts writing at plyStart[64], so both ends must point at the scratch area
    // for the list to start empty.
    plyStart[63] = plyStart[64] = moveStack + 1750;
    GenerateAllMoves(63);
    int found = 0;
    // The mask drops the captured kind, which ApplyMove stores from bit 15 up and the generator
    // leaves out.
    for (MoveEntry *e = plyStart[63]; e < plyStart[64]; e++)
        if ((e->move & 0x607FFF) == (m & 0x607FFF)) found = 1;
    plyStart[63] = saved63;
    plyStart[64] = saved64;
    generatedCount = savedCount;
    return found;
}

void WriteBoard();
void WriteBoard() {}

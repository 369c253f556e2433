/*
 * Copies the side to move and two population counts from the global position; pieceCount subtracts
 * the pawnCount computed just before it.
 */
#include "engine/search_state.h"

#include "engine/position.h"

int16_t rootSide = WHITE;
int16_t pawnCount = 16;
int16_t pieceCount = 16;

void RecordRootState() {
    const Bitboard pawns = pos.pieces[WHITE][PAWN] | pos.pieces[BLACK][PAWN];
    pawnCount = (int16_t)PopCount(pawns);
    pieceCount = (int16_t)(PopCount(pos.sidePieces[WHITE] | pos.sidePieces[BLACK]) - pawnCount);
    rootSide = pos.sideToMove;
}

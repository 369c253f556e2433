// Attack questions about the current position: which squares a piece attacks,
// who attacks a square (directly or through sliders), pins, the queen's threat
// next to a king, and the whole-board attack maps.
#pragma once

#include "engine/position.h"

extern Bitboard attackMap[2][7];
extern Bitboard pinnedPieces;
// The plain diagonal and straight attacks of the slider on each square, as
// BuildAttackMaps found them: only the squares of bishops, rooks and queens
// hold them, and only until the position changes.
extern Bitboard diagonalAttacks[64], straightAttacks[64];

inline Bitboard RookAttacks(int sq) {
    return rankAttacks[sq][(pos.allPieces >> shift0[sq]) & 255] |
           fileAttacks[sq][(pos.allPieces90 >> shift90[sq]) & 255];
}
inline Bitboard BishopAttacks(int sq) {
    return diagAttacks45[sq][(pos.allPieces45 >> shift45[sq]) & mask45[sq]] |
           diagAttacks315[sq][(pos.allPieces315 >> shift315[sq]) & mask315[sq]];
}
inline Bitboard QueenAttacks(int sq) { return RookAttacks(sq) | BishopAttacks(sq); }

Bitboard AttacksFrom(int kind, int square, int colour);
Bitboard AttackersOf(int square, int colour);
Bitboard XrayAttackersOf(int square, int colour);
bool SquareAttacked(int square, int colour);
Bitboard XrayAttacksFrom(int square, int colour);
// What XrayAttacksFrom gives for colour's slider on `square`, from its plain
// `diagonal` and `straight` attacks (0 for a line it does not move along).
Bitboard XraySliderAttacks(int square, int colour, Bitboard diagonal, Bitboard straight);
bool PinnedOnKing(int colour, int square);
bool KingThreat(int colour);
void BuildAttackMaps();
void FindPinnedPieces(Bitboard &out);

// Precomputed geometry: attack, ray, mask and distance tables, the bit-scan and
// population lookups, and the region masks the evaluation reads. Built once by
// BuildTables at start-up and read-only afterwards (the region masks are
// rewritten, with the same contents, by NewGame).
#pragma once

#include "engine/types.h"

extern const int MAILBOX[120];
extern const int STEP_OFFSETS[8][8];
extern const int STEP_COUNT[8];
extern const int SLIDES[8];
extern const int INITIAL_LAYOUT[64];
extern const int map90[64];
extern const int map45[64];
extern const int map315[64];
extern const int16_t shift0[64];
extern const int16_t shift90[64];
extern int16_t shift45[64];
extern int mask45[64];
extern int16_t shift315[64];
extern int mask315[64];

extern uint8_t leadingZeros16[65536];
extern Bitboard bitMask[64];
extern Bitboard bitClear[64];
extern Bitboard stepTargets[8][64];
extern Bitboard rayFrom[64][8];
extern int16_t directionTo[64][64];
extern Bitboard lineBetween[64][64];
extern Bitboard rankMask[8];
extern Bitboard fileMask[8];
extern Bitboard passedPawnMask[2][64];
extern Bitboard isolatedPawnMask[8];
extern Bitboard pawnSquareMask[2][64];
extern uint8_t popCount16[65536];
extern Bitboard rankAttacks[64][256];
extern Bitboard fileAttacks[64][256];
extern Bitboard diagAttacks45[64][256];
extern Bitboard diagAttacks315[64][256];
extern Bitboard rookTrapKingSide[2][3];
extern Bitboard rookTrapQueenSide[2][3];
extern int16_t kingDistance[64][64];
extern int16_t taxiDistance[64][64];
extern Bitboard withinDistance[64][8];

// Region masks, written by NewGame.
extern Bitboard centreRing[4];
extern Bitboard centreBox[2];
extern Bitboard boardHalf[2];
extern Bitboard boardWing[2];
extern Bitboard stonewallSquares[2];

// Builds tables 1..13 in their fixed order, then starts the first game,
// generates the key codes, allocates the hash tables and computes the keys.
void BuildTables();
// The table part of BuildTables alone (no game, no allocation).
void BuildGeometryTables();
void WriteRegionMasks();

// The lowest-numbered square of a non-empty set. Equal to the four-way
// leadingZeros16 lookup; the compiler's count-leading-zeros gives the same answer.
inline int FirstSquare(Bitboard b) { return __builtin_clzll(b); }
inline int FirstSquareByTable(Bitboard b) {
    if (b >> 48) return leadingZeros16[b >> 48];
    if ((b >> 32) & 0xFFFF) return 16 + leadingZeros16[(b >> 32) & 0xFFFF];
    if ((b >> 16) & 0xFFFF) return 32 + leadingZeros16[(b >> 16) & 0xFFFF];
    return 48 + leadingZeros16[b & 0xFFFF];
}
// The highest-numbered square of a non-empty set.
inline int LastSquare(Bitboard b) { return 63 - __builtin_ctzll(b); }
inline int PopCount(Bitboard b) { return __builtin_popcountll(b); }
inline int PopCountByTable(Bitboard b) {
    return popCount16[b >> 48] + popCount16[(b >> 32) & 0xFFFF] + popCount16[(b >> 16) & 0xFFFF] +
           popCount16[b & 0xFFFF];
}
// Takes the lowest square out of a non-empty set and returns it.
inline int PopFirst(Bitboard &b) {
    int sq = FirstSquare(b);
    b &= bitClear[sq];
    return sq;
}

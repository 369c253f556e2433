// The transposition tables (one per side to move) and the pawn-structure
// tables (one per colour). Sized by SetHashSize, allocated by
// AllocateHashTables, cleared at every new game.
#pragma once

#include "engine/types.h"

struct TransEntry {
    uint32_t keyLow;
    uint32_t keyHigh;
    MoveCode move;
    int32_t score;
    uint8_t flag;  // 1 exact, 2 lower bound, 3 upper bound, 5 quiescence, 0 empty
    uint8_t depth;
};

struct PawnEntry {
    uint32_t check;  // high half of the pawn key
    Bitboard passed;
    Bitboard weak;
    int32_t score;
    int32_t phase;
};

// Large enough that a search rarely evaluates a pawn structure twice, yet
// half a megabyte for both colours, well within the handheld's memory.
constexpr int PAWN_TABLE_SIZE = 8192;
// The most entries a transposition table gets, whatever is asked.
constexpr int MAX_HASH_SIZE = 1 << 26;

extern TransEntry *ttTable[2];
extern int hashSize;
extern int ttMask;
extern PawnEntry *pawnTable[2];
extern int pawnMask;

extern int32_t ttProbeCount, ttHitCount, ttStoreCount, ttCollisionCount;
extern int32_t pawnProbeCount, pawnHitCount;

// The largest power of two not above max(n, 1024), within MAX_HASH_SIZE and
// within half of the machine's memory for both tables.
void SetHashSize(long n);
// The entries a side of the largest pair of tables within `megabytes`, for
// SetHashSize.
long HashEntriesForMegabytes(long megabytes);
void AllocateHashTables();
void ClearTransTables();
void ClearPawnTables();

// The slot of the pawn structure `key` evaluated at `phase`. The phase moves
// the slot, so that a structure met at two phases (a piece exchange away)
// keeps both entries instead of each evicting the other.
inline uint32_t PawnSlot(HashKey key, int phase) {
    return ((uint32_t)key ^ ((uint32_t)phase * 0x9E3779B1u >> 7)) & (uint32_t)pawnMask;
}

// Looks the current position up in the table of `side`. Returns 0 (no entry),
// 1 exact, 2 lower bound, 3 upper bound (score and move set, mate scores made
// relative to the root from `ply`), 4 (entry too shallow: move and raw score
// only) or 5 (quiescence entry: move and raw score only).
int TTProbe(int side, int depth, int ply, int *score, MoveCode *move);
// The pair of entries `key` probes and stores in the table of `side`.
inline TransEntry *TTPairOf(int side, HashKey key) { return &ttTable[side][((uint32_t)key & (uint32_t)ttMask) & ~1u]; }
// Asks for that pair, so that the memory fetch overlaps the work a node
// does before it looks there.
inline void TTPrefetch(int side, HashKey key) { __builtin_prefetch(TTPairOf(side, key)); }
// Stores a search result; depth 0 marks a quiescence result.
void TTStore(int side, int depth, int ply, int alpha, int beta, int score, MoveCode move);
// The stored move of the current position whose score, read back at `ply`,
// corresponds to the root's `score` (the principal variation).
bool TTBestMove(int side, int ply, int score, MoveCode *move);

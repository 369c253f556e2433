// Sizing, allocation and clearing of the transposition and pawn tables.
#include "engine/hashtable.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/flags.h"
#include "engine/position.h"

TransEntry *ttTable[2];
int hashSize;
int ttMask;
PawnEntry *pawnTable[2];
int pawnMask;

int32_t ttProbeCount, ttHitCount, ttStoreCount, ttCollisionCount;
int32_t pawnProbeCount, pawnHitCount;

namespace {

// Both tables together stay within half of the machine's memory, and never
// beyond 2^26 entries a table: every new game zeroes them, so a table the
// machine cannot hold would be paged in whole or end the process.
int LargestHashSize() {
    int limit = MAX_HASH_SIZE;
    const long pages = sysconf(_SC_PHYS_PAGES), pageSize = sysconf(_SC_PAGE_SIZE);
    if (pages > 0 && pageSize > 0) {
        const double half = (double)pages * (double)pageSize / 2;
        while (limit > 1024 && 2.0 * sizeof(TransEntry) * limit > half) limit /= 2;
    }
    return limit;
}

}  // namespace

void SetHashSize(long n) {
    const long want = n > 1024 ? n : 1024;
    const int limit = LargestHashSize();
    int size = 1024;
    while (size < limit && 2L * size <= want) size *= 2;
    hashSize = size;
    ttMask = hashSize - 1;
    pawnMask = PAWN_TABLE_SIZE - 1;
}

long HashEntriesForMegabytes(long megabytes) {
    const long long bytes = (long long)megabytes * 1024 * 1024;
    long long entries = bytes / (2 * (long long)sizeof(TransEntry));
    if (entries > (1LL << 26)) entries = 1LL << 26;
    return (long)entries;
}

void AllocateHashTables() {
    for (;;) {
        free(ttTable[0]);
        free(ttTable[1]);
        ttTable[0] = (TransEntry *)malloc(sizeof(TransEntry) * (size_t)hashSize);
        ttTable[1] = (TransEntry *)malloc(sizeof(TransEntry) * (size_t)hashSize);
        if (ttTable[0] && ttTable[1]) break;
        printf("Not enough memory for transposition table, trying again.\n");
        if (hashSize == 1024) {
            fprintf(stderr, "Memory exhausted, goodbye, my friend.\n");
            exit(1);
        }
        SetHashSize(hashSize / 2);
    }
    // The size of both tables as they are, in whole kilobytes.
    if (!(EngineFlags & EF_XBOARD))
        printf("Transposition table:  Entries=%dK Size=%dK\n", hashSize / 1024,
               (int)(2 * sizeof(TransEntry) * (size_t)(hashSize / 1024)));
    for (int c = 0; c < 2; c++) {
        PawnEntry *p = (PawnEntry *)realloc(pawnTable[c], sizeof(PawnEntry) * PAWN_TABLE_SIZE);
        if (!p) {
            printf("Not enough memory for pawn table, goodbye.\n");
            exit(1);
        }
        pawnTable[c] = p;
    }
    if (!(EngineFlags & EF_XBOARD)) printf("Pawn hash table: Entries=%dK Size=%dK\n", 0, 32);
    // The tables would otherwise hold leftover bytes until the next new game.
    ClearTransTables();
    ClearPawnTables();
}

void ClearTransTables() {
    for (int s = 0; s < 2; s++)
        if (ttTable[s]) memset(ttTable[s], 0, sizeof(TransEntry) * (size_t)hashSize);
}

void ClearPawnTables() {
    for (int c = 0; c < 2; c++)
        if (pawnTable[c]) memset(pawnTable[c], 0, sizeof(PawnEntry) * PAWN_TABLE_SIZE);
}

namespace {

inline bool IsMate(int s) { return s > 32512 || s < -32512; }

// A mate score is kept as the distance from the node, so that the same
// position reached at another ply reads the mate at its own distance.
inline int ScoreToTable(int s, int ply) {
    if (!IsMate(s)) return s;
    return s <= 0 ? s - ply : s + ply;
}
inline int ScoreFromTable(int s, int ply) {
    if (!IsMate(s)) return s;
    return s <= 0 ? s + ply : s - ply;
}

inline TransEntry *PairOf(int side) { return TTPairOf(side, positionKey); }

inline bool SamePosition(const TransEntry &e) {
    return e.keyLow == (uint32_t)positionKey && e.keyHigh == (uint32_t)(positionKey >> 32);
}

}  // namespace

int TTProbe(int side, int depth, int ply, int *score, MoveCode *move) {
    ttProbeCount++;
    TransEntry *pair = PairOf(side);
    TransEntry *hit = SamePosition(pair[0]) ? &pair[0] : SamePosition(pair[1]) ? &pair[1] : nullptr;
    // An empty slot of a zero key would otherwise read as a hit.
    if (!hit || hit->flag == 0) return 0;
    ttHitCount++;
    *move = hit->move;
    *score = hit->score;
    if (hit->depth == 0) return 5;
    if (hit->depth < depth && !IsMate(hit->score)) return 4;
    *score = ScoreFromTable(hit->score, ply);
    return hit->flag;
}

void TTStore(int side, int depth, int ply, int alpha, int beta, int score, MoveCode move) {
    TransEntry *pair = PairOf(side);
    TransEntry *target;
    if (depth < pair[0].depth) {
        target = &pair[1];
        if (target->flag != 0) ttCollisionCount++;
    } else {
        if (pair[0].flag != 0) {
            pair[1] = pair[0];
            ttCollisionCount++;
        }
        target = &pair[0];
    }
    ttStoreCount++;
    target->move = move;
    target->keyLow = (uint32_t)positionKey;
    target->keyHigh = (uint32_t)(positionKey >> 32);
    target->depth = (uint8_t)(depth < 0 ? 0 : depth > 255 ? 255 : depth);
    if (depth == 0)
        target->flag = 5;
    else if (score >= beta)
        target->flag = 2;
    else if (score > alpha)
        target->flag = 1;
    else
        target->flag = 3;
    target->score = ScoreToTable(score, ply);
}

bool TTBestMove(int side, int ply, int score, MoveCode *move) {
    TransEntry *pair = PairOf(side);
    const int want = (ply & 1) ? score : -score;
    for (int i = 0; i < 2; i++) {
        const TransEntry &e = pair[i];
        if (e.flag != 0 && SamePosition(e) && ScoreFromTable(e.score, ply) == want) {
            *move = e.move;
            return true;
        }
    }
    return false;
}

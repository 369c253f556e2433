// Sizing, allocation and clearing of the transposition and pawn tables.
#include "engine/hashtable.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "commands/flags.h"

TransEntry *ttTable[2];
int hashSize;
int ttMask;
PawnEntry *pawnTable[2];
int pawnMask;

int32_t ttProbeCount, ttHitCount, ttStoreCount, ttCollisionCount;
int32_t pawnProbeCount, pawnHitCount;

void SetHashSize(long n) {
    long want = n > 1024 ? n : 1024;
    if (want >= (1L << 30)) {
        hashSize = 1 << 26;
    } else {
        long size = 1024;
        while (size * 2 <= want) size *= 2;
        hashSize = (int)size;
    }
    ttMask = hashSize - 1;
    pawnMask = PAWN_TABLE_SIZE - 1;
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
    if (!(EngineFlags & EF_XBOARD))
        printf("Transposition table:  Entries=%dK Size=%dK\n", hashSize / 1024, (int)((long long)hashSize * 48 / 1024));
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

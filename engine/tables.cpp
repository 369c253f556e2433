// Builds the tables that are computed at start-up, in their fixed order.
#include "engine/tables.h"

#include <cstring>
#include <initializer_list>

#include "engine/hashtable.h"
#include "engine/position.h"

int16_t shift45[64];
int mask45[64];
int16_t shift315[64];
int mask315[64];

uint8_t leadingZeros16[65536];
// Square 0 is the top bit, so counting leading zeros, as FirstSquare does, gives a square number
// directly.
Bitboard bitMask[64];
Bitboard bitClear[64];
Bitboard stepTargets[8][64];
Bitboard rayFrom[64][8];
int16_t directionTo[64][64];
// [s][t] holds the squares from s towards t, with t included and s left out; unaligned pairs and s
// == t hold 0.
Bitboard lineBetween[64][64];
Bitboard rankMask[8];
Bitboard fileMask[8];
Bitboard passedPawnMask[2][64];
Bitboard isolatedPawnMask[8];
Bitboard pawnSquareMask[2][64];
uint8_t popCount16[65536];
Bitboard rankAttacks[64][256];
Bitboard fileAttacks[64][256];
Bitboard diagAttacks45[64][256];
Bitboard diagAttacks315[64][256];
Bitboard rookTrapKingSide[2][3];
Bitboard rookTrapQueenSide[2][3];
int16_t kingDistance[64][64];
int16_t taxiDistance[64][64];
Bitboard withinDistance[64][8];

Bitboard centreRing[4];
Bitboard centreBox[2];
Bitboard boardHalf[2];
Bitboard boardWing[2];
Bitboard stonewallSquares[2];

namespace {

// The mailbox steps of the bishop, then of the rook: directions 0..7.
const int DIRECTION_STEP[8] = {-11, -9, 9, 11, -10, -1, 1, 10};

// a1 is cell 21 and h8 is cell 98. That leaves a border of two rows below and above and one column
// on either side, so a knight's step of up to 21 cells stays inside the 120.
int CellOf(int sq) { return 21 + FileOf(sq) + 10 * RankOf(sq); }

// Reads bitMask, as Box does, so neither works before BuildGeometryTables has filled it.
Bitboard SetOf(std::initializer_list<int> squares) {
    Bitboard b = 0;
    for (int s : squares) b |= bitMask[s];
    return b;
}

Bitboard Box(int fileLo, int rankLo, int fileHi, int rankHi) {
    Bitboard b = 0;
    for (int r = rankLo; r <= rankHi; r++)
        for (int f = fileLo; f <= fileHi; f++) b |= bitMask[8 * r + f];
    return b;
}

// Each square gets the shift and mask of its whole diagonal, found by walking to one end and
// counting from there. The shift brings the diagonal's last square to bit 0 and its first to bit
// len - 1, the order FillLineAttacks indexes by. In the a1-h8 direction a1 gets len 8 and mask
// 255, while h1 stands alone with len 1 and mask 1.
void BuildDiagonalShifts() {
    for (int s = 0; s < 64; s++) {
        // a1-h8 direction: step down-left to the lowest-rank square of the diagonal.
        int lo = s, len = 1;
        while (FileOf(lo) > 0 && RankOf(lo) > 0) lo -= 9;
        for (int t = lo; FileOf(t) < 7 && RankOf(t) < 7; t += 9) len++;
        shift45[s] = (int16_t)(64 - map45[lo] - len);
        mask45[s] = (1 << len) - 1;
        // h1-a8 direction: step up-left to the highest-rank square.
        int hi = s;
        len = 1;
        while (FileOf(hi) > 0 && RankOf(hi) < 7) hi += 7;
        for (int t = hi; FileOf(t) < 7 && RankOf(t) > 0; t -= 7) len++;
        shift315[s] = (int16_t)(64 - map315[hi] - len);
        mask315[s] = (1 << len) - 1;
    }
}

void BuildStepTables() {
    for (int k = 1; k <= 7; k++) {
        for (int cell = 0; cell < 120; cell++) {
            int s = MAILBOX[cell];
            if (s < 0) continue;
            stepTargets[k][s] = 0;
            for (int i = 0; i < STEP_COUNT[k]; i++) {
                int c = cell + STEP_OFFSETS[k][i];
                while (MAILBOX[c] >= 0) {
                    stepTargets[k][s] |= bitMask[MAILBOX[c]];
                    // A leaper takes one step per offset; a slider goes on to the border, as on an
                    // empty board.
                    if (!SLIDES[k]) break;
                    c += STEP_OFFSETS[k][i];
                }
            }
        }
    }
}

void BuildRays() {
    // -1 remains for pairs on no common line and for a square with itself; RevealBehind returns
    // early on it.
    for (int s = 0; s < 64; s++)
        for (int t = 0; t < 64; t++) directionTo[s][t] = -1;
    for (int s = 0; s < 64; s++) {
        for (int d = 0; d < 8; d++) {
            rayFrom[s][d] = 0;
            for (int c = CellOf(s) + DIRECTION_STEP[d]; MAILBOX[c] >= 0; c += DIRECTION_STEP[d]) {
                rayFrom[s][d] |= bitMask[MAILBOX[c]];
                directionTo[s][MAILBOX[c]] = (int16_t)d;
            }
        }
    }
}

void BuildLineBetween() {
    memset(lineBetween, 0, sizeof lineBetween);
    for (int s = 0; s < 64; s++) {
        for (int d = 0; d < 8; d++) {
            Bitboard line = 0;
            for (int c = CellOf(s) + DIRECTION_STEP[d]; MAILBOX[c] >= 0; c += DIRECTION_STEP[d]) {
                line |= bitMask[MAILBOX[c]];
                lineBetween[s][MAILBOX[c]] = line;
            }
        }
    }
}

void BuildPawnMasks() {
    for (int s = 0; s < 64; s++) {
        int f = FileOf(s);
        // A ray leaves out its own square, so the mask starts one rank ahead of the pawn: for
        // white on e4 it is d5-d8, e5-e8 and f5-f8.
        passedPawnMask[WHITE][s] = rayFrom[s][7];
        passedPawnMask[BLACK][s] = rayFrom[s][4];
        if (f > 0) {
            passedPawnMask[WHITE][s] |= rayFrom[s - 1][7];
            passedPawnMask[BLACK][s] |= rayFrom[s - 1][4];
        }
        if (f < 7) {
            passedPawnMask[WHITE][s] |= rayFrom[s + 1][7];
            passedPawnMask[BLACK][s] |= rayFrom[s + 1][4];
        }
    }
    for (int f = 0; f < 8; f++) {
        isolatedPawnMask[f] = (f > 0 ? fileMask[f - 1] : 0) | (f < 7 ? fileMask[f + 1] : 0);
    }
    for (int s = 0; s < 64; s++) {
        int f = FileOf(s), r = RankOf(s);
        Bitboard w = 0, b = 0;
        for (int tf = 0; tf < 8; tf++) {
            int df = tf > f ? tf - f : f - tf;
            int t = 8 * r + tf;
            // A file counts when it is no further away than the ranks the pawn still has to go,
            // and is then covered from the pawn's rank to the last. For white on e5 that is three
            // files each way: b to h, ranks 5 to 8. t is added separately because lineBetween
            // leaves it out.
            if (df <= 7 - r) w |= bitMask[t] | lineBetween[t][56 + tf];
            if (df <= r) b |= bitMask[t] | lineBetween[t][tf];
        }
        pawnSquareMask[WHITE][s] = w;
        pawnSquareMask[BLACK][s] = b;
    }
    // A pawn on its home rank can cover two squares with its first step.
    for (int f = 0; f < 8; f++) {
        // Reads masks the loop above has just made, so it must follow it: a2 takes a3's mask,
        // which reaches the f-file instead of the g-file.
        pawnSquareMask[WHITE][8 + f] = pawnSquareMask[WHITE][16 + f];
        pawnSquareMask[BLACK][48 + f] = pawnSquareMask[BLACK][40 + f];
    }
}

// Attacks along one line for every occupancy. `line` lists the line's squares
// in the order of the index bits, most significant first.
void FillLineAttacks(Bitboard table[64][256], const int *line, int len) {
    for (int j = 0; j < len; j++) {
        int s = line[j];
        for (int occ = 0; occ < (1 << len); occ++) {
            Bitboard a = 0;
            for (int i = j - 1; i >= 0; i--) {
                // The square is added before its occupancy is tested, so the first blocker is in
                // the set whatever its colour. For a1 on rank 1 with only c1 occupied, occ is 32
                // and the result is b1 and c1. The bit of s itself is not tested and makes no
                // difference.
                a |= bitMask[line[i]];
                if (occ & (1 << (len - 1 - i))) break;
            }
            for (int i = j + 1; i < len; i++) {
                a |= bitMask[line[i]];
                if (occ & (1 << (len - 1 - i))) break;
            }
            table[s][occ] = a;
        }
    }
}

void BuildSlidingAttacks() {
    // Diagonals shorter than 8 squares fill only the first 1 << len entries per square; the rest
    // stay 0.
    memset(diagAttacks45, 0, sizeof diagAttacks45);
    memset(diagAttacks315, 0, sizeof diagAttacks315);
    int line[8];
    for (int r = 0; r < 8; r++) {
        for (int f = 0; f < 8; f++) line[f] = 8 * r + f;
        FillLineAttacks(rankAttacks, line, 8);
    }
    for (int f = 0; f < 8; f++) {
        for (int r = 0; r < 8; r++) line[r] = 8 * r + f;
        FillLineAttacks(fileAttacks, line, 8);
    }
    // a1-h8 diagonals, each from its lowest-rank square upwards.
    for (int start = 0; start < 64; start++) {
        // Only squares on the a-file or rank 1 begin a diagonal here, 15 in all.
        if (FileOf(start) > 0 && RankOf(start) > 0) continue;
        int len = 0;
        for (int t = start;; t += 9) {
            line[len++] = t;
            if (FileOf(t) == 7 || RankOf(t) == 7) break;
        }
        FillLineAttacks(diagAttacks45, line, len);
    }
    // h1-a8 diagonals, each from its highest-rank square downwards.
    for (int start = 0; start < 64; start++) {
        if (FileOf(start) > 0 && RankOf(start) < 7) continue;
        int len = 0;
        for (int t = start;; t -= 7) {
            line[len++] = t;
            if (FileOf(t) == 7 || RankOf(t) == 0) break;
        }
        FillLineAttacks(diagAttacks315, line, len);
    }
}

void BuildDistances() {
    memset(withinDistance, 0, sizeof withinDistance);
    for (int s = 0; s < 64; s++) {
        for (int t = 0; t < 64; t++) {
            int df = FileOf(s) > FileOf(t) ? FileOf(s) - FileOf(t) : FileOf(t) - FileOf(s);
            int dr = RankOf(s) > RankOf(t) ? RankOf(s) - RankOf(t) : RankOf(t) - RankOf(s);
            kingDistance[s][t] = (int16_t)(df > dr ? df : dr);
            taxiDistance[s][t] = (int16_t)(df + dr);
            withinDistance[s][kingDistance[s][t]] |= bitMask[t];
        }
        // Turns exact distances into "at most d", going upwards so that each set added is already
        // complete; index 0 is the square itself, 7 the whole board.
        for (int d = 1; d < 8; d++) withinDistance[s][d] |= withinDistance[s][d - 1];
    }
}

}  // namespace

void WriteRegionMasks() {
    centreRing[0] = SetOf({D4, E4, D5, E5});
    // The four rings do not overlap: 4, 12, 20 and 28 squares make up the 64.
    centreRing[1] = Box(2, 2, 5, 5) & ~centreRing[0];
    centreRing[2] = Box(1, 1, 6, 6) & ~Box(2, 2, 5, 5);
    centreRing[3] = ~Box(1, 1, 6, 6);
    centreBox[0] = Box(2, 2, 5, 5);
    centreBox[1] = Box(1, 1, 6, 6);
    boardHalf[WHITE] = Box(0, 0, 7, 3);
    boardHalf[BLACK] = Box(0, 4, 7, 7);
    boardWing[0] = Box(4, 0, 7, 7);
    boardWing[1] = Box(0, 0, 3, 7);
    stonewallSquares[WHITE] = SetOf({D4, E3, F4});
    stonewallSquares[BLACK] = SetOf({D5, E6, F5});
}

void BuildGeometryTables() {
    // Zero has no set bit for the loop below to stop at, so it is set by hand; FirstSquareByTable
    // thus gives 48 for an empty set.
    leadingZeros16[0] = 0;
    for (int x = 1; x < 65536; x++) {
        int lz = 0;
        while (!(x & (0x8000 >> lz))) lz++;
        leadingZeros16[x] = (uint8_t)lz;
    }
    for (int s = 0; s < 64; s++) {
        bitMask[s] = (Bitboard)1 << (63 - s);
        bitClear[s] = ~bitMask[s];
    }
    BuildDiagonalShifts();
    BuildStepTables();
    BuildRays();
    BuildLineBetween();
    for (int i = 0; i < 8; i++) {
        rankMask[i] = Box(0, i, 7, i);
        fileMask[i] = Box(i, 0, i, 7);
    }
    // Must come after the rays, lineBetween and fileMask, which it combines.
    BuildPawnMasks();
    for (int x = 0; x < 65536; x++) popCount16[x] = (uint8_t)__builtin_popcount(x);
    BuildSlidingAttacks();
    rookTrapKingSide[WHITE][0] = SetOf({H2});
    rookTrapKingSide[WHITE][1] = SetOf({H1, H2});
    rookTrapKingSide[WHITE][2] = SetOf({G1, H1, H2});
    rookTrapKingSide[BLACK][0] = SetOf({H7});
    rookTrapKingSide[BLACK][1] = SetOf({H7, H8});
    rookTrapKingSide[BLACK][2] = SetOf({G8, H7, H8});
    rookTrapQueenSide[WHITE][0] = SetOf({A2});
    rookTrapQueenSide[WHITE][1] = SetOf({A1, A2});
    rookTrapQueenSide[WHITE][2] = SetOf({A1, A2, B1});
    rookTrapQueenSide[BLACK][0] = SetOf({A7});
    rookTrapQueenSide[BLACK][1] = SetOf({A7, A8});
    rookTrapQueenSide[BLACK][2] = SetOf({A7, A8, B8});
    BuildDistances();
}

void BuildTables() {
    BuildGeometryTables();
    // NewGame writes the region masks, which are made from bitMask, so the geometry has to exist
    // first.
    NewGame();
    GenerateKeyCodes();
    AllocateHashTables();
    ComputeKeys();
    // The first NewGame ran before the codes existed; the history's start must
    // hold the real key, or a repetition count could meet a zero key.
    gameHistory[0].keyBefore = positionKey;
}

// The precomputed tables against their definitions and against slow
// reference computations.
#include <gtest/gtest.h>

#include <random>

#include "engine/attacks.h"
#include "engine/tables.h"
#include "tests/support/test_util.h"

namespace {

TEST(Tables, FirstSquareAndCounts) {
    struct {
        Bitboard set;
        int first;
    } const cases[] = {{bitMask[H8], 63}, {bitMask[A1] | bitMask[H8], 0}, {bitMask[E4], 28},
                       {bitMask[C5] | bitMask[D7], C5}, {bitMask[H2] | bitMask[A3], H2}};
    for (const auto &c : cases) {
        EXPECT_EQ(FirstSquare(c.set), c.first);
        EXPECT_EQ(FirstSquareByTable(c.set), c.first);
    }
    std::mt19937_64 rng(7);
    for (int i = 0; i < 20000; i++) {
        // Combining two draws leaves about a quarter of the squares set, nearer to a real board
        // than a single draw. Empty sets are skipped because they have no first or last square,
        // and __builtin_ctzll is undefined for zero.
        Bitboard b = rng() & rng();
        if (!b) continue;
        ASSERT_EQ(FirstSquare(b), FirstSquareByTable(b));
        ASSERT_EQ(PopCount(b), PopCountByTable(b));
        ASSERT_EQ(LastSquare(b), 63 - __builtin_ctzll(b));
    }
    EXPECT_EQ(leadingZeros16[1], 15);
    EXPECT_EQ(leadingZeros16[0x8000], 0);
    EXPECT_EQ(popCount16[0xFFFF], 16);
}

TEST(Tables, RotationMapsFollowTheirRules) {
    // Each file becomes eight consecutive numbers, so it can be indexed like a rank: the h-file
    // takes 0 to 7 and the a-file 56 to 63. For e4 the rule gives 8 x (7 - 4) + 3 = 27.
    for (int s = 0; s < 64; s++) EXPECT_EQ(map90[s], 8 * (7 - FileOf(s)) + RankOf(s));
    // Spot values of the two diagonal numberings and their shift/mask columns.
    EXPECT_EQ(map45[H1], 0);
    EXPECT_EQ(map45[G1], 1);
    EXPECT_EQ(map45[H2], 2);
    // The shorter diagonals on the h1 side hold 1 + 2 + ... + 7 = 28 squares, so the long one from
    // a1 to h8 starts at 28.
    EXPECT_EQ(map45[A1], 28);
    EXPECT_EQ(map45[B2], 29);
    EXPECT_EQ(map45[A8], 63);
    EXPECT_EQ(map315[A1], 0);
    EXPECT_EQ(map315[A2], 1);
    EXPECT_EQ(map315[B1], 2);
    EXPECT_EQ(map315[A8], 28);
    EXPECT_EQ(map315[H1], 35);
    EXPECT_EQ(map315[H8], 63);
    struct {
        // The shift brings a diagonal's bits down to the low end and the mask keeps its length.
        // The one through b1 has 7 squares, numbered 21 to 27, so its shift is 64 - 21 - 7 = 36
        // and its mask 127.
        int square, shift, mask;
    } const diag45[] = {{A1, 28, 255}, {B1, 36, 127}, {H1, 63, 1}, {A8, 0, 1}};
    for (const auto &c : diag45) {
        EXPECT_EQ(shift45[c.square], c.shift) << squareName[c.square];
        EXPECT_EQ(mask45[c.square], c.mask) << squareName[c.square];
    }
    struct {
        int square, shift, mask;
    } const diag315[] = {{H1, 28, 255}, {A1, 63, 1}, {H2, 21, 127}};
    for (const auto &c : diag315) {
        EXPECT_EQ(shift315[c.square], c.shift) << squareName[c.square];
        EXPECT_EQ(mask315[c.square], c.mask) << squareName[c.square];
    }
    // Every map is a permutation of 0..63.
    for (const int *map : {map90, map45, map315}) {
        // Sixty-four results can fill all 64 bits only if no two are equal, so a full board proves
        // the permutation.
        Bitboard seen = 0;
        for (int s = 0; s < 64; s++) seen |= bitMask[map[s]];
        EXPECT_EQ(seen, ~(Bitboard)0);
    }
}

// Slow reference: walk each direction until the first occupied square.
Bitboard WalkedAttacks(int s, Bitboard occupied, int firstDirection, int lastDirection) {
    Bitboard a = 0;
    for (int d = firstDirection; d <= lastDirection; d++) {
        for (Bitboard ray = rayFrom[s][d]; ray;) {
            // Directions 2, 3, 6 and 7 run towards higher square numbers, so the nearest square
            // left on the ray is the first one; in the others it is the last. Mixing these up
            // would start the walk at the board's edge.
            const int t = (d == 2 || d == 3 || d == 6 || d == 7) ? FirstSquare(ray) : LastSquare(ray);
            ray &= bitClear[t];
            // The square is added before the test for a blocker, so the blocker itself counts as
            // attacked, whatever its colour.
            a |= bitMask[t];
            if (occupied & bitMask[t]) break;
        }
    }
    return a;
}

TEST(Tables, SlidingLookupsMatchRayWalks) {
    const Position saved = pos;
    std::mt19937_64 rng(11);
    for (int i = 0; i < 3000; i++) {
        const Bitboard occupied = rng() & rng();
        pos.allPieces = occupied;
        // The lookups are given only a square and take the occupancy from `pos`, so all four
        // boards must describe the same set. The rotated ones are cleared first because the loop
        // below only adds bits.
        pos.allPieces90 = pos.allPieces45 = pos.allPieces315 = 0;
        for (int s = 0; s < 64; s++) {
            if (!(occupied & bitMask[s])) continue;
            pos.allPieces90 |= bitMask[map90[s]];
            pos.allPieces45 |= bitMask[map45[s]];
            pos.allPieces315 |= bitMask[map315[s]];
        }
        for (int s = 0; s < 64; s++) {
            // Directions 4 to 7 are the ranks and files, 0 to 3 the diagonals. Empty squares are
            // tried as well as occupied ones, since the result must not depend on a piece standing
            // on the origin.
            ASSERT_EQ(RookAttacks(s), WalkedAttacks(s, occupied, 4, 7)) << squareName[s];
            ASSERT_EQ(BishopAttacks(s), WalkedAttacks(s, occupied, 0, 3)) << squareName[s];
        }
    }
    pos = saved;
}

TEST(Tables, GeometryEdgeCases) {
    // A rook on d1 with a1, d1 and g1 occupied (file a is bit 7 of the index).
    EXPECT_EQ(rankAttacks[D1][0x80 | 0x10 | 0x02], Squares({A1, B1, C1, E1, F1, G1}));
    // The diagonal through h1 is a single square, so neither value of its one occupancy bit gives
    // an attack.
    EXPECT_EQ(diagAttacks45[H1][0], 0u);
    EXPECT_EQ(diagAttacks45[H1][1], 0u);
    // A pawn's step targets are its capture squares; pushes are not among them.
    EXPECT_EQ(stepTargets[PAWN][E2], Squares({D3, F3}));
    EXPECT_EQ(stepTargets[BLACK_PAWN][E7], Squares({D6, F6}));
    EXPECT_EQ(stepTargets[KNIGHT][A1], Squares({B3, C2}));
    EXPECT_EQ(stepTargets[EMPTY][E4], 0u);
    EXPECT_EQ(directionTo[E4][E7], 7);
    EXPECT_EQ(directionTo[E4][H1], 1);
    // A knight's jump lies on no common line, which -1 marks.
    EXPECT_EQ(directionTo[E4][F6], -1);
    // The far end belongs to the line but the near end does not. Equal or unaligned squares give
    // an empty set.
    EXPECT_EQ(lineBetween[E1][H1], Squares({F1, G1, H1}));
    EXPECT_EQ(lineBetween[E1][B1], Squares({D1, C1, B1}));
    EXPECT_EQ(lineBetween[E1][E1], 0u);
    EXPECT_EQ(lineBetween[A1][B3], 0u);
    // A pawn on its starting rank may advance two squares, so it needs no more moves to promote
    // than one a rank further on, and both share a mask.
    EXPECT_EQ(pawnSquareMask[WHITE][A2], pawnSquareMask[WHITE][A3]);
    EXPECT_EQ(pawnSquareMask[BLACK][H7], pawnSquareMask[BLACK][H6]);
    EXPECT_EQ(pawnSquareMask[WHITE][A7], Squares({A7, A8, B7, B8}));
    // Unlike the mask above, this one holds only squares ahead of the pawn, on its own and the
    // neighbouring files; an edge pawn has one neighbour.
    EXPECT_EQ(passedPawnMask[WHITE][A7], Squares({A8, B8}));
    EXPECT_EQ(passedPawnMask[BLACK][H2], Squares({G1, H1}));
    EXPECT_EQ(isolatedPawnMask[0], fileMask[1]);
    EXPECT_EQ(isolatedPawnMask[4], fileMask[3] | fileMask[5]);
    EXPECT_EQ(kingDistance[A1][H8], 7);
    EXPECT_EQ(taxiDistance[A1][H8], 14);
    EXPECT_EQ(withinDistance[E4][0], bitMask[E4]);
    // Distances are cumulative and include the origin: e4 itself plus its eight neighbours.
    EXPECT_EQ(PopCount(withinDistance[E4][1]), 9);
    EXPECT_EQ(withinDistance[A1][7], ~(Bitboard)0);
    EXPECT_EQ(rookTrapQueenSide[WHITE][2], Squares({A1, A2, B1}));
    // The rings have room for 4 + 12 + 20 + 28 = 64 squares, so their union covers the board
    // without overlap.
    EXPECT_EQ(PopCount(centreRing[0] | centreRing[1] | centreRing[2] | centreRing[3]), 64);
    EXPECT_EQ(PopCount(centreRing[3]), 28);
    EXPECT_EQ(PopCount(centreBox[1]), 36);
}

}  // namespace

// Attack queries on small positions.
#include <gtest/gtest.h>

#include "engine/attacks.h"
#include "tests/support/test_util.h"

namespace {

TEST(Attacks, PawnsCaptureForwardOnly) {
    SetPosition("k7/8/8/8/8/3P4/8/7K w - -");
    // A pawn on d3 captures on c4 and e4.
    EXPECT_TRUE(SquareAttacked(E4, WHITE));
    SetPosition("k7/8/8/3P4/8/8/8/7K w - -");
    // From d5 the pawn hits c6 and e6, so e4, diagonally behind it, is not attacked.
    EXPECT_FALSE(SquareAttacked(E4, WHITE));
    EXPECT_TRUE(SquareAttacked(E6, WHITE));
}

TEST(Attacks, DirectAndXray) {
    SetPosition("k7/8/8/8/8/8/2B5/1Q5K w - -");
    EXPECT_EQ(AttackersOf(E4, WHITE), bitMask[C2]);
    // The queen on b1 reaches e4 through its own bishop: b1, c2, d3, e4.
    EXPECT_EQ(XrayAttackersOf(E4, WHITE), bitMask[C2] | bitMask[B1]);
    // Enemy sliders on the line do not block an x-ray; other pieces do.
    SetPosition("k7/8/8/8/8/3b4/2B5/1Q5K w - -");
    EXPECT_EQ(XrayAttackersOf(E4, WHITE), bitMask[C2] | bitMask[B1]);
    SetPosition("k7/8/8/8/8/3n4/2B5/1Q5K w - -");
    // The knight on d3 shuts off both the bishop and the queen behind it.
    EXPECT_EQ(XrayAttackersOf(E4, WHITE), 0u);
    // A rook battery.
    SetPosition("7k/8/8/8/8/8/8/RR5K w - -");
    EXPECT_EQ(XrayAttackersOf(E1, WHITE), bitMask[A1] | bitMask[B1]);
    // The line includes the own pieces it ends on, here the king on h1.
    EXPECT_EQ(XrayAttacksFrom(B1, WHITE), Squares({A1, C1, D1, E1, F1, G1, H1, B2, B3, B4, B5, B6, B7, B8}));
    EXPECT_EQ(XrayAttacksFrom(A1, WHITE) & rankMask[0], Squares({B1, C1, D1, E1, F1, G1, H1}));
    // Without a battery the lines end on the first piece, whichever colour.
    SetPosition("7k/8/8/8/8/2p5/8/R4N1K w - -");
    EXPECT_EQ(XrayAttacksFrom(A1, WHITE), Squares({B1, C1, D1, E1, F1, A2, A3, A4, A5, A6, A7, A8}));
    SetPosition("7k/8/8/8/8/2p5/1Q6/R4N1K w - -");
    // The masks drop rank 2 and the b-file, leaving only the queen's diagonals; the pawn on c3
    // ends the long one.
    EXPECT_EQ(XrayAttacksFrom(B2, WHITE) & ~rankMask[1] & ~fileMask[1], Squares({A1, C1, A3, C3}));
}

TEST(Attacks, Pins) {
    SetPosition("4r2k/8/8/8/4N3/8/8/4K3 w - -");
    EXPECT_TRUE(PinnedOnKing(WHITE, E4));
    SetPosition("4b2k/8/8/8/4N3/8/8/4K3 w - -");
    EXPECT_FALSE(PinnedOnKing(WHITE, E4));
    SetPosition("4r2k/8/8/4P3/4N3/8/8/4K3 w - -");
    // The pawn on e5 stands between rook and knight, so the knight may leave the file.
    EXPECT_FALSE(PinnedOnKing(WHITE, E4));
    SetPosition("7k/8/8/8/8/2q5/3B4/4K3 w - -");
    // A bishop counts as pinned although it could still capture the queen along the line.
    EXPECT_TRUE(PinnedOnKing(WHITE, D2));
    BuildAttackMaps();
    FindPinnedPieces(pinnedPieces);
    EXPECT_EQ(pinnedPieces, bitMask[D2]);
}

TEST(Attacks, KingThreat) {
    SetPosition("7k/8/8/8/6nq/8/5PPP/6K1 w - -");
    EXPECT_TRUE(KingThreat(WHITE));
    SetPosition("7k/8/8/8/7q/8/5PPP/6K1 w - -");
    // The queen still hits h2, but without the knight's support that is no threat.
    EXPECT_FALSE(KingThreat(WHITE));
}

TEST(Attacks, AttackMaps) {
    SetPosition("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -");
    BuildAttackMaps();
    // Rank masks count from zero, so index 2 is the third rank.
    EXPECT_EQ(attackMap[WHITE][PAWN], rankMask[2]);
    EXPECT_EQ(attackMap[BLACK][PAWN], rankMask[5]);
    // Squares held by own men, d2 and e2, count as attacked.
    EXPECT_EQ(attackMap[WHITE][KNIGHT], Squares({A3, C3, F3, H3, D2, E2}));
    EXPECT_EQ(attackMap[WHITE][0] & rankMask[3], 0u);
}

}  // namespace

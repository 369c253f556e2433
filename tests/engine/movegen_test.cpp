// Move generation: the fixed order, the special moves, check evasions.
#include <gtest/gtest.h>

#include "engine/attacks.h"
#include "engine/movegen.h"
#include "tests/support/test_util.h"

namespace {

using Moves = std::vector<std::string>;

TEST(MoveGen, InitialPositionOrder) {
    SetPosition("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -");
    const Moves expected = {"b1a3", "b1c3", "g1f3", "g1h3", "a2a3", "b2b3", "c2c3", "d2d3", "e2e3", "f2f3",
                            "g2g3", "h2h3", "a2a4", "b2b4", "c2c4", "d2d4", "e2e4", "f2f4", "g2g4", "h2h4"};
    EXPECT_EQ(CoordinateList(Generated(GenerateAllMoves)), expected);
    const int before = generatedCount;
    Generated(GenerateAllMoves);
    EXPECT_EQ(generatedCount - before, 20);
}

TEST(MoveGen, PromotionsInTheirOrder) {
    SetPosition("r3k3/1P6/8/8/8/8/8/4K3 w - -");
    Moves moves = CoordinateList(Generated(GenerateAllMoves));
    const Moves pawnMoves(moves.end() - 8, moves.end());
    EXPECT_EQ(pawnMoves, (Moves{"b7b8q", "b7b8n", "b7b8r", "b7b8b", "b7a8q", "b7a8n", "b7a8r", "b7a8b"}));
    // The capture generator holds the non-capturing promotions too.
    moves = CoordinateList(Generated(GenerateCaptures));
    EXPECT_EQ(moves, (Moves{"b7b8q", "b7b8n", "b7b8r", "b7b8b", "b7a8q", "b7a8n", "b7a8r", "b7a8b"}));
    EXPECT_TRUE(Generated(GenerateQuietMoves).size() == 5u);  // the king's steps only
}

bool Generates(const std::string &fen, const std::string &move) {
    SetPosition(fen);
    for (const std::string &m : CoordinateList(Generated(GenerateAllMoves)))
        if (m == move) return true;
    return false;
}

TEST(MoveGen, CastlingRules) {
    struct {
        const char *fen;
        const char *move;
        bool generated;
    } const cases[] = {
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq -", "e1g1", true},
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq -", "e1c1", true},
        {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq -", "e8g8", true},
        {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq -", "e8c8", true},
        {"r3k2r/8/8/8/8/8/8/R3K2R w Qkq -", "e1g1", false},       // no right
        {"r3k2r/8/8/8/4r3/8/8/R3K2R w KQkq -", "e1g1", false},   // in check
        {"r3k2r/8/8/8/4r3/8/8/R3K2R w KQkq -", "e1c1", false},
        {"r3k2r/8/8/8/5r2/8/8/R3K2R w KQkq -", "e1g1", false},   // f1 attacked
        {"r3k2r/8/8/8/6r1/8/8/R3K2R w KQkq -", "e1g1", false},   // g1 attacked
        {"r3k2r/8/8/8/3r4/8/8/R3K2R w KQkq -", "e1c1", false},   // d1 attacked
        {"r3k2r/8/8/8/1r6/8/8/R3K2R w KQkq -", "e1c1", true},    // only b1 attacked
        {"r3k2r/8/8/8/8/8/8/RN2K2R w KQkq -", "e1c1", false},    // b1 occupied
        {"r3k2r/8/8/8/8/8/8/R3K1NR w KQkq -", "e1g1", false},    // g1 occupied
        {"r3k2r/8/8/8/8/8/6b1/R3K2R w KQkq -", "e1g1", false},   // f1 attacked by a bishop
    };
    for (const auto &c : cases) EXPECT_EQ(Generates(c.fen, c.move), c.generated) << c.fen << " " << c.move;
}

TEST(MoveGen, EnPassant) {
    NewGame();
    StartHistoryHere();
    Play({"e2e4", "d7d5", "e4e5", "f7f5"});
    MoveCode found = 0;
    for (MoveCode m : Generated(GenerateAllMoves))
        if (Coordinates(m) == "e5f6") found = m;
    ASSERT_NE(found, 0);
    EXPECT_TRUE(found & MOVE_EP);
    EXPECT_EQ(MoveCaptured(found), EMPTY);
    // The capture that would expose the own king along the rank is not legal.
    SetPosition("8/8/8/K2pP2r/8/8/8/7k w - d6");
    EXPECT_EQ(FindMove("e5d6"), 0);
}

TEST(MoveGen, Evasions) {
    // Double check: king moves only.
    SetPosition("4k3/8/8/8/8/5n2/8/r3K3 w - -");
    for (MoveCode m : Generated(GenerateEvasions)) EXPECT_EQ(MoveFrom(m), E1);
    // A king checked along a rank cannot step back along it.
    SetPosition("4k3/8/8/8/8/8/8/r3K3 w - -");
    for (const std::string &m : CoordinateList(Generated(GenerateEvasions))) EXPECT_NE(m, "e1f1");
    Moves legal = CoordinateList(LegalMoves());
    std::sort(legal.begin(), legal.end());
    EXPECT_EQ(legal, (Moves{"e1d2", "e1e2", "e1f2"}));
    // Not in check: nothing.
    SetPosition("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -");
    EXPECT_TRUE(Generated(GenerateEvasions).empty());
    // Capture, interposition by a pawn step, king moves; the knight on e2 is
    // pinned and may not interpose on g3.
    SetPosition("k7/4r3/8/8/7q/8/4N1P1/4K2R w - -");
    EXPECT_EQ(CoordinateList(Generated(GenerateEvasions)), (Moves{"h1h4", "g2g3", "e1d1", "e1f1", "e1d2"}));
    // Interposition by a double step.
    SetPosition("4k3/8/8/b7/8/8/1P6/4K3 w - -");
    EXPECT_EQ(CoordinateList(Generated(GenerateEvasions)), (Moves{"b2b4", "e1d1", "e1f1", "e1e2", "e1f2"}));
    // En passant removes a checking pawn.
    SetPosition("8/8/8/2k5/3Pp3/8/8/4K3 b - d3");
    bool epEvasion = false;
    for (MoveCode m : Generated(GenerateEvasions)) epEvasion |= (m & MOVE_EP) && Coordinates(m) == "e4d3";
    EXPECT_TRUE(epEvasion);
}

TEST(MoveGen, PinnedPiecesStayOnTheirLine) {
    // The rook on e4 is pinned by the rook on e8: it may move along the file only.
    SetPosition("4r2k/8/8/8/4R3/8/8/4K3 w - -");
    for (const std::string &m : CoordinateList(LegalMoves()))
        if (m.compare(0, 2, "e4") == 0) {
            EXPECT_EQ(m[2], 'e') << m;
        }
    EXPECT_NE(FindMove("e4e8"), 0);
    EXPECT_TRUE(PinnedOnKing(WHITE, E4));
}

}  // namespace

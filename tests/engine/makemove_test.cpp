// ApplyMove and RetractMove on the cases where a field is easy to get wrong,
// and the behaviour at the ends of the fixed arrays.
#include <gtest/gtest.h>

#include "engine/makemove.h"
#include "engine/movegen.h"
#include "tests/support/test_util.h"

namespace {

// Plays one move, checks the position, retracts it and checks everything is back.
MoveCode PlayAndCheck(const std::string &move) {
    MoveCode m = FindMove(move);
    EXPECT_NE(m, 0) << move;
    EXPECT_EQ(ApplyMove(pos.sideToMove, &m), 1);
    EXPECT_EQ(CheckPosition(), nullptr) << move;
    return m;
}

void Retract(MoveCode m) {
    RetractMove(pos.sideToMove, &m);
    EXPECT_EQ(CheckPosition(), nullptr);
}

TEST(MakeMove, CapturingARookOnItsCornerTakesTheRight) {
    SetPosition("r3k2r/8/8/8/8/8/8/R3K2R w KQkq -");
    const Snapshot before = TakeSnapshot();
    MoveCode m = PlayAndCheck("a1a8");
    EXPECT_EQ(MoveCaptured(m), ROOK);
    EXPECT_EQ(pos.castleRights, CASTLE_WK | CASTLE_BK);
    EXPECT_EQ(gameHistory[gameCount].move, m);
    Retract(m);
    EXPECT_EQ(Difference(before, TakeSnapshot()), "");
    // With black's queen-side right already gone the rights stay as they are,
    // apart from the rook that left a1.
    SetPosition("r3k2r/8/8/8/8/8/8/R3K2R w KQk -");
    PlayAndCheck("a1a8");
    EXPECT_EQ(pos.castleRights, CASTLE_WK | CASTLE_BK);
}

TEST(MakeMove, KingMovesAndCastling) {
    SetPosition("r3k2r/8/8/8/8/8/8/R3K2R w KQkq -");
    MoveCode m = PlayAndCheck("e1f1");
    EXPECT_EQ(pos.castleRights, CASTLE_BK | CASTLE_BQ);
    EXPECT_EQ(irreversibleAt, 0);  // a king move that is not castling stays reversible
    Retract(m);
    m = PlayAndCheck("e1g1");
    EXPECT_EQ(m, 0x200106);
    EXPECT_EQ(pos.castled[WHITE], 1);
    EXPECT_EQ(pieceOn[F1], ROOK);
    EXPECT_EQ(pieceOn[H1], EMPTY);
    EXPECT_EQ(moveCountOn[F1], 1);
    EXPECT_EQ(irreversibleAt, gameCount);
    EXPECT_EQ(pos.castleRights, CASTLE_BK | CASTLE_BQ);
    MoveCode reply = PlayAndCheck("e8c8");
    EXPECT_EQ(reply, 0x200F3A);
    EXPECT_EQ(pieceOn[D8], ROOK);
    Retract(reply);
    Retract(m);
    EXPECT_EQ(pos.castled[WHITE], 0);
    EXPECT_EQ(pieceOn[H1], ROOK);
}

TEST(MakeMove, EnPassantCapture) {
    NewGame();
    StartHistoryHere();
    Play({"e2e4", "g8f6", "e4e5", "d7d5"});
    EXPECT_EQ(pos.epSquare, D6);
    const Snapshot before = TakeSnapshot();
    MoveCode m = PlayAndCheck("e5d6");
    EXPECT_TRUE(m & MOVE_EP);
    EXPECT_EQ(MoveCaptured(m), EMPTY);
    EXPECT_EQ(pos.material[BLACK], 4300);
    EXPECT_EQ(pos.pieceMaterial[BLACK], 3600);
    EXPECT_EQ(captureCount[WHITE], 1);
    EXPECT_EQ(pieceOn[D5], EMPTY);
    Retract(m);
    EXPECT_EQ(Difference(before, TakeSnapshot()), "");
}

TEST(MakeMove, PromotionWithCapture) {
    SetPosition("rn2k3/1P6/8/8/8/8/8/4K3 w - -");
    const Snapshot before = TakeSnapshot();
    MoveCode m = PlayAndCheck("b7a8q");
    EXPECT_EQ(MoveCaptured(m), ROOK);
    EXPECT_EQ(pos.material[BLACK], before.position.material[BLACK] - 550);
    EXPECT_EQ(pos.material[WHITE], before.position.material[WHITE] + 1000);
    EXPECT_EQ(pos.pieceMaterial[WHITE], before.position.pieceMaterial[WHITE] + 1100);
    EXPECT_EQ(pieceOn[A8], QUEEN);
    EXPECT_EQ(pawnKey, 0u);
    Retract(m);
    EXPECT_EQ(Difference(before, TakeSnapshot()), "");
}

TEST(Limits, TheGameHistoryNeverGrowsPastItsEnd) {
    NewGame();
    StartHistoryHere();
    // Knights to and fro until the history is full.
    const char *tour[] = {"g1f3", "g8f6", "f3g1", "f6g8"};
    int played = 0;
    for (;; played++) {
        MoveCode m = FindMove(tour[played % 4]);
        ASSERT_NE(m, 0);
        if (!ApplyMove(pos.sideToMove, &m)) break;
    }
    EXPECT_EQ(played, HISTORY_SIZE);
    EXPECT_EQ(gameCount, HISTORY_SIZE - 1);
    const Snapshot full = TakeSnapshot();
    MoveCode m = FindMove("b1c3");
    ASSERT_NE(m, 0);
    EXPECT_EQ(ApplyMove(pos.sideToMove, &m), 0);
    EXPECT_EQ(Difference(full, TakeSnapshot()), "");
    EXPECT_EQ(CheckPosition(), nullptr);
    // Moves that need the history to be tested are left out of a full game's
    // legal list; the others remain.
    EXPECT_FALSE(LegalMoves().empty());
    while (gameCount >= 0) RetractMove(pos.sideToMove, &gameHistory[gameCount].move);
    EXPECT_EQ(CheckPosition(), nullptr);
    EXPECT_EQ(positionKey, gameHistory[0].keyBefore);
    RetractMove(pos.sideToMove, &gameHistory[0].move);  // nothing to take back
    EXPECT_EQ(gameCount, -1);
}

TEST(Limits, GeneratorsStopAtTheEndOfTheMoveStack) {
    // Many queens give many moves (more than a game can have, hence unchecked);
    // start the list near the stack's end.
    SetPositionUnchecked("k7/pppppppp/8/8/QQQQQQQQ/QQQQQQQQ/8/K7 w - -");
    const int room = 40;
    plyStart[5] = plyStart[6] = moveStack + MOVESTACK_SIZE - room;
    GenerateAllMoves(5);
    EXPECT_EQ(plyStart[6], moveStack + MOVESTACK_SIZE);
    EXPECT_EQ(PlyMoveCount(5), room);
    // Without the limit the same position has far more moves.
    plyStart[6] = plyStart[5] = moveStack;
    GenerateAllMoves(5);
    EXPECT_GT(PlyMoveCount(5), room);
}

}  // namespace

// Move ordering: the scorers, the selection step and the staged picker.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>

#include "engine/makemove.h"
#include "engine/movegen.h"
#include "engine/search.h"
#include "engine/see.h"
#include "tests/support/test_util.h"

namespace {

class Ordering : public ::testing::Test {
  protected:
    void SetUp() override {
        memset(historyTable, 0, sizeof historyTable);
        memset(killer1, 0, sizeof killer1);
        memset(killer2, 0, sizeof killer2);
        memset(hashMove, 0, sizeof hashMove);
        memset(counterMove, 0, sizeof counterMove);
    }
    void TearDown() override { SetUp(); }
};

int ScoreOf(int ply, MoveCode m) {
    for (MoveEntry *e = plyStart[ply]; e < plyStart[ply + 1]; e++)
        if (MoveKey(e->move) == MoveKey(m)) return e->score;
    ADD_FAILURE() << "not in the list: " << Coordinates(m);
    return 0;
}

void FreshList(int ply, void (*generator)(int)) {
    plyStart[ply + 1] = plyStart[ply];
    generator(ply);
}

// Everything the staged picker hands out at `ply`, in order.
std::vector<MoveCode> Picked(int ply) {
    std::vector<MoveCode> out;
    pickPhase[ply] = 1;
    MoveEntry *e = nullptr;
    while (NextMove(&e, ply)) {
        out.push_back(MoveKey(e->move));
        if (out.size() > 300) break;
    }
    return out;
}

TEST_F(Ordering, CaptureScores) {
    // A queen taking a pawn defended by a pawn loses 1000: rejected.
    SetPosition("4k3/8/2p5/3p4/8/8/3Q4/4K3 w - - 0 1");
    FreshList(1, GenerateCaptures);
    ScoreCaptures(1);
    EXPECT_EQ(ScoreOf(1, MakeMoveCode(D2, D5)), -32767);
    // A pawn taking a knight gains its value less the pawn's.
    SetPosition("4k3/8/8/3n4/4P3/8/8/4K3 w - - 0 1");
    FreshList(1, GenerateCaptures);
    ScoreCaptures(1);
    EXPECT_EQ(ScoreOf(1, MakeMoveCode(E4, D5)), 250);
    // A knight taking an undefended rook (cheaper piece on a dearer one).
    SetPosition("4k3/8/8/3r4/8/4N3/8/4K3 w - - 0 1");
    FreshList(1, GenerateCaptures);
    ScoreCaptures(1);
    EXPECT_EQ(ScoreOf(1, MakeMoveCode(E3, D5)), 200);
}

TEST_F(Ordering, RootScores) {
    SetPosition("4k3/8/2p5/3p4/4P3/8/3Q2N1/4K3 w - - 0 1");
    FreshList(1, GenerateAllMoves);
    RemoveIllegalMoves(1);
    ScoreRootMoves();
    const auto centre = [](int from, int to) { return taxiDistance[from][D5] - taxiDistance[to][E4]; };
    // A quiet move with a zero exchange value: -3000 plus the centre term.
    const MoveCode quiet = MakeMoveCode(G2, F4);
    ASSERT_EQ(StaticExchange(quiet), 0);
    EXPECT_EQ(ScoreOf(1, quiet), -3000 + centre(G2, F4));
    // A pawn taking a pawn (equal values): exchange value - 1000.
    const MoveCode exd5 = MakeMoveCode(E4, D5);
    EXPECT_EQ(ScoreOf(1, exd5), StaticExchange(exd5) - 1000 + centre(E4, D5));
    // Every capture that does not lose material is above every quiet move.
    int lowestGoodCapture = 1 << 30, highestQuiet = -(1 << 30);
    for (MoveEntry *e = plyStart[1]; e < plyStart[2]; e++) {
        if (pieceOn[MoveTo(e->move)] != EMPTY) {
            if (StaticExchange(e->move) >= 0) lowestGoodCapture = std::min(lowestGoodCapture, e->score);
        } else {
            highestQuiet = std::max(highestQuiet, e->score);
        }
    }
    EXPECT_GT(lowestGoodCapture, highestQuiet);
    // A passed pawn's advance gets 50 more.
    SetPosition("4k3/8/8/8/8/8/P7/4K3 w - - 0 1");
    FreshList(1, GenerateAllMoves);
    ScoreRootMoves();
    EXPECT_EQ(ScoreOf(1, MakeMoveCode(A2, A3)), -3000 + centre(A2, A3) + 50);
}

TEST_F(Ordering, EvasionScores) {
    // White king in check from a rook on e8; replies: king moves, the bishop
    // blocks on e3, the queen takes on e8.
    SetPosition("4r1k1/8/8/8/Q7/8/3B4/4K3 w - - 0 1");
    FreshList(2, GenerateEvasions);
    const MoveCode take = MakeMoveCode(A4, E8), block = MakeMoveCode(D2, E3), king = MakeMoveCode(E1, F2);
    killer2[2] = MoveKey(block);
    hashMove[2] = MoveKey(king);
    historyTable[WHITE][take & 0xFFF] = 7;
    ScoreEvasions(2);
    const auto centre = [](MoveCode m) { return taxiDistance[MoveFrom(m)][D5] - taxiDistance[MoveTo(m)][E4]; };
    EXPECT_EQ(ScoreOf(2, king), 0 + centre(king));
    EXPECT_EQ(ScoreOf(2, block), -31767 + centre(block));
    EXPECT_EQ(ScoreOf(2, take), 550 - 30767 - 1100 + centre(take) + 7);
    EXPECT_EQ(ScoreOf(2, MakeMoveCode(E1, D1)), -32767 + centre(MakeMoveCode(E1, D1)));
    // Killers of two plies up count as well.
    hashMove[4] = 0;
    killer1[2] = MoveKey(MakeMoveCode(E1, D1));
    plyStart[4] = plyStart[2];
    plyStart[5] = plyStart[3];
    ScoreEvasions(4);
    EXPECT_EQ(ScoreOf(4, MakeMoveCode(E1, D1)), -31767 + centre(MakeMoveCode(E1, D1)));
    plyStart[4] = plyStart[5] = plyStart[3];

    // The evasion picker hands out best first, each once.
    pickPhase[2] = 1;
    std::vector<int> scores;
    MoveEntry *e = nullptr;
    while (NextEvasion(&e, 2)) scores.push_back(e->score);
    EXPECT_EQ((int)scores.size(), PlyMoveCount(2));
    EXPECT_TRUE(std::is_sorted(scores.rbegin(), scores.rend()));
    EXPECT_EQ(NextEvasion(&e, 2), 0);
}

TEST_F(Ordering, PickBestTakesTheFirstOfEqualScores) {
    SetPosition("4k3/8/8/8/8/8/8/R3K2R w - - 0 1");
    FreshList(1, GenerateAllMoves);
    for (MoveEntry *e = plyStart[1]; e < plyStart[2]; e++) e->score = 5;
    plyStart[1][3].score = 9;
    plyStart[1][7].score = 9;
    const MoveCode third = plyStart[1][3].move, first = plyStart[1][0].move;
    PickBest(plyStart[1], 1);
    EXPECT_EQ(plyStart[1][0].move, third);
    EXPECT_EQ(plyStart[1][3].move, first);  // swapped, not shifted
    PickBest(plyStart[1] + 1, 1);
    EXPECT_EQ(plyStart[1][1].score, 9);
}

TEST_F(Ordering, StagedPickerHandsOutEveryMoveOnceInStageOrder) {
    // 1. e4 e5 2. Nf3 Nc6 3. d4: black has two captures on d4.
    SetPosition("r1bqkbnr/pppp1ppp/2n5/4p3/3PP3/5N2/PPP2PPP/RNBQKB1R b KQkq - 0 3");
    const MoveCode hash = MoveKey(MakeMoveCode(G8, F6));
    hashMove[1] = hash;
    killer1[1] = MoveKey(MakeMoveCode(F8, C5));
    killer2[1] = MoveKey(MakeMoveCode(A7, A6));
    const std::vector<MoveCode> picked = Picked(1);

    FreshList(2, GenerateAllMoves);
    std::vector<MoveCode> all;
    for (MoveEntry *e = plyStart[2]; e < plyStart[3]; e++) all.push_back(MoveKey(e->move));
    std::vector<MoveCode> a = picked, b = all;
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    EXPECT_EQ(a, b) << "every pseudo-legal move exactly once";

    ASSERT_GE(picked.size(), 5u);
    EXPECT_EQ(picked[0], hash);
    // Captures first (two of them), then the two killers, then quiet moves.
    EXPECT_NE(pieceOn[MoveTo(picked[1])], EMPTY);
    EXPECT_NE(pieceOn[MoveTo(picked[2])], EMPTY);
    EXPECT_EQ(picked[3], killer1[1]);
    EXPECT_EQ(picked[4], killer2[1]);
    for (size_t i = 5; i < picked.size(); i++) EXPECT_EQ(pieceOn[MoveTo(picked[i])], EMPTY);
}

// Plays the move from..to of the generated list on the board.
MoveCode Play(int from, int to) {
    FreshList(1, GenerateAllMoves);
    for (MoveEntry *e = plyStart[1]; e < plyStart[2]; e++)
        if (MoveFrom(e->move) == from && MoveTo(e->move) == to) {
            MoveCode m = e->move;
            ApplyMove(pos.sideToMove, &m);
            return m;
        }
    ADD_FAILURE() << "no such move";
    return 0;
}

TEST_F(Ordering, CounterMoveOfTheLastMoveFollowsTheKillersOnce) {
    SetPosition("r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3");
    MoveCode d4 = Play(D2, D4);
    killer1[1] = MoveKey(MakeMoveCode(F8, C5));
    killer2[1] = MoveKey(MakeMoveCode(A7, A6));
    const MoveCode counter = MoveKey(MakeMoveCode(G8, E7));
    counterMove[BLACK][d4 & 0xFFF] = counter;
    counterMove[BLACK][MoveKey(MakeMoveCode(E2, E4)) & 0xFFF] = MoveKey(MakeMoveCode(H7, H6));
    std::vector<MoveCode> picked = Picked(1);
    ASSERT_GE(picked.size(), 6u);
    EXPECT_EQ(picked[3], killer2[1]);
    EXPECT_EQ(picked[4], counter) << "the reply to d4, not to another move";
    EXPECT_EQ(std::count(picked.begin(), picked.end(), counter), 1);

    // A counter move that is also a killer comes once, as the killer.
    counterMove[BLACK][d4 & 0xFFF] = killer1[1];
    picked = Picked(1);
    EXPECT_EQ(std::count(picked.begin(), picked.end(), killer1[1]), 1);

    // The searches below the node may rewrite the table before the quiet
    // moves are handed out: the move tried stays the one skipped there.
    counterMove[BLACK][d4 & 0xFFF] = counter;
    pickPhase[1] = 1;
    MoveEntry *e = nullptr;
    std::vector<MoveCode> keys;
    while (NextMove(&e, 1) && keys.size() < 300) {
        keys.push_back(MoveKey(e->move));
        if (keys.back() == counter) counterMove[BLACK][d4 & 0xFFF] = MoveKey(MakeMoveCode(H7, H6));
    }
    EXPECT_EQ(std::count(keys.begin(), keys.end(), counter), 1);
    EXPECT_EQ(std::count(keys.begin(), keys.end(), MoveKey(MakeMoveCode(H7, H6))), 1);
    RetractMove(pos.sideToMove, &d4);
}

TEST_F(Ordering, LosingCaptureWaitsForTheQuietMoves) {
    // Qxd5 loses the queen for a pawn to c6; Qxh6 wins a knight.
    SetPosition("4k3/8/2p4n/3p4/8/8/3Q4/4K3 w - - 0 1");
    const MoveCode losing = MoveKey(MakeMoveCode(D2, D5));
    const MoveCode winning = MoveKey(MakeMoveCode(D2, H6));
    const std::vector<MoveCode> picked = Picked(1);
    FreshList(2, GenerateAllMoves);
    EXPECT_EQ(picked.size(), (size_t)PlyMoveCount(2)) << "every move once";
    ASSERT_FALSE(picked.empty());
    EXPECT_EQ(picked.front(), winning);
    EXPECT_EQ(picked.back(), losing);
    EXPECT_EQ(std::count(picked.begin(), picked.end(), losing), 1);
}

TEST_F(Ordering, StaleHashMoveIsSkipped) {
    SetPosition("r1bqkbnr/pppp1ppp/2n5/4p3/3PP3/5N2/PPP2PPP/RNBQKB1R b KQkq - 0 3");
    // A bishop move through its own pawn: not playable here.
    hashMove[1] = MoveKey(MakeMoveCode(C8, G4));
    const std::vector<MoveCode> picked = Picked(1);
    ASSERT_FALSE(picked.empty());
    EXPECT_NE(pieceOn[MoveTo(picked[0])], EMPTY) << "straight to the captures";
    EXPECT_EQ(std::count(picked.begin(), picked.end(), hashMove[1]), 0);
}

TEST_F(Ordering, HashCaptureIsNotHandedOutTwice) {
    SetPosition("r1bqkbnr/pppp1ppp/2n5/4p3/3PP3/5N2/PPP2PPP/RNBQKB1R b KQkq - 0 3");
    hashMove[1] = MoveKey(MakeMoveCode(E5, D4));
    const std::vector<MoveCode> picked = Picked(1);
    EXPECT_EQ(picked[0], hashMove[1]);
    EXPECT_EQ(std::count(picked.begin(), picked.end(), hashMove[1]), 1);
}

TEST_F(Ordering, CapturingKillerComesAgainAfterTheCaptures) {
    SetPosition("r1bqkbnr/pppp1ppp/2n5/4p3/3PP3/5N2/PPP2PPP/RNBQKB1R b KQkq - 0 3");
    const MoveCode killer = MoveKey(MakeMoveCode(C6, D4));
    killer1[1] = killer;
    const std::vector<MoveCode> picked = Picked(1);
    EXPECT_EQ(std::count(picked.begin(), picked.end(), killer), 2);
    EXPECT_EQ(picked[2], killer);
}

TEST_F(Ordering, QuietStageUsesHistoryAndCastlingBonus) {
    SetPosition("4k3/8/8/8/8/8/8/R3K2R w KQ - 0 1");
    historyTable[WHITE][MakeMoveCode(A1, A7) & 0xFFF] = 10000;
    const std::vector<MoveCode> picked = Picked(1);
    ASSERT_GE(picked.size(), 3u);
    EXPECT_EQ(picked[0], MakeMoveCode(A1, A7));
    // Castling's 500 puts both castlings right after.
    EXPECT_TRUE(picked[1] & MOVE_CASTLE);
    EXPECT_TRUE(picked[2] & MOVE_CASTLE);
}

}  // namespace

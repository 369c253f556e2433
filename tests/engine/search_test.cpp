// The alpha-beta and quiescence searches, the null move, repetition, and the
// search's promise to leave the position as it found it.
#include "engine/search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/flags.h"
#include "engine/attacks.h"
#include "engine/evaluate.h"
#include "engine/hashtable.h"
#include "engine/host.h"
#include "engine/makemove.h"
#include "engine/movegen.h"
#include "tests/support/engine_settings.h"
#include "tests/support/eval_weights_util.h"
#include "tests/support/test_util.h"

namespace {

class SearchTest : public EngineSettingsTest {
  protected:
    // The state Iterate sets up before it calls the root search.
    static void PrepareNode(int depthOfIteration) {
        iterationDepth = depthOfIteration;
        rootBestScore = -32768;
        rootScore = 0;
        memset(inCheck, 0, sizeof inCheck);
        memset(killer1, 0, sizeof killer1);
        memset(killer2, 0, sizeof killer2);
        memset(historyTable, 0, sizeof historyTable);
        maxPositionalScore[WHITE] = maxPositionalScore[BLACK] = 150;
        lazyMargin[WHITE] = lazyMargin[BLACK] = 150;
        nodeCount = quiesceNodeCount = 0;
        repetitionCount = nullCutCount = futilityCutCount = reductionCount = 0;
        checkExtCount = oneReplyExtCount = mateExtCount = 0;
        computerSide = pos.sideToMove;
        rootMaterialBalance = (int16_t)(pos.material[pos.sideToMove] - pos.material[pos.sideToMove ^ 1]);
    }
    // White to move at ply 2 with a rook and two pawns against a bare king,
    // the table empty and in use; returns White's material balance.
    static int HashedRookEndingAtPlyTwo() {
        SetPosition("4k3/8/8/8/8/8/1P3P2/4K2R b - - 0 1");
        Play({"e8d8"});
        PrepareNode(2);
        EngineFlags = EF_XBOARD | EF_USE_HASH;
        // A fixed depth, so that no clock check stops a search that grows
        // past a thousand nodes.
        searchDepth = 4;
        ClearTransTables();
        return pos.material[WHITE] - pos.material[BLACK];
    }
    // White to move at ply 2 with two rooks and a knight against pawns, so
    // that Black's replies neither pass nor fail high on the static score:
    // each child searches and stores its own depth. Returns White's balance.
    static int RooksAgainstPawnsAtPlyTwo() {
        SetPosition("4k3/8/1p6/8/8/8/8/RN2K2R b - - 0 1");
        Play({"e8d8"});
        PrepareNode(5);
        memset(counterMove, 0, sizeof counterMove);
        EngineFlags = EF_XBOARD | EF_USE_HASH;
        ClearTransTables();
        return pos.material[WHITE] - pos.material[BLACK];
    }
    // The depth the table holds for Black's reply to White's `move`.
    static int StoredReplyDepth(const char *move) {
        MoveCode m = FindMove(move);
        ApplyMove(WHITE, &m);
        int depth = 10, score = 0;
        MoveCode best = 0;
        while (depth > 0 && TTProbe(BLACK, depth, 3, &score, &best) == 4) depth--;
        RetractMove(BLACK, &m);
        return depth;
    }
};

// An independent oracle: can the side to move force mate within n moves?
bool ForcedMate(int n, int ply);

bool Mated(int ply) {
    plyStart[ply + 1] = plyStart[ply];
    GenerateLegalMoves(ply);
    return PlyMoveCount(ply) == 0 && SquareAttacked(pos.kingSquare[pos.sideToMove], pos.sideToMove ^ 1);
}

bool AllRepliesLose(int n, int ply) {
    plyStart[ply + 1] = plyStart[ply];
    GenerateLegalMoves(ply);
    if (PlyMoveCount(ply) == 0) return false;  // stalemate
    for (MoveEntry *e = plyStart[ply]; e < plyStart[ply + 1]; e++) {
        MoveCode m = e->move;
        ApplyMove(pos.sideToMove, &m);
        const bool lost = ForcedMate(n, ply + 1);
        RetractMove(pos.sideToMove, &m);
        if (!lost) return false;
    }
    return true;
}

bool ForcedMate(int n, int ply) {
    plyStart[ply + 1] = plyStart[ply];
    GenerateLegalMoves(ply);
    std::vector<MoveCode> moves;
    for (MoveEntry *e = plyStart[ply]; e < plyStart[ply + 1]; e++) moves.push_back(e->move);
    for (MoveCode m : moves) {
        ApplyMove(pos.sideToMove, &m);
        bool win = Mated(ply + 1) || (n > 1 && AllRepliesLose(n - 1, ply + 1));
        RetractMove(pos.sideToMove, &m);
        if (win) return true;
    }
    return false;
}

int MateDistance(const std::string &fen) {
    for (int n = 1; n <= 3; n++) {
        SetPosition(fen);
        plyStart[20] = moveStack + 1000;
        if (ForcedMate(n, 20)) return n;
    }
    return 0;
}

TEST_F(SearchTest, RepetitionCountLooksBackFourPliesAndMore) {
    SetPosition("4k3/8/8/8/8/8/8/R3K3 w - - 0 1");
    EXPECT_EQ(RepetitionCount(), 0);
    Play({"a1a2", "e8d8", "a2a1", "d8e8"});
    EXPECT_EQ(RepetitionCount(), 1);
    Play({"a1a2"});
    EXPECT_EQ(RepetitionCount(), 1);  // the position after a1a2 stood once before
    Play({"e8d8", "a2a1", "d8e8"});
    EXPECT_EQ(RepetitionCount(), 2);
    // An irreversible move starts the count afresh.
    SetPosition("4k3/7p/8/8/8/8/8/R3K3 b - - 0 1");
    Play({"e8d8", "a1a2", "d8e8", "a2a1", "h7h6"});
    EXPECT_EQ(RepetitionCount(), 0);
}

TEST_F(SearchTest, NullMoveIsTakenBackExactly) {
    SetPosition("rnbqkbnr/ppp1pppp/8/3pP3/8/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1");
    Play({"f7f5"});  // en-passant square f6
    const Snapshot before = TakeSnapshot();
    MakeNullMove(WHITE);
    EXPECT_EQ(pos.sideToMove, BLACK);
    EXPECT_EQ(pos.epSquare, NO_SQUARE);
    EXPECT_EQ(gameHistory[gameCount].move, MOVE_NULL);
    const HashKey afterNull = positionKey, pawnsAfterNull = pawnKey;
    ComputeKeys();
    EXPECT_EQ(positionKey, afterNull) << "the null move's key is the key of the position";
    EXPECT_EQ(pawnKey, pawnsAfterNull);
    UnmakeNullMove(BLACK);
    EXPECT_EQ(Difference(before, TakeSnapshot()), "");
}

struct MateCase {
    const char *fen;
    int moves;
};
const MateCase MATES[] = {
    {"6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1", 1}, {"r5k1/8/8/8/8/8/5PPP/6K1 b - - 0 1", 1},
    {"7k/8/8/8/8/8/R7/1R4K1 w - - 0 1", 2},   {"1r4k1/r7/8/8/8/8/8/7K b - - 0 1", 2},
    {"8/8/7k/R7/8/8/8/1R4K1 w - - 0 1", 3},   {"1r4k1/8/8/8/r7/7K/8/8 b - - 0 1", 3},
};

TEST_F(SearchTest, MateDistancesOfTheTableAreRight) {
    for (const MateCase &c : MATES) EXPECT_EQ(MateDistance(c.fen), c.moves) << c.fen;
}

TEST_F(SearchTest, FindsMatesAtTheirDistance) {
    for (const MateCase &c : MATES) {
        SetPosition(c.fen);
        searchDepth = 10;
        computerSide = pos.sideToMove;
        const Snapshot before = TakeSnapshot();
        Iterate();
        EXPECT_EQ(rootScore, 32769 - 2 * c.moves) << c.fen;
        // The mate stops the deepening: score plus depth reach 32768.
        EXPECT_EQ(iterationDepth, 2 * c.moves - 1) << c.fen;
        ASSERT_EQ(gameCount, before.gameCount + 1);
        EXPECT_EQ(CheckPosition(), nullptr);
        if (c.moves == 1) {
            EXPECT_STREQ(lastComment, "Computer wins");
            EXPECT_TRUE(EngineFlags & EF_ENDED);
        }
        RetractMove(pos.sideToMove, &gameHistory[gameCount].move);
        EXPECT_EQ(Difference(before, TakeSnapshot()), "") << c.fen;
    }
}

TEST_F(SearchTest, ThinkingLinesShowTheMateDistance) {
    for (const MateCase &c : MATES) {
        for (bool xboard : {false, true}) {
            SetPosition(c.fen);
            EngineFlags = EF_USE_HASH | EF_USE_NULL | EF_POST | (xboard ? EF_XBOARD : 0);
            thinkingNumbersOnStdout = 1;
            searchDepth = 10;
            computerSide = pos.sideToMove;
            testing::internal::CaptureStdout();
            Iterate();
            const std::string out = testing::internal::GetCapturedStdout();
            thinkingNumbersOnStdout = 0;
            char expected[32];
            // The last line of the deepening is the one that found the mate.
            if (xboard)
                snprintf(expected, sizeof expected, "%d. %d ", 2 * c.moves - 1, 100000 + c.moves);
            else
                snprintf(expected, sizeof expected, "%2d.", 2 * c.moves - 1);
            EXPECT_NE(out.find(expected), std::string::npos) << c.fen << "\n" << out;
            if (!xboard) {
                snprintf(expected, sizeof expected, "  Mat%02d", c.moves);
                EXPECT_NE(out.find(expected), std::string::npos) << c.fen << "\n" << out;
            }
        }
    }
}

TEST_F(SearchTest, MatedSideScoresItsPly) {
    SetPosition("6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1");
    Play({"a1a8"});
    PrepareNode(1);
    EXPECT_EQ(Search(2, 3, -32767, 32767, 0), 2 - 32769);
    EXPECT_EQ(Search(5, 3, -32767, 32767, 0), 5 - 32769);
    EXPECT_EQ(Quiesce(3, -32767, -32000), 3 - 32769) << "mated even with the stand-pat score above beta";
}

TEST_F(SearchTest, RootInCheckSearchesOnePlyDeeper) {
    // In check, depth 1 reaches the replies of every root move in the main
    // search; out of check, depth 1 hands each reply to the quiescence search.
    for (bool check : {true, false}) {
        SetPosition(check ? "4k3/8/8/8/8/8/4r3/R3K3 w - - 0 1" : "4k3/8/8/8/8/8/r7/R3K3 w - - 0 1");
        plyStart[2] = plyStart[1];
        GenerateLegalMoves(1);
        ScoreRootMoves();
        PrepareNode(1);
        const int rootMoves = PlyMoveCount(1);
        SearchRoot(1, -32767, 32767);
        EXPECT_EQ(checkExtCount, check ? 1 : 0);
        if (check)
            EXPECT_GT(nodeCount, rootMoves);
        else
            EXPECT_EQ(nodeCount, rootMoves);
    }
}

TEST_F(SearchTest, OnlyACheckWhosePieceStandsIsSearchedDeeper) {
    // The rook checks from h8.
    struct {
        const char *what, *fen;
        bool extended;
    } cases[] = {
        {"nothing takes it", "4k3/8/8/8/8/8/8/4K2R w K - 0 1", true},
        {"the knight on f7 takes it", "4k3/5n2/8/8/8/8/8/4K2R w K - 0 1", false},
        {"the knight takes it, guarded by the bishop on c3", "4k3/5n2/8/8/8/2B5/8/4K2R w K - 0 1", false},
        {"only the queen on g7 takes it, guarded by the knight on f7", "4k3/5Nq1/8/8/8/8/8/4K2R w K - 0 1", true},
        {"the queen takes it, unguarded", "4k3/6q1/8/8/8/8/8/4K2R w K - 0 1", false},
    };
    for (const auto &t : cases) {
        SetPosition(t.fen);
        Play({"h1h8"});
        // Iteration depth 1 extends checks to ply 2 only: none below this
        // node is counted.
        PrepareNode(1);
        Search(2, 0, -32767, 32767, 0);
        EXPECT_EQ(checkExtCount, t.extended ? 1 : 0) << t.what;
    }
}

TEST_F(SearchTest, OnlyARecaptureIsSearchedDeeper) {
    // White's knight takes on d5; Black wins the knight back on d5, or takes
    // the other one on g3. Both restore the balance of the root, but only
    // the capture on the square just taken on answers the exchange.
    for (bool recapture : {true, false}) {
        SetPosition("4k3/8/4p3/3n4/7b/2N3N1/8/K7 w - - 0 1");
        PrepareNode(2);
        Play({"c3d5", recapture ? "e6d5" : "h4g3"});
        recaptureExtCount = 0;
        Search(3, 0, -32767, 32767, 0);
        EXPECT_EQ(recaptureExtCount, recapture ? 1 : 0) << (recapture ? "recapture" : "elsewhere");
    }
}

TEST_F(SearchTest, RepeatedPositionIsADraw) {
    SetPosition("4k3/8/8/8/8/8/8/R3K3 w - - 0 1");
    Play({"a1a2", "e8d8", "a2a1", "d8e8", "a1a2"});
    PrepareNode(4);
    EXPECT_EQ(Search(2, 4, -32767, 32767, 0), 0);
    EXPECT_EQ(repetitionCount, 1);
}

TEST_F(SearchTest, OnlyEvasionIsSearchedDeeper) {
    // The rook's check leaves the black king on h8 only g8.
    SetPosition("7k/8/5K2/8/8/8/8/R7 w - - 0 1");
    Play({"a1h1"});
    plyStart[3] = plyStart[2];
    GenerateLegalMoves(2);
    ASSERT_EQ(PlyMoveCount(2), 1);
    // Iteration depth 0 keeps the check extension out: at depth 0 the node
    // would go straight to the quiescence search, but its one reply is
    // searched by the main search at depth 1.
    PrepareNode(0);
    Search(2, 0, -32767, 32767, 0);
    EXPECT_EQ(oneReplyExtCount, 1);
    EXPECT_EQ(checkExtCount, 0);
    EXPECT_EQ(nodeCount, 1);
}

TEST_F(SearchTest, NoNullMoveWithoutPermissionOrPieces) {
    struct {
        const char *fen;
        bool nullMove;
        int32_t flags;
    } const cases[] = {
        {"4k3/pp6/8/8/8/8/PP6/R3K3 w - - 0 1", true, EF_XBOARD | EF_USE_HASH | EF_USE_NULL},
        {"4k3/pp6/8/8/8/8/PP6/R3K3 w - - 0 1", false, EF_XBOARD | EF_USE_HASH},
        // Pawns and one minor piece: 350 of piece material.
        {"4k3/pp6/8/8/8/8/PP6/N3K3 w - - 0 1", false, EF_XBOARD | EF_USE_HASH | EF_USE_NULL},
    };
    for (const auto &c : cases) {
        SetPosition(c.fen);
        EngineFlags = c.flags;
        searchDepth = 6;
        computerSide = WHITE;
        Iterate();
        EXPECT_EQ(nullCutCount > 0, c.nullMove) << c.fen;
    }
}

TEST_F(SearchTest, FutileMovesAreSkippedNearTheLeaves) {
    // White to move at ply 2 (after a quiet black move), far below alpha:
    // only the capture of the knight can come near it.
    SetPosition("4k3/8/8/8/8/2n5/1P3P2/4K2R b - - 0 1");
    Play({"e8d8"});
    PrepareNode(1);
    EngineFlags = EF_XBOARD;
    const int balance = pos.material[WHITE] - pos.material[BLACK];
    const int alpha = balance + 500;
    Search(2, 1, alpha, alpha + 1, 1);
    EXPECT_GT(futilityCutCount, 0);

    // Nothing to capture and no check to give: every move is skipped before
    // one is searched, and the node returns its static score.
    SetPosition("3k4/8/8/8/8/8/1P6/4K3 b - - 0 1");
    Play({"d8c8"});
    PrepareNode(1);
    const int b2 = pos.material[WHITE] - pos.material[BLACK];
    const int score = Search(2, 1, b2 + 500, b2 + 501, 1);
    EXPECT_EQ(score, Evaluate(b2 + 500, b2 + 501));
    EXPECT_EQ(futilityCutCount, 0);
}

TEST_F(SearchTest, LateQuietMovesThatLoseTheirPieceAreSkippedNearTheLeaves) {
    // White to move at ply 2, the window at the material balance (nothing is
    // futile): Bg5 and Bf4 put the bishop where a pawn takes it for nothing.
    SetPosition("4k3/8/7p/4p3/8/8/8/2B1K3 b - - 0 1");
    Play({"e8d8"});
    PrepareNode(2);
    EngineFlags = EF_XBOARD;
    const int balance = pos.material[WHITE] - pos.material[BLACK];
    Search(2, 2, balance - 1, balance, 1);
    EXPECT_GT(futilityCutCount, 0);

    // A principal node searches them all.
    SetPosition("4k3/8/7p/4p3/8/8/8/2B1K3 b - - 0 1");
    Play({"e8d8"});
    PrepareNode(2);
    Search(2, 2, balance - 100, balance + 100, 0);
    EXPECT_EQ(futilityCutCount, 0);
}

TEST_F(SearchTest, DepthThreeFarBelowAlphaIsSearchedToDepthTwo) {
    const int balance = HashedRookEndingAtPlyTwo();
    const int alpha = balance + 1200;
    Search(2, 3, alpha, alpha + 1, 1);
    int score = 0;
    MoveCode move = 0;
    EXPECT_EQ(TTProbe(WHITE, 3, 2, &score, &move), 4) << "stored at depth 2";
    EXPECT_EQ(TTProbe(WHITE, 2, 2, &score, &move), 3);
}

TEST_F(SearchTest, ANodeWithoutAStoredMoveIsSearchedAPlyShallower) {
    const int balance = HashedRookEndingAtPlyTwo();
    int score = 0;
    MoveCode move = 0;
    Search(2, 4, balance - 500, balance + 500, 0);
    EXPECT_EQ(TTProbe(WHITE, 4, 2, &score, &move), 4) << "stored at depth 3";
    ASSERT_NE(move, 0u);
    // The move stored the first time keeps the full depth the second.
    Search(2, 4, balance - 500, balance + 500, 0);
    EXPECT_NE(TTProbe(WHITE, 4, 2, &score, &move), 4) << "stored at depth 4";
}

TEST_F(SearchTest, LateQuietMovesAreReducedInExtendedNodesButNotInCheck) {
    // Searched at depth 2, which reduces nothing, but extended a ply: the
    // children, at depth 2 again, reduce nothing either, so every reduction
    // counted is one of the node's own moves. The window stands above what
    // White can reach, so that no move cuts the others off.
    struct {
        const char *fen;
        std::vector<std::string> moves;
        bool reduces;
    } const cases[] = {
        // Black has just taken the pawn that went to e3, and the material
        // stands as it stood at the root: the recapture extension.
        {"4k3/8/8/8/3p4/8/4P3/R3K3 w - - 0 1", {"e2e3", "d4e3"}, true},
        // Black's knight check: the check extension, and five king moves.
        {"4k3/8/8/8/8/4n3/8/R3K3 b - - 0 1", {"e3c2"}, false},
    };
    for (const auto &c : cases) {
        SetPosition(c.fen);
        Play(c.moves);
        PrepareNode(2);
        EngineFlags = EF_XBOARD;
        const int balance = pos.material[WHITE] - pos.material[BLACK];
        Search(2, 2, balance + 200, balance + 201, 1);
        EXPECT_EQ(reductionCount > 0, c.reduces) << c.fen;
    }
}

TEST_F(SearchTest, ALateQuietMoveThatLosesItsPieceIsReducedAPlyMore) {
    // The window stands above what White can reach, so every move is
    // searched once, null-window, and none is searched again.
    const int balance = RooksAgainstPawnsAtPlyTwo();
    // Depth 6, a ply shallower without a stored move: the rook's move to h3
    // is reduced a ply, and its reply searched to depth 3; the move to a5
    // comes later, is reduced two, and a ply more for the piece it loses:
    // its reply is searched to depth 1.
    Search(2, 6, balance + 600, balance + 601, 1);
    // The rook on a5 is taken by the pawn for nothing; the one on h3 is safe.
    EXPECT_EQ(StoredReplyDepth("h1h3"), 3);
    EXPECT_EQ(StoredReplyDepth("a1a5"), 1);
}

TEST_F(SearchTest, APrincipalNodeReducesALateQuietMoveAPlyLess) {
    // The node of the test above, searched as a principal node: the move to
    // a5 is reduced a ply less than there, and its reply searched to depth 2.
    const int balance = RooksAgainstPawnsAtPlyTwo();
    Search(2, 6, balance + 600, balance + 700, 0);
    EXPECT_EQ(StoredReplyDepth("a1a5"), 2);
}

TEST_F(SearchTest, ALateQuietRootMoveIsReducedAsInAPrincipalNode) {
    // A rook and a knight more, against pawns only, so that Black's replies
    // neither pass nor fail high on the static score and each stores its own
    // depth. The window stands above what White can reach: every move after
    // the first is searched once, null-window, and none again.
    SetPosition("8/7p/1p6/3k4/8/8/8/RN2K2R w - - 0 1");
    plyStart[2] = plyStart[1];
    GenerateLegalMoves(1);
    ScoreRootMoves();
    PrepareNode(6);
    memset(counterMove, 0, sizeof counterMove);
    EngineFlags = EF_XBOARD | EF_USE_HASH;
    searchDepth = 6;
    ClearTransTables();
    const int balance = pos.material[WHITE] - pos.material[BLACK];
    SearchRoot(6, balance + 600, balance + 601);
    std::vector<std::string> order;
    for (MoveEntry *p = plyStart[1]; p < plyStart[2]; p++) order.push_back(Coordinates(p->move));
    // A reply searched to depth 5 without a stored move is searched to 4.
    struct {
        const char *move;
        int firstPlace, lastPlace;  // where the order put it
        int replyDepth;
    } const cases[] = {
        // The capture comes first, a quiet move third: both at full depth.
        {"h1h7", 1, 1, 4},
        {"h1f1", 3, 3, 4},
        // From the sixth move on, a quiet move is reduced a ply (its reply
        // is searched to 4, and a ply less again without a stored move),
        // from the seventeenth two (its reply is searched to 3).
        {"e1e2", 6, 16, 3},
        {"a1a8", 17, 64, 3},
        // A check is never reduced: the knight's is extended in the reply;
        // the rook's, whose piece the pawn takes for nothing, is not.
        {"b1c3", 6, 64, 6},
        {"a1a5", 17, 64, 5},
    };
    for (const auto &c : cases) {
        const int place = (int)(std::find(order.begin(), order.end(), c.move) - order.begin()) + 1;
        ASSERT_GE(place, c.firstPlace) << c.move;
        ASSERT_LE(place, c.lastPlace) << c.move;
        EXPECT_EQ(StoredReplyDepth(c.move), c.replyDepth) << c.move;
    }
}

// The node count as each root move's search starts, as a front end that
// reports the root moves would read it.
std::vector<std::pair<MoveCode, int32_t>> rootMoveStarts;
void RecordRootMoveStart(MoveCode move, int) { rootMoveStarts.push_back({move, nodeCount}); }

TEST_F(SearchTest, RootMovesThatFallShortAreOrderedByTheWorkOfTheirRefutation) {
    // The queen hangs to the rook: the capture comes first and no later
    // move does better. Every other move falls short, and the next iteration
    // takes them in the order of the nodes their refutation took.
    SetPosition("r3k3/8/8/3q4/8/8/3R4/4K2R w K - 0 1");
    plyStart[2] = plyStart[1];
    GenerateLegalMoves(1);
    ScoreRootMoves();
    PrepareNode(6);
    EngineFlags = EF_XBOARD | EF_USE_HASH;
    searchDepth = 6;
    ClearTransTables();
    rootMoveStarts.clear();
    rootMoveWriter = RecordRootMoveStart;
    SearchRoot(6, -32767, 32767);
    rootMoveWriter = nullptr;
    const int32_t end = nodeCount;
    ASSERT_EQ(Coordinates(rootMoveStarts[0].first), "d2d5");
    ASSERT_EQ(MoveKey(rootMove), MoveKey(rootMoveStarts[0].first));
    const auto scoreOf = [](MoveCode m) {
        for (MoveEntry *p = plyStart[1]; p < plyStart[2]; p++)
            if (MoveKey(p->move) == MoveKey(m)) return p->score;
        return 99999;
    };
    const int first = scoreOf(rootMoveStarts[0].first);
    // The work of a move, in the units of 64 nodes it is ranked by.
    std::vector<std::pair<int32_t, int>> work;
    for (size_t i = 1; i < rootMoveStarts.size(); i++) {
        const int32_t next = i + 1 < rootMoveStarts.size() ? rootMoveStarts[i + 1].second : end;
        // The root move's own node is counted as it is played.
        work.push_back({(next - rootMoveStarts[i].second - 1) >> 6, scoreOf(rootMoveStarts[i].first)});
        EXPECT_LT(work.back().second, first) << Coordinates(rootMoveStarts[i].first);
    }
    ASSERT_GE(work.size(), 20u);
    std::sort(work.begin(), work.end());
    for (size_t i = 1; i < work.size(); i++) {
        if (work[i].first > work[i - 1].first) {
            EXPECT_GT(work[i].second, work[i - 1].second) << i;
        } else {
            EXPECT_EQ(work[i].second, work[i - 1].second) << i;
        }
    }
    // Moves of different work were searched.
    EXPECT_GT(work.back().first, work.front().first);
}

TEST_F(SearchTest, AHashMoveThatStandsAloneIsSearchedAPlyDeeper) {
    // The black queen has just come to d3, where the white knight on b4 can
    // take it: the bare kings' draw. With that knight alone, every other
    // move falls far short of the capture, which a shallower search left in
    // the table: the capture is searched a ply deeper than the node's other
    // moves would be. With a second knight to take the queen, both captures
    // draw, and the one in the table gets no ply more.
    struct {
        const char *fen;
        int replyDepth;
    } const cases[] = {
        {"4k3/8/8/8/1N1q4/8/8/4K3 b - - 0 1", 8},
        {"4k3/8/8/8/1N1q4/8/5N2/4K3 b - - 0 1", 7},
    };
    for (const auto &c : cases) {
        SetPosition(c.fen);
        Play({"d4d3"});
        PrepareNode(8);
        EngineFlags = EF_XBOARD | EF_USE_HASH;
        searchDepth = 8;
        ClearTransTables();
        // Stored a ply shallower: the node has no move in the table yet.
        Search(2, 6, -32767, 32767, 0);
        int score = 0;
        MoveCode move = 0;
        ASSERT_EQ(TTProbe(WHITE, 5, 2, &score, &move), 1) << c.fen;
        ASSERT_EQ(MoveTo(move), D3) << c.fen;
        Search(2, 8, -32767, 32767, 0);
        EXPECT_EQ(StoredReplyDepth(MoveFrom(move) == B4 ? "b4d3" : "f2d3"), c.replyDepth) << c.fen;
    }
}

// The quiet move that proved best becomes the ply's first killer; the one
// before it moves to second place.
TEST_F(SearchTest, ANewKillerTakesTheFirstPlace) {
    SetPosition("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
    Play({"g1f3"});
    PrepareNode(3);
    // A killer of another line: no piece stands on e4 here.
    const MoveCode stale = MoveKey(MakeMoveCode(E4, E5));
    killer1[2] = stale;
    Search(2, 2, -32767, 32767, 0);
    EXPECT_NE(killer1[2], stale);
    EXPECT_NE(killer1[2], 0u);
    EXPECT_EQ(killer2[2], stale);
}

TEST_F(SearchTest, QuiescenceSkipsCapturesThatCannotReachAlpha) {
    // Weights under which the capture's score beats the stand-pat one, so
    // that it is the move stored.
    const HandWorkedWeights weights;
    SetPosition("4k3/8/8/3p4/4P3/8/8/4K3 w - - 0 1");
    Play({"e1d1", "e8d8"});
    PrepareNode(1);
    EngineFlags = EF_XBOARD | EF_USE_HASH;
    ClearTransTables();
    // Margins this wide make every evaluation here a full one, whatever the
    // window: the stand-pat score is the same in each call.
    lazyMargin[WHITE] = maxPositionalScore[WHITE] = 2000;
    const int standPat = Evaluate(-32767, 32767);
    // 400 below alpha the pawn capture (exchange value 100) is skipped.
    EXPECT_EQ(Quiesce(3, standPat + 400, standPat + 500), standPat);
    EXPECT_EQ(quiesceNodeCount, 0);
    // 200 below, it is tried, and the quiescence result is stored at depth 0.
    Quiesce(3, standPat + 200, standPat + 300);
    EXPECT_EQ(quiesceNodeCount, 1);
    int score = 0;
    MoveCode move = 0;
    EXPECT_EQ(TTProbe(WHITE, 1, 3, &score, &move), 5);
    EXPECT_EQ(MoveKey(move), MakeMoveCode(E4, D5));
}

TEST_F(SearchTest, QuiescenceInCheckSearchesQuietEvasions) {
    SetPosition("4k3/8/8/8/8/8/3r4/R3K3 b - - 0 1");
    Play({"d2e2"});  // check: the king takes the rook or steps aside
    PrepareNode(1);
    EngineFlags = EF_XBOARD;
    Quiesce(2, -32767, 32767);
    EXPECT_GT(quiesceNodeCount, 1) << "king moves as well as the capture";
}

TEST_F(SearchTest, StoppedSearchStillPlaysALegalMove) {
    // With no time at all the first clock check (at 1024 nodes) stops the
    // search; where that happens is fixed by the node count alone.
    SetPosition("r1bqkbnr/pppp1ppp/2n5/4p3/3PP3/5N2/PPP2PPP/RNBQKB1R b KQkq - 0 3");
    searchTime = 0.0f;
    computerSide = BLACK;
    rootMove = MakeMoveCode(E2, E4);  // stale: not a move of this position
    const Snapshot before = TakeSnapshot();
    const std::vector<MoveCode> legal = LegalMoves();
    Iterate();
    ASSERT_EQ(gameCount, before.gameCount + 1);
    const MoveCode played = MoveKey(gameHistory[gameCount].move);
    bool isLegal = false;
    for (MoveCode m : legal) isLegal |= MoveKey(m) == played;
    EXPECT_TRUE(isLegal) << Coordinates(played);
    EXPECT_TRUE(EngineFlags & EF_TIMEOUT);
    RetractMove(pos.sideToMove, &gameHistory[gameCount].move);
    EXPECT_EQ(Difference(before, TakeSnapshot()), "");
}

}  // namespace

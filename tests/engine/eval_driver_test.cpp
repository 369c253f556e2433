// The evaluation driver: special cases, both lazy stages, the pawn table, the
// material corrections, the draw test, and a full-window check of the whole
// assembly over the Win At Chess positions.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/flags.h"
#include "engine/attacks.h"
#include "engine/eval_weights.h"
#include "engine/evaluate.h"
#include "engine/hashtable.h"
#include "engine/search_state.h"
#include "tests/support/eval_weights_util.h"
#include "tests/support/test_util.h"

namespace {

constexpr int INF = 32767;

std::vector<std::string> WacPositions() {
    std::vector<std::string> lines;
    std::ifstream in(FixturePath("epd/wac.epd"));
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(line);
    return lines;
}

void ResetSearchState() {
    for (int c = 0; c < 2; c++) maxPositionalScore[c] = lazyMargin[c] = LAZY_MARGIN_START;
    RecordRootState();
}

// The parts of the score as the driver adds them up, computed term by term.
struct Parts {
    int balance, positional, pieces;
};

Parts ComputeParts() {
    const int side = pos.sideToMove, other = side ^ 1;
    Parts p;
    p.balance = pos.material[side] - pos.material[other];
    gamePhase = 8 - (pos.material[WHITE] + pos.material[BLACK]) / 1150;
    const int pawns = EvalPawns(side) - EvalPawns(other);
    p.positional = pawns + MaterialByPhase(side) + EvalDevelopment(side) - EvalDevelopment(other) + EvalKing(side) -
                   EvalKing(other) + TrappedBishops(side) - TrappedBishops(other) + SeventhRankBonus(side) -
                   SeventhRankBonus(other);
    BuildAttackMaps();
    const int h = CountHangingPieces(other) - CountHangingPieces(side);
    FindPinnedPieces(pinnedPieces);
    p.pieces = EvalQueens(side) + EvalKnights(side) + EvalBishops(side) + EvalRooks(side) -
               (EvalQueens(other) + EvalKnights(other) + EvalBishops(other) + EvalRooks(other)) + EW(W_HANGING) * h +
               SafeChecks(side) - SafeChecks(other) + KingAttack(side) - KingAttack(other);
    return p;
}

// What the full-window evaluation must return, from the parts.
int ReferenceScore(int score, int balance) {
    const int pawnsNow = PopCount(pos.pieces[WHITE][PAWN] | pos.pieces[BLACK][PAWN]);
    int piecesNow = 0;
    for (int c = 0; c < 2; c++)
        for (int k = KNIGHT; k <= QUEEN; k++) piecesNow += PopCount(pos.pieces[c][k]);
    const int pawnWeight = EW(W_TRADE_PAWN), pieceWeight = EW(W_TRADE_PIECE);
    if (balance >= 200) score += pawnWeight * (pawnsNow - pawnCount) + pieceWeight * (pieceCount - piecesNow);
    if (balance <= -200) score += pawnWeight * (pawnCount - pawnsNow) + pieceWeight * (piecesNow - pieceCount);
    score = ScaleForOppositeBishops(score);
    if (score == 0) return 0;
    const int leader = score > 0 ? pos.sideToMove : pos.sideToMove ^ 1;
    if (pos.pieces[leader][PAWN]) return score;
    if (pos.material[leader] < 550) return 0;
    const Bitboard *p = pos.pieces[leader];
    if (!(p[BISHOP] | p[ROOK] | p[QUEEN])) return 0;
    return score;
}

bool IsSpecialEnding() {
    const int side = pos.sideToMove, other = side ^ 1;
    return pos.material[WHITE] + pos.material[BLACK] == 100 || (pos.material[other] == 0 && !pos.pieces[side][PAWN]) ||
           (pos.material[side] == 0 && !pos.pieces[other][PAWN]);
}

TEST(Evaluate, FullWindowIsTheSumOfItsTerms) {
    const auto positions = WacPositions();
    ASSERT_EQ(positions.size(), 300u);
    int checked = 0;
    for (const std::string &line : positions) {
        SetPosition(line);
        ResetSearchState();
        pawnCount = 16;  // as if the search had started from the opening
        pieceCount = 16;
        if (IsSpecialEnding()) continue;
        const Parts p = ComputeParts();
        const int expected = ReferenceScore(p.positional + p.pieces + p.balance + EW(W_TEMPO), p.balance);
        const int32_t full = fullEvalCount;
        EXPECT_EQ(Evaluate(-INF, INF), expected) << line;
        EXPECT_EQ(fullEvalCount, full + 1);
        checked++;
    }
    EXPECT_GT(checked, 290);
}

// Per kind, the squares a piece could check the enemy king from: each kind's
// entry has a value of its own, so the sum tells the counts apart.
TEST(Evaluate, SafeChecksByKind) {
    struct {
        const char *what, *fen;
        int colour;
        int counts[4];  // knight, bishop, rook, queen
    } cases[] = {
        {"a knight with two", "7k/8/8/4N3/8/8/8/4K3 w - - 0 1", WHITE, {2, 0, 0, 0}},
        {"one of them guarded by a pawn", "7k/7p/8/4N3/8/8/8/4K3 w - - 0 1", WHITE, {1, 0, 0, 0}},
        {"one of them held by an own pawn", "7k/5P2/8/4N3/8/8/8/4K3 w - - 0 1", WHITE, {1, 0, 0, 0}},
        {"black's knight, from its side", "4k3/8/8/8/4n3/8/8/7K b - - 0 1", BLACK, {2, 0, 0, 0}},
        {"a bishop: its diagonal only", "7k/8/8/6B1/8/8/8/4K3 w - - 0 1", WHITE, {0, 1, 0, 0}},
        {"a rook, the own king in its way", "7k/8/8/8/8/8/8/R3K3 w - - 0 1", WHITE, {0, 0, 1, 0}},
        {"a queen: d8, d4, c3, b2, h2, h6", "7k/8/8/8/8/8/3Q4/4K3 w - - 0 1", WHITE, {0, 0, 0, 6}},
    };
    const HandWorkedWeights weights;
    for (int i = 0; i < 4; i++) evalWeights[W_SAFE_CHECK + i] = 1 << (3 * i);
    for (const auto &t : cases) {
        SetPosition(t.fen);
        BuildAttackMaps();
        int expected = 0;
        for (int i = 0; i < 4; i++) expected += t.counts[i] << (3 * i);
        EXPECT_EQ(SafeChecks(t.colour), expected) << t.what << "\n  " << t.fen;
    }
}

// The fire on the enemy king's neighbours: a unit a square for a knight or a
// bishop, two for a rook or the queen, each kind's squares counted once, 15
// at most, and nothing without the queen. Each entry of the table differs, so
// the entry read tells the units.
TEST(Evaluate, KingAttackByUnits) {
    struct {
        const char *what, *fen;
        int colour, units;
    } cases[] = {
        {"a queen on d5 and e4", "Q7/8/8/4k3/8/8/8/6K1 w - - 0 1", WHITE, 4},
        {"black's queen on d4 and e5", "8/8/8/8/4K3/8/8/q5k1 w - - 0 1", BLACK, 4},
        {"two rooks on six squares, the queen on f5", "8/8/R7/4k2Q/R7/8/8/6K1 b - - 0 1", WHITE, 14},
        {"and a knight on d5 and e4: held at 15", "8/8/R7/4k2Q/R7/2N5/8/6K1 b - - 0 1", WHITE, 15},
        {"the same without the queen", "8/8/R7/4k3/R7/2N5/8/6K1 w - - 0 1", WHITE, -1},
    };
    const HandWorkedWeights weights;
    for (int i = 0; i < 16; i++) evalWeights[W_KING_ATTACK + i] = 100 + i;
    for (const auto &t : cases) {
        SetPosition(t.fen);
        BuildAttackMaps();
        EXPECT_EQ(KingAttack(t.colour), t.units < 0 ? 0 : 100 + t.units) << t.what << "\n  " << t.fen;
    }
}

// Each kind's men beyond the other side's take the entry of their kind at
// the phase, as many times as they are more; the entries differ by kind and
// phase, so a wrong row or column shows.
TEST(Evaluate, MaterialByPhase) {
    struct {
        const char *what, *fen;
        int phase;
        int extra[5];  // the side to move's pawns, knights, bishops, rooks, queens beyond the other's
    } cases[] = {
        {"a rook against two pawns", "4k3/pp6/8/8/8/8/8/R3K3 w - - 0 1", 8, {-2, 0, 0, 1, 0}},
        {"the same, black to move", "4k3/pp6/8/8/8/8/8/R3K3 b - - 0 1", 8, {2, 0, 0, -1, 0}},
        {"a bishop for a knight, queens on", "3qk3/pppppppp/8/8/8/8/PPPPPPPP/2BQK3 w - - 0 1", 5, {0, 0, 1, 0, 0}},
        {"the opening", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 1, {}},
        {"a queen ahead with everything else on", "rnb1kbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 2,
         {0, 0, 0, 0, 1}},
    };
    const HandWorkedWeights weights;
    for (int i = 0; i < 45; i++) evalWeights[W_MATERIAL_PHASE + i] = 1 + i * i;
    for (const auto &t : cases) {
        SetPosition(t.fen);
        gamePhase = 8 - (pos.material[WHITE] + pos.material[BLACK]) / 1150;
        ASSERT_EQ(gamePhase, t.phase) << t.what;
        int expected = 0;
        for (int k = 0; k < 5; k++) expected += t.extra[k] * (1 + (9 * k + t.phase) * (9 * k + t.phase));
        EXPECT_EQ(MaterialByPhase(pos.sideToMove), expected) << t.what << "\n  " << t.fen;
    }
}

TEST(Evaluate, LeavesThePositionAsItFoundIt) {
    for (const std::string &line : WacPositions()) {
        SetPosition(line);
        ResetSearchState();
        const Snapshot before = TakeSnapshot();
        const int windows[][2] = {{-INF, INF}, {-50, 50}, {3000, 3001}, {-3001, -3000}, {32600, INF}};
        for (const auto &w : windows) Evaluate(w[0], w[1]);
        ASSERT_EQ(Difference(before, TakeSnapshot()), "") << line;
        ASSERT_EQ(CheckPosition(), nullptr) << line;
    }
}

TEST(Evaluate, MateWindowReturnsTheBalance) {
    SetPosition("4k3/pppp4/8/8/8/8/PPPPP3/3QK3 w - - 0 1");
    ResetSearchState();
    const int32_t evaluations = evalCount;
    EXPECT_EQ(Evaluate(32600, INF), 1200);
    EXPECT_EQ(Evaluate(-INF, -32600), 1200);
    EXPECT_EQ(evalCount, evaluations);
}

TEST(Evaluate, SpecialEndingsWhateverTheWindow) {
    SetPosition("4k3/8/4K3/4P3/8/8/8/8 w - - 0 1");
    ResetSearchState();
    EXPECT_EQ(Evaluate(-INF, INF), 408);
    EXPECT_EQ(Evaluate(5000, 6000), 408);
    SetPosition("8/8/8/3k4/8/8/8/2K4R b - - 0 1");
    EXPECT_EQ(Evaluate(-INF, INF), EvalMating(BLACK, BLACK));
    EXPECT_EQ(Evaluate(-INF, INF), -550 - 72);
    // Nearer the edge, kings closer: better for the stronger side.
    SetPosition("8/8/8/8/8/8/8/k1K4R w - - 0 1");
    const int corner = Evaluate(-INF, INF);
    SetPosition("8/8/8/3k4/8/8/8/2K4R w - - 0 1");
    EXPECT_GT(corner, Evaluate(-INF, INF));
}

TEST(Evaluate, NoMatingMaterialAgainstABareKingIsADraw) {
    const char *drawn[] = {
        "4k3/8/8/8/8/8/8/4K3 w - - 0 1",     // bare kings
        "4k3/8/8/8/8/8/8/1N2K3 w - - 0 1",   // a knight
        "4k3/8/8/8/8/8/8/1N2K3 b - - 0 1",   // ... seen by the bare side
        "4k3/8/8/8/8/8/8/2B1K3 w - - 0 1",   // a bishop
        "4k3/8/8/8/8/8/8/1N2KN2 w - - 0 1",  // two knights
    };
    for (const char *fen : drawn) {
        SetPosition(fen);
        ResetSearchState();
        EXPECT_EQ(Evaluate(-INF, INF), 0) << fen;
    }
    SetPosition("4k3/8/8/8/8/8/8/2B1KB2 w - - 0 1");
    EXPECT_EQ(Evaluate(-INF, INF), EvalMating(WHITE, BLACK));
    EXPECT_GT(Evaluate(-INF, INF), 700);
}

TEST(Evaluate, NoWinningMaterialWithoutPawns) {
    struct {
        const char *fen;
        int sign;  // expected sign of the score
    } cases[] = {
        {"4k3/8/8/3n4/8/8/8/2B1K3 w - - 0 1", 0},   // bishop against knight
        {"4k3/4p3/8/8/8/8/8/1N1NK3 w - - 0 1", 0},  // two knights against a pawn
        {"4k3/4p3/8/8/8/8/8/1N1NK3 b - - 0 1", 0},
        {"4k3/4p3/8/8/8/8/8/R3K3 w - - 0 1", 1},  // a rook against a pawn keeps its score
        {"4k3/4p3/8/8/8/8/8/R3K3 b - - 0 1", -1},
    };
    for (const auto &c : cases) {
        SetPosition(c.fen);
        ResetSearchState();
        const int score = Evaluate(-INF, INF);
        if (c.sign == 0) {
            EXPECT_EQ(score, 0) << c.fen;
        } else if (c.sign > 0) {
            EXPECT_GT(score, 0) << c.fen;
        } else {
            EXPECT_LT(score, 0) << c.fen;
        }
    }
}

TEST(Evaluate, TradingWhenAhead) {
    // White is a rook up; each pawn gone since the root costs the leader 8,
    // each piece gone earns it 4, and the reverse for the side behind.
    const char *fen = "r3k3/pppp4/8/8/8/8/PPPP4/R3K2R w - - 0 1";
    SetPosition(fen);
    ResetSearchState();
    const int atRoot = Evaluate(-INF, INF);
    pawnCount += 2;
    pieceCount += 1;
    EXPECT_EQ(Evaluate(-INF, INF), atRoot - 16 + 4);
    SetPosition("r3k3/pppp4/8/8/8/8/PPPP4/R3K2R b - - 0 1");
    ResetSearchState();
    const int behind = Evaluate(-INF, INF);
    pawnCount += 2;
    pieceCount += 1;
    EXPECT_EQ(Evaluate(-INF, INF), behind + 16 - 4);
}

TEST(Evaluate, LazyStages) {
    SetPosition("r1bqkb1r/pppp1ppp/2n2n2/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R w KQkq - 4 4");
    ResetSearchState();
    const Parts p = ComputeParts();
    ASSERT_EQ(p.balance, 0);

    // First stage: the window lies far above the balance plus the margin.
    // The side to move's tempo is in every stage.
    const int tempo = EW(W_TEMPO);
    int32_t evaluations = evalCount, full = fullEvalCount;
    EXPECT_EQ(Evaluate(1000, 1001), tempo);
    EXPECT_EQ(evalCount, evaluations + 1);
    EXPECT_EQ(fullEvalCount, full);
    EXPECT_EQ(Evaluate(-1001, -1000), tempo);
    EXPECT_EQ(fullEvalCount, full);

    // Second stage: the positional terms are in, the piece terms are skipped.
    maxPositionalScore[WHITE] = maxPositionalScore[BLACK] = 5000;
    const int positionalScore = p.positional + p.balance;
    EXPECT_EQ(Evaluate(positionalScore + 400, positionalScore + 401), positionalScore + tempo);
    EXPECT_EQ(fullEvalCount, full);
    EXPECT_EQ(lazyMargin[WHITE], LAZY_MARGIN_START);

    // Inside the margin everything is computed, and the margins learn.
    ResetSearchState();
    lazyMargin[WHITE] = 0;
    maxPositionalScore[WHITE] = 0;
    EXPECT_EQ(Evaluate(-INF, INF), p.positional + p.pieces + p.balance + tempo);
    EXPECT_EQ(fullEvalCount, full + 1);
    EXPECT_EQ(lazyMargin[WHITE], p.pieces > 0 ? p.pieces : 0);
    EXPECT_EQ(maxPositionalScore[WHITE], p.positional + p.pieces > 0 ? p.positional + p.pieces : 0);
    EXPECT_EQ(lazyMargin[BLACK], LAZY_MARGIN_START);
}

TEST(Evaluate, FirstLazyStageNeverInTheLateEndgame) {
    SetPosition("8/5k2/8/3p4/8/2P5/5K2/8 w - - 0 1");
    ResetSearchState();
    const Parts p = ComputeParts();
    ASSERT_GE(gamePhase, 7);
    const int32_t full = fullEvalCount;
    // The window is far away, yet the positional terms are still computed.
    EXPECT_EQ(Evaluate(5000, 5001), p.positional + p.balance + EW(W_TEMPO));
    EXPECT_EQ(fullEvalCount, full);
}

TEST(PawnTable, SameStructureAndPhaseHits) {
    SetPosition("r1bqkb1r/pppp1ppp/2n2n2/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R w KQkq - 4 4");
    ResetSearchState();
    const int32_t probes = pawnProbeCount, hits = pawnHitCount;
    const int first = Evaluate(-INF, INF);
    EXPECT_EQ(pawnProbeCount, probes + 2);
    EXPECT_EQ(pawnHitCount, hits);
    const int second = Evaluate(-INF, INF);
    EXPECT_EQ(pawnProbeCount, probes + 4);
    EXPECT_EQ(pawnHitCount, hits + 2);
    EXPECT_EQ(first, second);
}

TEST(PawnTable, PhaseChangeMisses) {
    // A passer on its third rank: only the cached part of its score (the
    // passer's and the square's) changes with the phase.
    SetPosition("4k3/8/8/8/8/4P3/8/4K3 w - - 0 1");
    rootSide = BLACK;
    gamePhase = 5;
    const int32_t hits = pawnHitCount;
    const int atFive = EvalPawns(WHITE);
    EXPECT_EQ(EvalPawns(WHITE), atFive);
    EXPECT_EQ(pawnHitCount, hits + 1);
    gamePhase = 6;
    const int atSix = EvalPawns(WHITE);
    EXPECT_EQ(pawnHitCount, hits + 1);
    const int third = evalWeights[W_PASSED_RANK + 2];
    const int squareAtSix = TaperedSquare(W_PAWN_SQUARE, W_PAWN_SQUARE_END, E3);
    gamePhase = 5;
    const int squareAtFive = TaperedSquare(W_PAWN_SQUARE, W_PAWN_SQUARE_END, E3);
    EXPECT_EQ(atSix - atFive, 6 * third / 12 - 5 * third / 12 + squareAtSix - squareAtFive);
    EXPECT_EQ(passedPawns[WHITE], Squares({E3}));
}

TEST(PawnTable, CachedScoreKeepsTheRootSideOfItsMaking) {
    const HandWorkedWeights weights;
    const char *fen = "4k3/pppppppp/8/8/8/8/PPPPPPPP/4K3 w - - 0 1";
    SetPosition(fen);
    gamePhase = 8;
    rootSide = WHITE;
    const int asRoot = EvalPawns(WHITE);
    rootSide = BLACK;
    EXPECT_EQ(EvalPawns(WHITE), asRoot);  // the entry made for the root side
    ClearPawnTables();
    EXPECT_EQ(EvalPawns(WHITE), asRoot + 10);
}

TEST(IsDrawn, FiftyMovesAndMaterial) {
    struct {
        const char *fen;
        bool drawn;
    } cases[] = {
        {"4k3/8/8/8/8/8/8/4K3 w - - 0 1", true},        {"4k3/8/8/8/8/8/8/1N2K3 w - - 0 1", true},
        {"4k3/8/8/8/8/8/8/1N2KN2 w - - 0 1", true},      // two knights
        {"4k3/8/8/8/8/8/8/2B1K1B1 w - - 0 1", true},     // two bishops on dark squares
        {"4k3/8/8/8/8/8/8/2B1KB2 w - - 0 1", false},     // bishops on both colours
        {"4k3/8/8/8/8/8/8/2B1KN2 w - - 0 1", false},     // bishop and knight
        {"4k3/8/8/3b4/8/8/8/2B1K1B1 w - - 0 1", true},   // same-coloured pair against a bishop
        {"4k3/8/8/3b4/8/8/8/2B1K1N1 w - - 0 1", false},  // bishop and knight against a bishop
        {"4k3/8/8/2b5/8/8/8/1N2KN2 w - - 0 1", true},    // two knights against a bishop
        {"4k3/8/8/8/8/8/8/R3K3 w - - 0 1", false},       // a rook
        {"3bk3/8/8/8/8/8/8/R3K3 w - - 0 1", false},      // rook against bishop
        {"4k3/8/8/8/8/8/4P3/4K3 w - - 0 1", false},      // a pawn
    };
    for (const auto &c : cases) {
        SetPosition(c.fen);
        irreversibleAt = gameCount - 10;
        EXPECT_EQ(IsDrawn(), c.drawn) << c.fen;
    }
    // Past fifty moves without capture or pawn move, any position is drawn.
    SetPosition("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
    irreversibleAt = gameCount - 100;
    EXPECT_FALSE(IsDrawn());
    irreversibleAt = gameCount - 101;
    EXPECT_TRUE(IsDrawn());
}

TEST(IsDrawn, NotDuringTheFirstFourPliesAfterACapture) {
    SetPosition("8/8/8/8/8/8/1n6/K6k w - - 0 1");
    Play({"a1b2"});
    EXPECT_FALSE(IsDrawn());
    const char *shuffle[] = {"h1g1", "b2b1", "g1h1", "b1b2"};
    for (const char *m : shuffle) {
        Play({m});
        EXPECT_FALSE(IsDrawn()) << m;
    }
    Play({"h1g1"});
    EXPECT_TRUE(IsDrawn());
}

}  // namespace

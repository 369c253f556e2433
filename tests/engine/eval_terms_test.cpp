// Each evaluation term on small positions whose value can be worked out by hand.
#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

#include "engine/flags.h"
#include "engine/attacks.h"
#include "engine/evaluate.h"
#include "engine/hashtable.h"
#include "engine/search_state.h"
#include "tests/support/eval_weights_util.h"
#include "tests/support/test_util.h"

namespace {

// The cases are worked out with the numbers the terms had by hand; they test
// the rules, which tuning leaves alone.
class EvalTerms : public ::testing::Test {
    HandWorkedWeights weights;
};

enum Term {
    PAWNS,
    DEVELOPMENT,
    KING,
    HANGING,
    TRAPPED,
    SEVENTH,
    // The piece terms less the activity of the pieces they score, so that the
    // table holds the rules' own numbers.
    KNIGHT_BONUS,
    BISHOP_BONUS,
    ROOK_BONUS,
    QUEEN_BONUS,
    QUEENS,
    MATING,
    KING_PAWN_KING,
};

constexpr int NATURAL = -100;  // gamePhase as the material gives it

struct TermCase {
    const char *what;
    const char *fen;
    Term term;
    int colour;
    int expected;
    int phase = NATURAL;
    int engine = BLACK;  // computerSide
    int root = BLACK;    // rootSide
    bool whiteCastled = false;
};

int ActivityOf(int kind, int c) {
    int sum = 0;
    for (Bitboard b = pos.pieces[c][kind]; b;) sum += PieceActivity(PopFirst(b), c, MobilityArea(c));
    return sum;
}

// Sets the position up as Evaluate would have it when the term runs.
void Prepare(const TermCase &t) {
    SetPosition(t.fen);
    computerSide = t.engine;
    rootSide = (int16_t)t.root;
    pos.castled[WHITE] = t.whiteCastled ? 1 : 0;
    gamePhase = t.phase == NATURAL ? 8 - (pos.material[WHITE] + pos.material[BLACK]) / 1150 : t.phase;
    ClearPawnTables();
    EvalPawns(WHITE);
    EvalPawns(BLACK);
    BuildAttackMaps();
    FindPinnedPieces(pinnedPieces);
}

int Compute(const TermCase &t) {
    const int c = t.colour;
    switch (t.term) {
        case PAWNS: ClearPawnTables(); return EvalPawns(c);
        case DEVELOPMENT: return EvalDevelopment(c);
        case KING: return EvalKing(c);
        case HANGING: return CountHangingPieces(c);
        case TRAPPED: return TrappedBishops(c);
        case SEVENTH: return SeventhRankBonus(c);
        case KNIGHT_BONUS: return EvalKnights(c) - ActivityOf(KNIGHT, c);
        case BISHOP_BONUS: return EvalBishops(c) - ActivityOf(BISHOP, c);
        case ROOK_BONUS: return EvalRooks(c) - ActivityOf(ROOK, c);
        case QUEEN_BONUS: return EvalQueens(c) - ActivityOf(QUEEN, c);
        case QUEENS: return EvalQueens(c);
        case MATING: return EvalMating(pos.sideToMove, c);
        case KING_PAWN_KING: return EvalKingPawnKing(pos.sideToMove);
    }
    return 0;
}

const TermCase TERMS[] = {
    // Development and king in the initial position.
    {"initial development, white", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", DEVELOPMENT, WHITE, -40},
    {"initial development, black", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", DEVELOPMENT, BLACK, -40},
    {"initial king, white", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", KING, WHITE, 26},
    {"initial king, black", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", KING, BLACK, 26},
    {"initial king, white as the engine", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", KING, WHITE, 26,
     NATURAL, WHITE},

    // King safety, middlegame branch (phase 5: scale 5/8, back rank from phase 4).
    {"castled king g1, pawns f2 g2 h3: -20 for the missing h2 pawn", "r2q2k1/5ppp/8/8/8/7P/5PP1/R2Q2K1 w - - 0 1", KING,
     WHITE, -6, NATURAL, BLACK, BLACK, true},
    {"castled king g1 behind f2 g2 h2: shelter, but a back-rank risk", "r2q2k1/5ppp/8/8/8/8/5PPP/R2Q2K1 w - - 0 1",
     KING, WHITE, -31, NATURAL, BLACK, BLACK, true},
    {"open h-file against the opponent's king", "r2q2k1/5pp1/8/8/8/8/5PP1/R2Q2K1 w - - 0 1", KING, WHITE, -3},
    {"open h-file against the engine's own king: -600 before scaling", "r2q2k1/5pp1/8/8/8/8/5PP1/R2Q2K1 w - - 0 1",
     KING, WHITE, -378, NATURAL, WHITE},
    // (17 - 60 no shelter - 32 open files - 50 the black king in white's quarter) x 5 / 8.
    {"king on its last rank has no shelter", "4K3/8/8/8/8/8/8/qqqqk3 w - - 0 1", KING, WHITE, -78},
    // Endgame branch: a white pawn weighs ten times from the square ahead,
    // a black pawn once from its own square.
    {"endgame king, pawns d4 and e6", "8/8/4p3/8/3PK3/8/8/k7 w - - 0 1", KING, WHITE, 118},

    // Pawn structure.
    {"pawns d4 e4 add 50", "4k3/3pp3/8/8/3PP3/8/8/4K3 w - - 0 1", PAWNS, WHITE, 50},
    {"pawns d2 e2 cost 20", "4k3/3pp3/8/8/8/8/3PP3/4K3 w - - 0 1", PAWNS, WHITE, -20},
    {"passed pawn e6 in phase 6: 16 + 96", "4k3/8/4P3/8/8/8/8/4K3 w - - 0 1", PAWNS, WHITE, 112, 6},
    {"backward pawn d3 against c5", "4k3/8/8/2p5/8/3P4/8/4K3 w - - 0 1", PAWNS, WHITE, 6 - 16},
    {"backward pawn c2 whose double step b5 covers", "4k3/8/8/1p6/8/8/2P5/4K3 w - - 0 1", PAWNS, WHITE, 5 - 16},
    {"pawn attacking an enemy pawn while guarding an own one", "4k3/8/8/8/P1p5/1P6/8/4K3 w - - 0 1", PAWNS, WHITE,
     0 + 80 - 2 - 18},
    {"connected passers f6 g7 against a lone rook, king far", "k7/6P1/5P2/8/8/8/r7/7K w - - 0 1", PAWNS, WHITE,
     304 + 50},
    {"connected passers f6 g7 against a lone rook, king at g8", "6k1/6P1/5P2/8/8/8/r7/7K w - - 0 1", PAWNS, WHITE, 304},
    {"pawn ending, white to move, passer a5 the black king cannot catch", "8/8/8/P3k3/8/8/8/K7 w - - 0 1", PAWNS, WHITE,
     2 + 96 + 288},
    {"pawn ending, black to move, its king steps into the square", "8/8/8/P3k3/8/8/8/K7 b - - 0 1", PAWNS, WHITE,
     2 + 96},
    {"pawn storm against a king on the other wing", "1kqr1r2/8/8/8/8/8/PPP5/2QR2K1 w - - 0 1", PAWNS, WHITE, 75 - 30},
    {"no storm with the kings three files apart", "1kqr1r2/8/8/8/8/8/PPP5/2QRK3 w - - 0 1", PAWNS, WHITE, 75},
    {"pawn f6 at a castled king, with a queen", "6k1/5p1p/5P2/8/8/8/8/3QK3 w - - 0 1", PAWNS, WHITE, 12 + 40, 4},
    {"blocked d2 pawn", "4k3/3ppp2/8/8/8/3N4/3P4/4K3 w - - 0 1", PAWNS, WHITE, -10 - 48},
    {"eight pawns cost 10 for the root side", "4k3/pppppppp/8/8/8/8/PPPPPPPP/4K3 w - - 0 1", PAWNS, WHITE, 10 - 10,
     NATURAL, BLACK, WHITE},
    {"eight pawns cost nothing for the other side", "4k3/pppppppp/8/8/8/8/PPPPPPPP/4K3 w - - 0 1", PAWNS, WHITE, 10},
    {"stonewall of the opponent, for the root side", "4k3/8/4p3/3p1p2/8/8/P7/4K3 w - - 0 1", PAWNS, WHITE, 5 + 32 - 10,
     NATURAL, BLACK, WHITE},
    {"stonewall of the opponent, for the other side", "4k3/8/4p3/3p1p2/8/8/P7/4K3 w - - 0 1", PAWNS, WHITE, 5 + 32},
    {"two blocked centre pawns for the root side", "4k3/8/8/3pp3/3PP3/8/8/4K3 w - - 0 1", PAWNS, WHITE, 50 - 20,
     NATURAL, BLACK, WHITE},

    // Knights.
    {"knight on the edge", "4k3/8/8/8/N7/8/8/4K3 w - - 0 1", KNIGHT_BONUS, WHITE, -13},
    {"knight outpost e5", "4k3/8/8/4N3/8/8/8/4K3 w - - 0 1", KNIGHT_BONUS, WHITE, 10},
    {"knight outpost e5 guarded by d4", "4k3/8/8/4N3/3P4/8/8/4K3 w - - 0 1", KNIGHT_BONUS, WHITE, 20},
    {"knight outpost e5 with a pawn on e6 only", "4k3/8/4p3/4N3/8/8/8/4K3 w - - 0 1", KNIGHT_BONUS, WHITE, 10},
    {"knight on e5 that f7 can chase", "4k3/5p2/8/4N3/8/8/8/4K3 w - - 0 1", KNIGHT_BONUS, WHITE, 0},
    {"knight eyeing a backward pawn", "4k3/8/3p4/8/2P1N3/8/8/4K3 w - - 0 1", KNIGHT_BONUS, WHITE, 2},
    {"pinned knight on an outpost", "4r1k1/8/8/8/4N3/8/8/4K3 w - - 0 1", KNIGHT_BONUS, WHITE, -30 + 10},

    // Bishops.
    {"one bishop: no pair", "4k3/8/8/8/8/8/8/2B1K3 w - - 0 1", BISHOP_BONUS, WHITE, 0},
    {"bishop pair", "4k3/8/8/8/8/8/8/2B1KB2 w - - 0 1", BISHOP_BONUS, WHITE, 18},
    {"two bishops on one colour still a pair", "4k3/8/8/8/8/8/8/2B1K1B1 w - - 0 1", BISHOP_BONUS, WHITE, 18},
    {"fianchetto g2 with the king on g1", "4k3/8/8/8/8/8/6B1/6K1 w - - 0 1", BISHOP_BONUS, WHITE, 8},
    {"bishop g2 with the king on e1", "4k3/8/8/8/8/8/6B1/4K3 w - - 0 1", BISHOP_BONUS, WHITE, 0},
    {"black fianchetto b7 with the king on b8", "1k6/1b6/8/8/8/8/8/4K3 w - - 0 1", BISHOP_BONUS, BLACK, 8},
    {"bishop outpost e5 guarded by d4", "4k3/8/8/4B3/3P4/8/8/4K3 w - - 0 1", BISHOP_BONUS, WHITE, 16},

    // Rooks.
    {"rook on the open f-file, king on g8", "q5k1/8/8/8/8/8/8/Q4RK1 w - - 0 1", ROOK_BONUS, WHITE, 40 + 11},
    {"rook on the half-open f-file, king on g8", "q5k1/5p2/8/8/8/8/8/Q4RK1 w - - 0 1", ROOK_BONUS, WHITE, 40 + 5},
    {"rook on the open d-file", "q5k1/8/8/8/8/8/8/Q2R2K1 w - - 0 1", ROOK_BONUS, WHITE, 11},
    {"rook on the seventh, king on the eighth", "7k/R7/8/8/8/8/8/4K3 w - - 0 1", ROOK_BONUS, WHITE, 30},
    {"rook on the seventh, king on g7, no pawns there", "8/R5k1/8/8/8/8/8/4K3 b - - 0 1", ROOK_BONUS, WHITE, 0},
    {"rook on the seventh against a pawn there", "8/R6p/6k1/8/8/8/8/4K3 w - - 0 1", ROOK_BONUS, WHITE, 30},
    {"rook behind a white passer", "4k3/8/4P3/8/8/8/8/4RK2 w - - 0 1", ROOK_BONUS, WHITE, 6},
    {"rook in front of a white passer", "4R3/8/4P3/8/8/8/8/k4K2 w - - 0 1", ROOK_BONUS, WHITE, -10},
    {"white passer on e3 does not count", "4k3/8/8/8/8/4P3/8/4RK2 w - - 0 1", ROOK_BONUS, WHITE, 0},
    {"black rook behind a black passer", "4r1k1/8/8/8/8/4p3/8/6K1 b - - 0 1", ROOK_BONUS, BLACK, 6},
    {"white rook behind a black passer", "6k1/8/8/8/8/4p3/8/4R1K1 w - - 0 1", ROOK_BONUS, WHITE, -10},
    {"pinned rook", "4q1k1/8/8/8/4R3/8/8/4K3 w - - 0 1", ROOK_BONUS, WHITE, -50},

    // Queens.
    {"the engine without a queen", "4k3/8/8/8/8/8/8/4K3 w - - 0 1", QUEENS, WHITE, -25, NATURAL, WHITE},
    {"the opponent without a queen", "4k3/8/8/8/8/8/8/4K3 w - - 0 1", QUEENS, WHITE, 0, NATURAL, BLACK},
    {"queen near the enemy king", "4k3/8/3Q4/8/8/8/8/4K3 w - - 0 1", QUEEN_BONUS, WHITE, 12},
    {"queen far from the enemy king", "4k3/8/8/8/3Q4/8/8/4K3 w - - 0 1", QUEEN_BONUS, WHITE, 0},

    // Hanging pieces.
    {"guarded knight attacked by a pawn", "4k3/8/8/3p4/4N3/3P4/8/4K3 w - - 0 1", HANGING, WHITE, 1},
    {"guarded rook attacked only by a queen", "4k3/8/8/8/4q3/8/4R3/4K3 w - - 0 1", HANGING, WHITE, 0},
    {"unguarded rook attacked by the king", "8/8/8/8/8/3k4/4R3/K7 w - - 0 1", HANGING, WHITE, 1},
    {"king in check", "4k3/8/8/8/8/8/8/r3K3 w - - 0 1", HANGING, WHITE, 1},
    {"guarded queen attacked by a rook", "4k3/4r3/8/8/8/4Q3/3K4/8 w - - 0 1", HANGING, WHITE, 1},

    // Trapped bishops and the seventh rank.
    {"bishop a7 trapped by b6 and c7", "4k3/B1p5/1p6/8/8/8/8/4K3 w - - 0 1", TRAPPED, WHITE, -250},
    {"bishop a7 can take b6", "4k3/B7/1p6/8/8/8/8/4K3 w - - 0 1", TRAPPED, WHITE, 0},
    {"both bishops trapped", "4k3/B1p2p1B/1p4p1/8/8/8/8/4K3 w - - 0 1", TRAPPED, WHITE, -500},
    {"black bishop a2 trapped by b3 and c2", "4k3/8/8/8/8/1P6/b1P5/4K3 b - - 0 1", TRAPPED, BLACK, -250},
    {"two rooks on the seventh, king on the eighth", "4k3/RR6/8/8/8/8/8/4K3 w - - 0 1", SEVENTH, WHITE, 30},
    {"rook and queen on the seventh", "4k3/RQ6/8/8/8/8/8/4K3 w - - 0 1", SEVENTH, WHITE, 30},
    {"two rooks on the seventh, king away", "8/RR6/6k1/8/8/8/8/4K3 w - - 0 1", SEVENTH, WHITE, 0},
    {"two rooks on the seventh against a pawn there", "8/RR5p/6k1/8/8/8/8/4K3 w - - 0 1", SEVENTH, WHITE, 30},
    {"one rook on the seventh", "4k3/R7/8/8/8/8/8/4K3 w - - 0 1", SEVENTH, WHITE, 0},
    {"black rooks on the second rank", "4k3/8/8/8/8/8/rr6/4K3 b - - 0 1", SEVENTH, BLACK, 30},

    // Endings.
    {"king and pawn: Ke6 Pe5 against Ke8, white to move", "4k3/8/4K3/4P3/8/8/8/8 w - - 0 1", KING_PAWN_KING, WHITE,
     408},
    {"the same with black to move", "4k3/8/4K3/4P3/8/8/8/8 b - - 0 1", KING_PAWN_KING, WHITE, -408},
    {"rook's pawn with the defender inside the square", "k7/8/8/8/P7/8/8/4K3 w - - 0 1", KING_PAWN_KING, WHITE, 0},
    {"pawn the defending king cannot catch", "8/8/8/8/P6k/8/8/4K3 b - - 0 1", KING_PAWN_KING, WHITE, -340},
    {"attacking king too far from the pawn", "4k3/8/8/8/4P3/8/8/K7 w - - 0 1", KING_PAWN_KING, WHITE, 0},
    {"black pawn e4, its king d4 beside it", "8/8/8/8/3kp3/8/8/4K3 b - - 0 1", KING_PAWN_KING, BLACK, 0},
    {"KRK, bare king in the corner", "8/8/8/8/8/8/8/k1K4R w - - 0 1", MATING, BLACK, 550 + 150 - 12},
    {"KRK, bare king in the centre", "8/8/8/3k4/8/8/8/2K4R w - - 0 1", MATING, BLACK, 550 + 150 - 48 - 30},
    {"KRK seen by the bare side", "8/8/8/3k4/8/8/8/2K4R b - - 0 1", MATING, BLACK, -550 - 72},
    {"KBNK dark bishop, king in a1", "8/8/8/3K4/8/8/8/k1B1N3 w - - 0 1", MATING, BLACK, 700 + 272},
    {"KBNK dark bishop, king in h1", "8/8/8/3K4/8/8/8/2B1N2k w - - 0 1", MATING, BLACK, 700 + 194},
    {"KBNK light bishop, king in a1", "8/8/8/3K4/8/8/8/k2BN3 w - - 0 1", MATING, BLACK, 700 + 201},
    {"KBNK light bishop, king in h1", "8/8/8/3K4/8/8/8/3BN2k w - - 0 1", MATING, BLACK, 700 + 265},
};

TEST_F(EvalTerms, Table) {
    const int savedComputerSide = computerSide;
    for (const TermCase &t : TERMS) {
        Prepare(t);
        EXPECT_EQ(Compute(t), t.expected) << t.what << "\n  " << t.fen;
    }
    computerSide = savedComputerSide;
    rootSide = WHITE;
}

// How much colour's pawn score in the position grows when the weights, off
// in the hand-worked set, take the values given; they are off again after.
int PawnScoreGain(const char *fen, int colour, std::initializer_list<std::pair<EvalWeight, int>> weights) {
    SetPosition(fen);
    gamePhase = 8 - (pos.material[WHITE] + pos.material[BLACK]) / 1150;
    ClearPawnTables();
    const int without = EvalPawns(colour);
    for (const auto &w : weights) evalWeights[w.first] = w.second;
    ClearPawnTables();
    const int with = EvalPawns(colour);
    for (const auto &w : weights) evalWeights[w.first] = 0;
    return with - without;
}

// With kings and pawns alone the material gives phase 8: a pawn's square
// counts from the endgame's table, not the opening's.
TEST_F(EvalTerms, PawnSquaresOfTheBareEndgameComeFromItsTable) {
    const char *fen = "4k3/8/8/8/4P3/8/8/4K3 w - - 0 1";
    EXPECT_EQ(PawnScoreGain(fen, WHITE, {{(EvalWeight)(W_PAWN_SQUARE_END + E4), 40}}), 40 - 25);
    EXPECT_EQ(PawnScoreGain(fen, WHITE, {{(EvalWeight)(W_PAWN_SQUARE + E4), 40}}), 0);
}

// A passer's free path and the kings' distances to its next square, worked
// out with 4 and 8: 4 x step x phase / 8 for the path, 8 x (5 x enemy king's
// distance - 2 x own king's) x step x phase / 256 for the kings, where the
// step of the third to seventh ranks is 0, 2, 6, 12, 20.
TEST_F(EvalTerms, APasserGainsByItsFreePathAndTheKingsDistances) {
    struct {
        const char *what, *fen;
        int colour, expected;
    } cases[] = {
        // Kings 4 and 6 from e7: 4 x 5 - 6 x 2 = 8.
        {"free e6 pawn, phase 8", "k7/8/4P3/8/8/8/8/4K3 w - - 0 1", WHITE, 48 + 24},
        {"the same for black", "4k3/8/8/8/8/4p3/8/K7 b - - 0 1", BLACK, 48 + 24},
        {"queens on the board: phase 6", "k7/8/4P3/8/8/8/8/3QK2q w - - 0 1", WHITE, 36 + 18},
        // The king stands on its file: no free path, and one step from e7.
        {"e6 pawn before the enemy king", "4k3/8/4P3/8/8/8/8/4K3 w - - 0 1", WHITE, 8 * (5 - 12) * 12 * 8 / 256},
        {"a passer on the third rank", "k7/8/8/8/8/4P3/8/4K3 w - - 0 1", WHITE, 0},
        {"not a passer", "k7/3p4/4P3/8/8/8/8/4K3 w - - 0 1", WHITE, 0},
    };
    for (const auto &t : cases)
        EXPECT_EQ(PawnScoreGain(t.fen, t.colour, {{W_PASSER_FREE, 4}, {W_PASSER_KINGS, 8}}), t.expected)
            << t.what << "\n  " << t.fen;
}

// Isolated and doubled pawns, worked out with -12 each: only the rear pawn
// of a doubled pair pays for it.
TEST_F(EvalTerms, IsolatedAndDoubledPawns) {
    struct {
        const char *what, *fen;
        int colour, expected;
    } cases[] = {
        {"an isolated pawn", "4k3/8/8/8/8/8/P7/4K3 w - - 0 1", WHITE, -12},
        {"doubled isolated pawns", "4k3/8/8/8/8/P7/P7/4K3 w - - 0 1", WHITE, -36},
        {"doubled pawns beside a neighbour", "4k3/8/8/8/8/P7/PP6/4K3 w - - 0 1", WHITE, -12},
        {"black's doubled isolated pawns", "4k3/p7/p7/8/8/8/8/4K3 b - - 0 1", BLACK, -36},
        {"connected pawns", "4k3/8/8/8/8/8/PP6/4K3 w - - 0 1", WHITE, 0},
    };
    for (const auto &t : cases)
        EXPECT_EQ(PawnScoreGain(t.fen, t.colour, {{W_ISOLATED, -12}, {W_DOUBLED, -12}}), t.expected)
            << t.what << "\n  " << t.fen;
}

// A piece's square entry is read from white's side: black's piece on d5
// reads the entry of d4. Entries of other squares are not read. The entry is
// the opening table's in phase 0, the endgame table's from phase 8 on, and
// blended in eighths between.
TEST_F(EvalTerms, PieceSquareTablesFromEachSidesView) {
    struct {
        const char *fen;
        int table, end, colour;
        int (*eval)(int);
    } cases[] = {
        {"4k3/8/8/8/3N4/8/8/4K3 w - - 0 1", W_KNIGHT_SQUARE, W_KNIGHT_SQUARE_END, WHITE, EvalKnights},
        {"4k3/8/8/3n4/8/8/8/4K3 b - - 0 1", W_KNIGHT_SQUARE, W_KNIGHT_SQUARE_END, BLACK, EvalKnights},
        {"4k3/8/8/8/3B4/8/8/4K3 w - - 0 1", W_BISHOP_SQUARE, W_BISHOP_SQUARE_END, WHITE, EvalBishops},
        {"4k3/8/8/3b4/8/8/8/4K3 b - - 0 1", W_BISHOP_SQUARE, W_BISHOP_SQUARE_END, BLACK, EvalBishops},
        {"4k3/8/8/8/3R4/8/8/4K3 w - - 0 1", W_ROOK_SQUARE, W_ROOK_SQUARE_END, WHITE, EvalRooks},
        {"4k3/8/8/3r4/8/8/8/4K3 b - - 0 1", W_ROOK_SQUARE, W_ROOK_SQUARE_END, BLACK, EvalRooks},
        {"4k3/8/8/8/3Q4/8/8/4K3 w - - 0 1", W_QUEEN_SQUARE, W_QUEEN_SQUARE_END, WHITE, EvalQueens},
        {"4k3/8/8/3q4/8/8/8/4K3 b - - 0 1", W_QUEEN_SQUARE, W_QUEEN_SQUARE_END, BLACK, EvalQueens},
    };
    const int savedPhase = gamePhase;
    for (const auto &t : cases) {
        SetPosition(t.fen);
        BuildAttackMaps();
        FindPinnedPieces(pinnedPieces);
        for (const auto &p : {std::pair<int, int>{-1, 16}, {0, 16}, {2, 24}, {8, 48}, {9, 48}}) {
            gamePhase = p.first;
            const int without = t.eval(t.colour);
            evalWeights[t.table + D5] = evalWeights[t.end + D5] = 100;
            EXPECT_EQ(t.eval(t.colour), without) << "the entry of another square\n  " << t.fen;
            evalWeights[t.table + D4] = 16;
            evalWeights[t.end + D4] = 48;
            EXPECT_EQ(t.eval(t.colour), without + p.second) << "phase " << p.first << "\n  " << t.fen;
            evalWeights[t.table + D4] = evalWeights[t.table + D5] = 0;
            evalWeights[t.end + D4] = evalWeights[t.end + D5] = 0;
        }
    }
    gamePhase = savedPhase;
}

// A pawn beside an own pawn or guarded by one takes the entry of its rank,
// from its side's view. The entries are powers of eight, so the sum tells
// how many pawns of each rank took theirs.
TEST_F(EvalTerms, ConnectedPawnsByRank) {
    struct {
        const char *what, *fen;
        int colour;
        int counts[8];
    } cases[] = {
        {"a pair side by side", "4k3/8/8/8/3PP3/8/8/4K3 w - - 0 1", WHITE, {0, 0, 0, 2}},
        {"black's pair, from its side", "4k3/8/8/3pp3/8/8/8/4K3 b - - 0 1", BLACK, {0, 0, 0, 2}},
        {"the guarded pawn, not its guard", "4k3/8/8/8/3P4/2P5/8/4K3 w - - 0 1", WHITE, {0, 0, 0, 1}},
        {"a chain: all but its base", "4k3/8/8/4P3/3P4/2P5/8/4K3 w - - 0 1", WHITE, {0, 0, 0, 1, 1}},
        {"a pawn two files off, or ahead on its file", "4k3/8/8/8/3P1P2/3P4/8/4K3 w - - 0 1", WHITE, {}},
        {"an enemy pawn beside it", "4k3/8/8/8/3Pp3/8/8/4K3 w - - 0 1", WHITE, {}},
        {"a pawn on the seventh with one beside", "4k3/PP6/8/8/8/8/8/4K3 w - - 0 1", WHITE, {0, 0, 0, 0, 0, 0, 2}},
    };
    for (const auto &t : cases) {
        SetPosition(t.fen);
        gamePhase = 6;
        ClearPawnTables();
        const int without = EvalPawns(t.colour);
        int expected = 0;
        for (int r = 0; r < 8; r++) {
            evalWeights[W_CONNECTED + r] = 1 << (3 * r);
            expected += t.counts[r] << (3 * r);
        }
        ClearPawnTables();
        EXPECT_EQ(EvalPawns(t.colour) - without, expected) << t.what << "\n  " << t.fen;
        for (int r = 0; r < 8; r++) evalWeights[W_CONNECTED + r] = 0;
    }
}

// A piece's count of squares in its mobility area picks the entry of its
// kind's mobility table, and the phase blends the opening's entry with the
// endgame's in eighths; every entry is told from the others by its value.
TEST_F(EvalTerms, MobilityTablesByTheCountOfSquares) {
    struct {
        const char *what, *fen;
        int table, size, colour, count;
        int (*eval)(int);
    } cases[] = {
        {"d7 guards c6 and e6, e2 is held", "4k3/3p4/8/8/3N4/8/4P3/4K3 w - - 0 1", W_KNIGHT_MOBILITY, 9, WHITE, 5,
         EvalKnights},
        {"black's mirror", "4k3/4p3/8/3n4/8/8/3P4/4K3 b - - 0 1", W_KNIGHT_MOBILITY, 9, BLACK, 5, EvalKnights},
        {"a knight in the middle of an empty board", "4k3/8/8/8/3N4/8/8/4K3 w - - 0 1", W_KNIGHT_MOBILITY, 9, WHITE,
         8, EvalKnights},
        {"a bishop in the middle", "4k3/8/8/8/3B4/8/8/4K3 w - - 0 1", W_BISHOP_MOBILITY, 14, WHITE, 13, EvalBishops},
        {"a bishop shut in by its own pawn", "4k3/8/8/8/8/8/6P1/4K2B w - - 0 1", W_BISHOP_MOBILITY, 14, WHITE, 0,
         EvalBishops},
        {"a rook in the middle", "4k3/8/8/8/3r4/8/8/4K3 b - - 0 1", W_ROOK_MOBILITY, 15, BLACK, 14, EvalRooks},
        {"a queen in the middle", "4k3/8/8/8/3Q4/8/8/4K3 w - - 0 1", W_QUEEN_MOBILITY, 28, WHITE, 27, EvalQueens},
        // The own king stops the rank after four squares; the file and the
        // long diagonal reach seven each.
        {"a queen in the corner", "q3k3/8/8/8/8/8/7K/8 b - - 0 1", W_QUEEN_MOBILITY, 28, BLACK, 4 + 7 + 7,
         EvalQueens},
    };
    const int savedPhase = gamePhase;
    for (const auto &t : cases) {
        SetPosition(t.fen);
        BuildAttackMaps();
        FindPinnedPieces(pinnedPieces);
        const int end = t.table - W_KNIGHT_MOBILITY + W_KNIGHT_MOBILITY_END;
        // The opening's entry alone, the endgame's alone, and a quarter of the way.
        for (const auto &p : {std::pair<int, int>{0, 8 * (3 * t.count + 1)},
                              {8, 8 * (5 * t.count + 2)},
                              {2, 6 * (3 * t.count + 1) + 2 * (5 * t.count + 2)}}) {
            gamePhase = p.first;
            const int without = t.eval(t.colour);
            for (int n = 0; n < t.size; n++) {
                evalWeights[t.table + n] = 8 * (3 * n + 1);
                evalWeights[end + n] = 8 * (5 * n + 2);
            }
            EXPECT_EQ(t.eval(t.colour), without + p.second) << t.what << ", phase " << p.first << "\n  " << t.fen;
            for (int n = 0; n < t.size; n++) evalWeights[t.table + n] = evalWeights[end + n] = 0;
        }
    }
    gamePhase = savedPhase;
}

// A piece's plain mobility leaves out the squares an enemy pawn guards and
// those its own pawns stand on; the centre and king squares still count.
// Worked out with 4 a square.
TEST_F(EvalTerms, MobilityLeavesOutPawnGuardedAndOwnPawnSquares) {
    struct {
        const char *what, *fen;
        int square, colour, expected;
    } cases[] = {
        {"d7 guards c6 and e6, e2 is held", "4k3/3p4/8/8/3N4/8/4P3/4K3 w - - 0 1", D4, WHITE, -12},
        {"black's mirror", "4k3/4p3/8/3n4/8/8/3P4/4K3 b - - 0 1", D5, BLACK, -12},
        {"an enemy pawn guarding none of its squares", "4k3/p7/8/8/3N4/8/8/4K3 w - - 0 1", D4, WHITE, 0},
        {"an own pawn it only guards through", "4k3/8/8/8/8/8/6P1/4K2B w - - 0 1", H1, WHITE, -4},
    };
    for (const auto &t : cases) {
        SetPosition(t.fen);
        BuildAttackMaps();
        EXPECT_EQ(PieceActivity(t.square, t.colour, MobilityArea(t.colour)) - PieceActivity(t.square, t.colour),
                  t.expected)
            << t.what << "\n  " << t.fen;
    }
}

TEST_F(EvalTerms, DevelopmentAfterPawnMoves) {
    const char *start = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
    struct {
        std::vector<std::string> moves;
        int expected;
    } lines[] = {
        {{"a2a4"}, -46},
        {{"e2e4"}, -40},
        {{"e2e4", "a7a6", "e4e5"}, -46},
        {{"g1f3"}, -32},
        {{"g1f3", "a7a6", "f3g5"}, -39},
        {{"e2e4", "a7a6", "e1e2"}, -60},
        {{"e2e4", "a7a6", "d1h5"}, -80},
        {{"h2h4", "a7a6", "h1h3"}, -66},
    };
    for (const auto &line : lines) {
        SetPosition(start);
        Play(line.moves);
        EXPECT_EQ(EvalDevelopment(WHITE), line.expected) << line.moves.back();
    }
}

TEST_F(EvalTerms, DevelopmentAfterCastling) {
    SetPosition("r3k2r/pppppppp/8/8/8/8/PPPPPPPP/R3K2R w KQkq - 0 1");
    Play({"e1g1"});
    // Castled: only the minor pieces at home would count, and none are.
    EXPECT_EQ(EvalDevelopment(WHITE), 0);
    // Black, uncastled and unmoved, pays 8 for the king.
    EXPECT_EQ(EvalDevelopment(BLACK), -8);
}

// A set-up position counts a piece as moved when its square's piece differs
// from the starting layout's, colour aside. Only the unmoved king (8) and the
// moved pawns (6 each) count here.
TEST_F(EvalTerms, DevelopmentOfSetUpPawns) {
    struct {
        const char *what, *fen;
        int colour, expected;
    } cases[] = {
        {"a pawn on the seventh, where the layout has a pawn, and one on e5", "4k3/P7/8/4P3/8/8/8/4K3 w - - 0 1", WHITE,
         -8},
        {"a wing pawn off its home rank", "4k3/8/P7/8/8/8/8/4K3 w - - 0 1", WHITE, -14},
        {"black's pawn on its seventh", "4k3/8/8/8/8/8/p7/4K3 b - - 0 1", BLACK, -8},
        {"black's wing pawn off home, its centre pawn one step on", "4k3/8/3p4/7p/8/8/8/4K3 b - - 0 1", BLACK, -14},
    };
    for (const auto &t : cases) {
        SetPosition(t.fen);
        EXPECT_EQ(EvalDevelopment(t.colour), t.expected) << t.what;
    }
    // Played, the centre pawn's second move counts.
    SetPosition("4k3/8/8/8/8/8/4P3/4K3 w - - 0 1");
    Play({"e2e3", "e8d8", "e3e4"});
    EXPECT_EQ(EvalDevelopment(WHITE), -14);
}

TEST_F(EvalTerms, PassedAndBackwardSets) {
    SetPosition("4k3/8/p7/2p5/8/3P4/6P1/4K3 w - - 0 1");
    gamePhase = 8;
    ClearPawnTables();
    EvalPawns(WHITE);
    EvalPawns(BLACK);
    EXPECT_EQ(weakPawns[WHITE], Squares({D3}));
    EXPECT_EQ(passedPawns[WHITE], Squares({G2}));
    EXPECT_EQ(passedPawns[BLACK], Squares({A6}));
    EXPECT_EQ(weakPawns[BLACK], Squares({C5}));
    // A colour without pawns has empty sets, whatever the last position left.
    SetPosition("4k3/8/8/8/8/3P4/8/4K3 w - - 0 1");
    EvalPawns(BLACK);
    EXPECT_EQ(passedPawns[BLACK], 0u);
    EXPECT_EQ(weakPawns[BLACK], 0u);
}

// A set-up position may put pawns on their last ranks; such a pawn has no
// square ahead, is never backward and gives the kings nothing to walk to.
TEST_F(EvalTerms, PawnsOnTheirLastRank) {
    SetPositionUnchecked("4k2P/8/8/8/8/8/8/4K3 w - - 0 1");
    gamePhase = 8;
    ClearPawnTables();
    EXPECT_EQ(EvalPawns(WHITE), 0);  // square value 0, passed on rank 8 worth 0
    EXPECT_EQ(weakPawns[WHITE], 0u);
    // Centre weight 18 and a king's activity of 25 on e1 and on e8 alike.
    EXPECT_EQ(EvalKing(WHITE), 43);
    EXPECT_EQ(EvalKing(BLACK), 43);
    SetPositionUnchecked("4k3/8/8/8/8/8/8/p3K3 b - - 0 1");
    gamePhase = 8;
    ClearPawnTables();
    EXPECT_EQ(EvalPawns(BLACK), 0);
    EXPECT_EQ(weakPawns[BLACK], 0u);
    SetPositionUnchecked("4k2P/pppppppp/8/8/8/8/PPPPPPPP/p3K3 w - - 0 1");
    ClearPawnTables();
    Evaluate(-32767, 32767);
    EXPECT_EQ(weakPawns[WHITE] & Squares({H8}), 0u);
    EXPECT_EQ(weakPawns[BLACK] & Squares({A1}), 0u);
}

TEST_F(EvalTerms, OppositeColouredBishopsHalveTowardsZero) {
    SetPosition("4k3/8/2b5/8/8/3B4/8/4K3 w - - 0 1");  // d3 light, c6 light
    gamePhase = 8;
    EXPECT_EQ(ScaleForOppositeBishops(7), 7);
    SetPosition("4k3/8/2b5/8/8/2B5/8/4K3 w - - 0 1");  // c3 dark against c6 light
    gamePhase = 8;
    EXPECT_EQ(ScaleForOppositeBishops(7), 3);
    EXPECT_EQ(ScaleForOppositeBishops(-7), -3);
    gamePhase = 5;
    EXPECT_EQ(ScaleForOppositeBishops(7), 7);
    SetPosition("4k3/8/2b5/8/8/2B5/8/4KN2 w - - 0 1");  // a knight besides
    gamePhase = 8;
    EXPECT_EQ(ScaleForOppositeBishops(7), 7);
}

}  // namespace

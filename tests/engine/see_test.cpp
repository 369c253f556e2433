// Static exchange over hand-built capture sequences.
#include "engine/see.h"

#include <gtest/gtest.h>

#include "engine/attacks.h"
#include "engine/makemove.h"
#include "engine/movegen.h"
#include "tests/support/test_util.h"

namespace {

// Squares count from a1 = 0 along each rank up to h8 = 63, so "d6" gives 3 + 8 x 5 = 43. Just two
// characters are read, which lets a caller pass a move's text for its origin and the same text
// plus 2 for its destination.
int SquareNamed(const char *text) { return (text[0] - 'a') + 8 * (text[1] - '1'); }

// One capture sequence; `expected` is the gain for the side that makes `move`, negative when the
// exchange loses material.
struct ExchangeCase {
    const char *what;
    const char *fen;
    const char *move;
    int expected;
};

const ExchangeCase EXCHANGES[] = {
    {"pawn takes undefended knight", "4k3/8/8/3n4/4P3/8/8/4K3 w - - 0 1", "e4d5", 350},
    {"queen takes pawn defended by a pawn", "4k3/2p5/3p4/8/8/8/3Q4/4K3 w - - 0 1", "d2d6", -1000},
    {"rook takes rook, x-ray rooks behind both", "4r1k1/4r3/8/8/8/8/4R3/4R1K1 w - - 0 1", "e2e7", 550},
    {"rook takes rook, x-ray rook only behind the defender", "4r1k1/4r3/8/8/8/8/4R3/6K1 w - - 0 1", "e2e7", 0},
    {"bishop capture uncovers its own queen", "6k1/4q3/8/4n3/8/2B5/1Q6/6K1 w - - 0 1", "c3e5", 350},
    {"the same capture without the queen", "6k1/4q3/8/4n3/8/2B5/8/6K1 w - - 0 1", "c3e5", 0},
    {"pawn capture uncovers a bishop behind it", "3r2k1/8/8/3n4/4P3/8/6B1/6K1 w - - 0 1", "e4d5", 350},
    {"the same capture without the bishop", "3r2k1/8/8/3n4/4P3/8/8/6K1 w - - 0 1", "e4d5", 250},
    {"rook capture uncovers an enemy rook behind it", "4k3/8/8/4p3/8/8/4R2K/4r3 w - - 0 1", "e2e5", -450},
    {"king takes a pawn on a defended square", "4k3/8/8/8/8/4p3/3p4/3K4 w - - 0 1", "d1d2", -1900},
    {"king takes an undefended pawn", "4k3/8/8/8/8/8/3p4/3K4 w - - 0 1", "d1d2", 100},
    {"king as the last attacker recaptures", "4k3/8/8/5n2/3p4/2K5/8/3R4 w - - 0 1", "d1d4", -100},
    {"king declines a recapture into a defended square", "3rk3/8/8/5n2/3p4/2K5/8/3R4 w - - 0 1", "d1d4", -450},
    {"quiet move to a safe square", "4k3/8/8/3p4/8/8/8/2B1K3 w - - 0 1", "c1e3", 0},
    {"quiet move onto a pawn-guarded square", "4k3/8/8/8/8/3p4/8/K5N1 w - - 0 1", "g1e2", -350},
    {"en passant capture", "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", "e5d6", 100},
    {"promotion on an undefended square", "4k3/P7/8/8/8/8/8/4K3 w - - 0 1", "a7a8q", 1000},
    {"promotion on a square a rook guards", "1r2k3/P7/8/8/8/8/8/4K3 w - - 0 1", "a7a8q", -100},
    {"black knight takes a pawn the king guards", "4k3/8/8/8/2n5/8/3P4/4K3 b - - 0 1", "c4d2", -250},
    {"black queen takes a rook a knight guards", "4k3/8/8/8/8/1N6/1q6/R3K3 b - - 0 1", "b2a1", -550},
};

TEST(StaticExchange, Table) {
    for (const ExchangeCase &c : EXCHANGES) {
        SetPosition(c.fen);
        MoveCode m = FindMove(c.move);
        // A king capture into a defended square is no legal move; the
        // exchange is still asked about it.
        if (m == 0) m = MakeMoveCode(SquareNamed(c.move), SquareNamed(c.move + 2));
        // Taken after the position is set up, so a difference can come from the exchange alone,
        // which must leave the board as it found it.
        const Snapshot before = TakeSnapshot();
        EXPECT_EQ(StaticExchange(m), c.expected) << c.what << ": " << c.fen << " " << c.move;
        EXPECT_EQ(Difference(before, TakeSnapshot()), "") << c.what;
    }
}

// The colour of the exchange is the colour of the moving piece, not the side
// to move: the move ordering also asks about the opponent's captures.
TEST(StaticExchange, ColourComesFromTheMovingPiece) {
    // The table's queen-takes-pawn position with Black to move. The white queen's loss is still
    // 100 - 1100, counted from White's side.
    SetPosition("4k3/2p5/3p4/8/8/8/3Q4/4K3 b - - 0 1");
    EXPECT_EQ(StaticExchange(MakeMoveCode(D2, D6)), -1000);
}

int quietLosing, quietKept;

// Every legal quiet move of the tree below the position: the exchange asked
// after the move must say what StaticExchange said before it.
void CompareQuietMoves(int depth, int ply) {
    const int s = pos.sideToMove;
    plyStart[ply + 1] = plyStart[ply];
    GenerateQuietMoves(ply);
    for (MoveEntry *e = plyStart[ply]; e < plyStart[ply + 1]; e++) {
        const bool before = StaticExchange(e->move) < 0;
        ApplyMove(s, &e->move);
        if (!SquareAttacked(pos.kingSquare[s], s ^ 1)) {
            EXPECT_EQ(QuietMoveLoses(MoveTo(e->move)), before) << Coordinates(e->move);
            (before ? quietLosing : quietKept)++;
        }
        RetractMove(s ^ 1, &e->move);
    }
    if (depth == 0) return;
    plyStart[ply + 1] = plyStart[ply];
    GenerateAllMoves(ply);
    for (MoveEntry *e = plyStart[ply]; e < plyStart[ply + 1]; e++) {
        ApplyMove(s, &e->move);
        if (!SquareAttacked(pos.kingSquare[s], s ^ 1)) CompareQuietMoves(depth - 1, ply + 1);
        RetractMove(s ^ 1, &e->move);
    }
}

}  // namespace

TEST(StaticExchange, QuietMoveAskedAfterItIsMade) {
    quietLosing = quietKept = 0;
    for (const PerftCase &c : ReadPerftFile(FixturePath("perft/positions.txt"))) {
        SetPosition(c.fen);
        CompareQuietMoves(2, 1);
    }
    // Both answers must have been given often enough to mean something.
    EXPECT_GT(quietLosing, 1000);
    EXPECT_GT(quietKept, 1000);
}

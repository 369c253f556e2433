// Static evaluation state shared with the search and the set-up code, and the
// term functions of the evaluation (exposed so that the diagnostic display and
// the tests can read each term on its own).
#pragma once

#include <cstdint>

#include "engine/eval_weights.h"
#include "engine/types.h"

// 8 - (material of both colours) / 1150: 1 in the initial position, 8 with bare kings.
extern int gamePhase;
// The row of a table by phase (0..8) for the current gamePhase: beyond the
// table's phases (extra promoted material) the nearest row applies.
inline int PhaseRow() { return gamePhase < 0 ? 0 : (gamePhase > 8 ? 8 : gamePhase); }
// The entry for white's square `sq` of a square table (or for a count of
// squares of a mobility table), blended by PhaseRow from the opening's table
// `opening` to the endgame's `end`.
inline int TaperedSquare(int opening, int end, int sq) {
    const int ph = PhaseRow();
    return (evalWeights[opening + sq] * (8 - ph) + evalWeights[end + sq] * ph) / 8;
}

// Score of the current position for the side to move, in hundredths of a pawn.
// The window only decides which positional terms are computed.
int Evaluate(int alpha, int beta);
// Fifty-move rule or insufficient material.
bool IsDrawn();

// Learned lazy-evaluation margins, per colour as side to move. They only grow
// during a search; the search driver sets them back to 150 at every Iterate.
extern int maxPositionalScore[2];
extern int lazyMargin[2];
constexpr int LAZY_MARGIN_START = 150;
// Evaluations past the special cases, and those that computed the piece terms.
extern int32_t evalCount, fullEvalCount;

// Scratch sets of one full evaluation: each colour's knights, bishops, rooks
// and queens.
extern Bitboard minorMajor[2];
// Each colour's passed and backward pawns, valid after EvalPawns of that
// colour ran on the current position.
extern Bitboard passedPawns[2];
extern Bitboard weakPawns[2];
// The last result of CountHangingPieces per colour.
extern int hangingCount[2];

// The passed pawn values by rank of the king and pawn ending; the general
// evaluation reads its own, tunable ones.
extern const int PASSED_BY_RANK[2][8];
extern const int CENTRE_WEIGHT[64];
extern const int KBNK_CORNER[64];
extern const int OUTPOST[2][64];

// Light squares (file + rank odd: b1, a2, h1, a8, ...) and dark squares.
constexpr Bitboard LIGHT_SQUARES = 0x55AA55AA55AA55AAULL;
constexpr Bitboard DARK_SQUARES = ~LIGHT_SQUARES;

// Each term takes a colour and returns that colour's score (positive is good
// for it). The piece terms and CountHangingPieces need BuildAttackMaps and
// FindPinnedPieces(pinnedPieces) first, and EvalPawns of both colours.
int EvalPawns(int c);
int EvalKnights(int c);
int EvalBishops(int c);
int EvalRooks(int c);
int EvalQueens(int c);
int CountHangingPieces(int c);
// Colour c's checks to come: per square its knights, bishops, rooks or queen
// could check the enemy king from, that no enemy guards. Needs the attack maps.
int SafeChecks(int c);
// The fire of `c`'s knights, bishops, rooks and queen on the squares around
// the enemy king, while `c` has a queen: a unit a square for a knight or a
// bishop, two for a rook or the queen, 15 at most, weighed by a table.
int KingAttack(int c);
// What colour c's men beyond the other side's are worth on top of their
// material at this phase: the values of the exchange evaluator and the
// margins stay fixed, the evaluation's may shift as pieces leave.
int MaterialByPhase(int c);
int EvalDevelopment(int c);
int EvalKing(int c);
// Both trapped-bishop patterns of colour c: -250 each when the bishop cannot
// take its way out.
int TrappedBishops(int c);
// +30 for two or more rooks or queens of colour c on its seventh rank with the
// opponent's king on its back rank or the opponent's pawns on that rank.
int SeventhRankBonus(int c);
// Halves the score (towards zero) in the late endgame when the only pieces
// besides kings and pawns are bishops of opposite colours.
int ScaleForOppositeBishops(int score);
// The activity of colour c's piece on square q: what it attacks, through its
// own batteries, weighted towards the centre and both kings. Only the
// squares of `area` count for its plain mobility, and their count picks the
// entry of `mobilityTable` (an EvalWeight; none when negative), blended by
// phase with the same entry of the endgame's `endTable`.
int PieceActivity(int q, int c, Bitboard area = ~0ULL, int mobilityTable = -1, int endTable = -1);
// The squares that count for colour c's plain mobility: neither guarded by an
// enemy pawn nor held by an own one. Reads the attack maps.
Bitboard MobilityArea(int c);

// King and one pawn against king; the score of the side to move.
int EvalKingPawnKing(int side);
// A bare king (colour 'bare') against a side without pawns: material balance
// plus the mating bonus, for the side to move.
int EvalMating(int side, int bare);

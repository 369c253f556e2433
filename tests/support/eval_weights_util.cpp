// The evaluation's weights as they were when the terms' tests were worked
// out by hand: those tests check the rules with these numbers, whatever the
// tuned ones are.
#include "tests/support/eval_weights_util.h"

#include <cstring>

#include "engine/hashtable.h"

// clang-format off
// The hand-worked terms gave the pieces no square values.
#define NO_SQUARE_VALUES_ROW 0, 0, 0, 0, 0, 0, 0, 0
#define NO_SQUARE_VALUES \
    NO_SQUARE_VALUES_ROW, NO_SQUARE_VALUES_ROW, NO_SQUARE_VALUES_ROW, NO_SQUARE_VALUES_ROW, \
    NO_SQUARE_VALUES_ROW, NO_SQUARE_VALUES_ROW, NO_SQUARE_VALUES_ROW, NO_SQUARE_VALUES_ROW

// The pawns' squares counted the same in every phase.
#define PAWN_SQUARE_VALUES \
      0,   0,   0,   0,   0,   0,   0,   0, \
      5,   5,   5, -10, -10,   5,   5,   5, \
     -2,  -2,  -2,   6,   6,  -2,  -2,  -2, \
      0,   0,   0,  25,  25,   0,   0,   0, \
      2,   2,  12,  16,  16,  12,   2,   2, \
      4,   8,  12,  16,  16,  12,   4,   4, \
      4,   8,  12,  16,  16,  12,   4,   4, \
      0,   0,   0,   0,   0,   0,   0,   0

const int HAND_WORKED_WEIGHTS[EVAL_WEIGHT_COUNT] = {
    /* pawn square, a1..h8 */
    PAWN_SQUARE_VALUES,
    /* passed rank */
      0,  48,  48, 120, 144, 192, 240,   0,
    /* king square, a1..h8 */
     24,  24,  24,  16,  16,   0,  32,  32,
     24,  20,  16,  12,  12,  16,  20,  24,
     16,  12,   8,   4,   4,   8,  12,  16,
     12,   8,   4,   0,   0,   4,   8,  12,
     12,   8,   4,   0,   0,   4,   8,  12,
     16,  12,   8,   4,   4,   8,  12,  16,
     24,  20,  16,  12,  12,  16,  20,  24,
     24,  24,  24,  16,  16,   0,  32,  32,
    /* king shelter */
    -60, -30,   0,   5,
    /* king scale */
      7,   8,   8,   7,   6,   5,   4,   2,   0,
    /* knight square */
    NO_SQUARE_VALUES,
    /* bishop square */
    NO_SQUARE_VALUES,
    /* rook square */
    NO_SQUARE_VALUES,
    /* queen square */
    NO_SQUARE_VALUES,
    /* knight, bishop, rook and queen mobility: none beyond the activity */
    0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    /* connected pawn */
    0, 0, 0, 0, 0, 0, 0, 0,
    /* safe check */
    0, 0, 0, 0,
    /* material by phase */
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    /* backward, per phase, lever, eight pawns, stonewall, blocked centre */
     -8,  -1, -18, -10, -10, -10,
    /* wedge, far passers, locked centre pawn, unstoppable, storm */
     40,  50, -48,   2,  10,
    /* activity, centre, own king, enemy king */
      4,   4,   1,   1,
    /* knight pinned, rim, outpost, guarded outpost, weak pawn */
    -30, -13,  10,  20,   2,
    /* bishop pinned, outpost, guarded outpost, fianchetto, weak pawn, pair */
    -30,   8,  16,   8,   2,  18,
    /* rook pinned, f-file, half open, open, behind passer, before passer, weak pawn, seventh */
    -50,  40,   5,  11,   6, -10,   2,  30,
    /* no queen, queen pinned, near king, weak pawn */
    -25, -90,  12,   2,
    /* hanging, trapped bishop, seventh pair, trade pawn, trade piece */
     20, -250, 30,   8,   4,
    /* back rank, engine f-pawn, file no own, file no enemy, broken wall */
    -40, -30, -10,  -6, -20,
    /* engine open h-file, engine rook trapped, pawn hook, zone attacker */
    -600, -10, -13, 50,
    /* endgame king: white pawn, distance, black pawn, distance, weak pawn */
      5, -10,   5,  -1,   4,
    /* home minor, king moved, king unmoved, rook moved, queen moved, minor twice, pawn moved */
     -8, -28,  -8, -20, -40,  -7,  -6,
    /* passer: free path, kings (off here: their own test sets them) */
      0,   0,
    /* tempo */
     10,
    /* isolated, doubled (off here: their own test sets them) */
      0,   0,
    /* the endgame's square tables: pawn, knight, bishop, rook, queen */
    PAWN_SQUARE_VALUES,
    NO_SQUARE_VALUES,
    NO_SQUARE_VALUES,
    NO_SQUARE_VALUES,
    NO_SQUARE_VALUES,
    /* the endgame's knight, bishop, rook and queen mobility: none */
    0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    /* king attack: none */
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0
};
// clang-format on

HandWorkedWeights::HandWorkedWeights() {
    memcpy(evalWeights, HAND_WORKED_WEIGHTS, sizeof evalWeights);
    ClearPawnTables();
}

HandWorkedWeights::~HandWorkedWeights() {
    memcpy(evalWeights, DEFAULT_EVAL_WEIGHTS, sizeof evalWeights);
    ClearPawnTables();
}

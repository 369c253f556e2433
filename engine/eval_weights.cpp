// The evaluation's numbers. The list below is what tools/tune writes: paste
// its output over it.
#include "engine/eval_weights.h"

#include <cstdio>

// clang-format off
#define EVAL_WEIGHT_VALUES \
    /* pawn square, a1..h8 */ \
      0,   0,   0,   0,   0,   0,   0,   0, \
    -16, -20, -28,   2, -20,  16,  19, -25, \
     -5, -13, -20,   4,  -9,  -3,  -1, -12, \
     -8, -14,  -3,  -9,  -8,  -1, -18, -14, \
      5,  -7,   2,  -5,  -8,  -3, -18, -21, \
     23,  16,  37,  34,  34,  -1,  12,  28, \
     -9,   1,  28,  43,  17,  21,   6, -22, \
      0,   0,   0,   0,   0,   0,   0,   0, \
    /* passed rank */ \
      0,  31,  43,  58,  79, 111, 180,   0, \
    /* king square, a1..h8 */ \
     25,  45,  41,  11,   5,   7,  44,  38, \
     40,  26,  18,   6,   6,  30,  32,  28, \
     17,  12,   2,  -4, -15,   0,  -8,   5, \
     10,   4,   7,  -1,  -4,   0,   4,   8, \
     12,   8,   5,   0,   0,   4,   8,  10, \
     16,  12,   8,   4,   4,   8,  12,  16, \
     24,  20,  16,  12,  12,  16,  20,  24, \
     24,  24,  24,  16,  16,   0,  32,  32, \
    /* king shelter */ \
      1,   5,   8,  11, \
    /* king scale */ \
      7,  15,  20,  30,  25,  15,   4,   2,   0, \
    /* knight square, a1..h8 */ \
     -6,   3,  -3,  -7,  -1,  11,  11,   6, \
    -13, -33, -18,   1,   7,   7,  20,  -2, \
    -13, -21, -12,   1,   4,   5,  11,   3, \
      7,   1,   3,  -6,  13,  16,  25,  24, \
     -9, -21, -12,   9,   6,  19,  17,  18, \
     -3,  -7, -12,  11,   7,   8,   6,   9, \
      3,  -9,  -7,  -5,   4,  -2,  -2,  -5, \
    -22,   0,  -5,  -6,   3,  -5,   0,   0, \
    /* bishop square, a1..h8 */ \
    -12,   4,   1,  -3,   2,  -8,   9,   0, \
      3,  11,   8,  -4,  -2,  -1,  20,  -7, \
    -21,  24,  14,   7,   7,  15,  16, -19, \
     -5,  -2,   6,  10,  10,  -3,  -5,  -2, \
     -7, -14,  -6,  20,   0,  -3, -17,   3, \
    -16,  -4,   1,  -9,  -4,  18,   8,  11, \
     -9,   0,   1,  -3, -19,  -4,   4,   8, \
     -8,  -5,  -1,  -9,   5,   3,  -3,  -5, \
    /* rook square, a1..h8 */ \
    -11,  -7,  -8,  -1,  -4,   0,  -8, -22, \
    -19,   2,   8,  -4,   3,  -5,  -3, -21, \
    -10,  -4,   2,  -4,   0,   2,   6, -10, \
    -17,   8,  17,  -1,  -4,   5,   1,  -3, \
     -2,   2,  18,  20,   6,   0,  20,   6, \
      5,  16,  -5,  13,   5,   9,   5,   5, \
    -10,   5,   6,  15,  -2,  -4,   1,  -6, \
      3,   1,   7,   9,   3,  -1,  14,   4, \
    /* queen square, a1..h8 */ \
     -6,  -9, -14,  -2, -12, -13,  -5,  -8, \
      5,  -6,   8,   5,   4,   4,  -2,  -1, \
      0,   3,   5,   4,   2,  18,  14,  -6, \
     -1,  -7,  -7,   9,   2,  12,  14,  -3, \
     -3,   0,   9,  10,   1,   3,   0,  -6, \
     -2,   4,  -3,  12,  -9,  10,   1,   2, \
     -5,  -8,  14,  10,  -8,  -8,  -2,   8, \
     -7,  -1,  -3,  -4,  -6,  -2,  -1,   6, \
    /* knight mobility, 0..8 */ \
     -9, -14,  -7,  -5,   3,   7,  10,   9, -10, \
    /* bishop mobility, 0..13 */ \
    -17,  -8,   2,   1,   5,   8,  10,  10,   4,  11,   0,   2,   0, -11, \
    /* rook mobility, 0..14 */ \
     -2, -11,  -3,  -2,   2,   1,   2,   0,   5,   6,   6,   8,   3,   3,  -1, \
    /* queen mobility, 0..27 */ \
      0,   0,  -5,  -1,   1,   4,  10,   9, \
      7,   7,   5,   5,  -1,   1,   0,   1, \
     -2,   1,  -3,  -1,   0,  -3,  -5,  -7, \
     -4,  -5,   0,  -2, \
    /* connected pawn, by rank */ \
      0,   1,   4,   3,   8,  16,   3,   0, \
    /* backward, per phase, lever, eight pawns, stonewall, blocked centre */ \
     -4,  -1, -19, -10, -10, -10, \
    /* wedge, far passers, locked centre pawn, unstoppable, storm */ \
     18,  55, -19,   2,   7, \
    /* activity, centre, own king, enemy king */ \
      4,   1,  -1,   6, \
    /* knight pinned, rim, outpost, guarded outpost, weak pawn */ \
    -32, -18,  17,  34,  13, \
    /* bishop pinned, outpost, guarded outpost, fianchetto, weak pawn, pair */ \
    -32,  17,  28,  11,  19,  43, \
    /* rook pinned, f-file, half open, open, behind passer, before passer, weak pawn, seventh */ \
    -48,   0,   8,  17,  36,  11,  12,  23, \
    /* no queen, queen pinned, near king, weak pawn */ \
    -25, -74,  17,   7, \
    /* hanging, trapped bishop, seventh pair, trade pawn, trade piece */ \
     38, -220,   9,   8,   4, \
    /* back rank, engine f-pawn, file no own, file no enemy, broken wall */ \
    -22, -30,  -9,  -5,   4, \
    /* engine open h-file, engine rook trapped, pawn hook, zone attacker */ \
    -600, -10,   5,   8, \
    /* endgame king: white pawn, distance, black pawn, distance, weak pawn */ \
      5,  -3,   5,  -1,  41, \
    /* home minor, king moved, king unmoved, rook moved, queen moved, minor twice, pawn moved */ \
     -5,  21,  69, -17, -20,  -4,  -1, \
    /* passer: free path, kings */ \
      4,  21, \
    /* tempo */ \
      7, \
    /* isolated, doubled */ \
    -13, -12

// clang-format on

int evalWeights[EVAL_WEIGHT_COUNT] = {EVAL_WEIGHT_VALUES};
const int DEFAULT_EVAL_WEIGHTS[EVAL_WEIGHT_COUNT] = {EVAL_WEIGHT_VALUES};

namespace {

struct WeightGroup {
    int first, count;
    const char *name;
};

const WeightGroup TABLES[] = {
    {W_PAWN_SQUARE, 64, "pawn square"}, {W_PASSED_RANK, 8, "passed rank"}, {W_KING_SQUARE, 64, "king square"},
    {W_KING_SHELTER, 4, "king shelter"}, {W_KING_SCALE, 9, "king scale"},
    {W_KNIGHT_SQUARE, 64, "knight square"}, {W_BISHOP_SQUARE, 64, "bishop square"},
    {W_ROOK_SQUARE, 64, "rook square"}, {W_QUEEN_SQUARE, 64, "queen square"},
    {W_KNIGHT_MOBILITY, 9, "knight mobility"}, {W_BISHOP_MOBILITY, 14, "bishop mobility"},
    {W_ROOK_MOBILITY, 15, "rook mobility"}, {W_QUEEN_MOBILITY, 28, "queen mobility"},
    {W_CONNECTED, 8, "connected pawn"},
};

const char *const SCALAR_NAMES[EVAL_WEIGHT_COUNT - W_BACKWARD] = {
    "backward", "backward per phase", "pawn lever", "all eight pawns", "stonewall", "blocked centre",
    "wedge", "far passers", "locked centre pawn", "unstoppable", "pawn storm",
    "activity", "activity centre", "activity own king", "activity enemy king",
    "knight pinned", "knight rim", "knight outpost", "knight guarded outpost", "knight weak pawn",
    "bishop pinned", "bishop outpost", "bishop guarded outpost", "fianchetto", "bishop weak pawn", "bishop pair",
    "rook pinned", "rook f-file", "rook half open", "rook open", "rook behind passer", "rook before passer",
    "rook weak pawn", "rook seventh",
    "no queen", "queen pinned", "queen near king", "queen weak pawn",
    "hanging", "trapped bishop", "seventh pair", "trade pawn", "trade piece",
    "back rank", "engine f-pawn", "king file no own", "king file no enemy", "broken wall",
    "engine open h-file", "engine rook trapped", "pawn hook", "king zone attacker",
    "end king white pawn", "end king white distance", "end king black pawn", "end king black distance",
    "end king weak pawn",
    "home minor", "king moved", "king unmoved", "rook moved", "queen moved", "minor moved twice", "pawn moved",
    "passer free", "passer kings",
    "tempo",
    "isolated", "doubled",
};

}  // namespace

const char *EvalWeightName(int index, char *buf) {
    for (const WeightGroup &g : TABLES) {
        if (index < g.first || index >= g.first + g.count) continue;
        const int i = index - g.first;
        if (g.count == 64)
            snprintf(buf, 32, "%s %c%d", g.name, 'a' + i % 8, i / 8 + 1);
        else
            snprintf(buf, 32, "%s %d", g.name, i);
        return buf;
    }
    snprintf(buf, 32, "%s", index >= W_BACKWARD && index < EVAL_WEIGHT_COUNT ? SCALAR_NAMES[index - W_BACKWARD] : "?");
    return buf;
}

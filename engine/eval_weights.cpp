// The evaluation's numbers. The list below is what tools/tune writes: paste
// its output over it.
#include "engine/eval_weights.h"

#include <cstdio>

// clang-format off
#define EVAL_WEIGHT_VALUES \
    /* pawn square, a1..h8 */ \
      0,   0,   0,   0,   0,   0,   0,   0, \
    -19, -22, -25,  -4, -24,  22,  27, -26, \
    -10, -12, -23,  10, -12,  -4,   6, -13, \
    -12, -18,  -5,  -4,  -9,   1, -13, -12, \
      0,  -4,   2,  -3,   0,   4, -17, -16, \
     14,   9,  38,  28,  32,   3,   6,  30, \
    -11,   2,  28,  31,  13,  17,   4, -15, \
      0,   0,   0,   0,   0,   0,   0,   0, \
    /* passed rank */ \
      0,  38,  46,  58,  75, 129, 190,   0, \
    /* king square, a1..h8 */ \
     17,  39,  36,  16,   2,   4,  44,  33, \
     38,  26,  15,   5,  -3,  32,  26,  20, \
     19,  13,   4,  -1,  -8,   6,  -4,   8, \
     11,   6,   5,   0,  -2,   2,   7,  11, \
     12,   8,   5,   0,   0,   4,   8,  11, \
     16,  12,   8,   4,   4,   8,  12,  16, \
     24,  20,  16,  12,  12,  16,  20,  24, \
     24,  24,  24,  16,  16,   0,  32,  32, \
    /* king shelter */ \
     -4,   1,   5,   7, \
    /* king scale */ \
      7,  13,  17,  29,  20,  11,   4,   2,   0, \
    /* knight square, a1..h8 */ \
     -3,   1,   0,  -3,  -5,   7,   5,   3, \
     -8, -18,  -3,  -1,   2,   2,   8,  -4, \
    -10, -17, -11,   0,  12,   5,   9,   1, \
      5,   1,   8,  -5,  11,  16,  17,  19, \
     -4, -19, -10,  11,   6,  16,  11,   7, \
     -2,  -2,  -9,  12,   7,   8,   3,   6, \
      2,  -6,  -4,  -3,   2,  -2,   0,  -3, \
    -13,  -1,  -2,  -3,   2,  -2,   0,  -1, \
    /* bishop square, a1..h8 */ \
     -8,  -3,   2,   0,   2,  -5,   6,  -2, \
     -6,   9,   1,  -8,   2,  -4,  15, -10, \
    -11,  12,  17,   7,   9,  13,  14, -16, \
     -6,  -2,   2,  12,   8,  -1,  -2,  -5, \
     -6, -17,  -2,  11,   3,  -6, -15,   3, \
    -13,  -3,  -1,  -6,  -6,  14,   3,  11, \
     -6,   2,   2,  -3,  -7,  -5,   3,   7, \
     -5,  -2,  -1,  -4,   2,   2,  -2,  -3, \
    /* rook square, a1..h8 */ \
     -8,  -7,  -4,   0,  -1,   2,  -3,  -9, \
    -19,   1,   2,   0,   3,   1,   0,  -9, \
    -11,  -2,   5,  -3,  -1,   3,   5, -12, \
    -16,   7,  14,  -4,  -3,   1,  -1,  -1, \
     -3,   1,  15,  15,   7,   2,  14,   5, \
      3,  11,   1,   6,   2,   5,   2,   3, \
    -12,   6,   5,  13,  -4,  -2,   2,  -4, \
      1,  -2,   4,   7,   1,  -3,   8,   2, \
    /* queen square, a1..h8 */ \
     -2, -10, -12,   0, -11,  -8,  -4,  -3, \
      5,  -3,   7,  11,   3,   0,  -2,   0, \
      1,   8,   5,   2,  -5,  15,  13,  -2, \
      1,  -1,  -4,   6,  -1,  12,  10,   1, \
      0,   1,   2,   2,   0,   2,  -1,  -8, \
     -4,   2,  -3,   4,  -6,   4,  -2,   3, \
     -7,  -5,   9,   9,  -8,  -4,  -2,   5, \
     -4,  -1,  -2,  -4,  -6,   0,   0,   3, \
    /* backward, per phase, lever, eight pawns, stonewall, blocked centre */ \
     -6,  -1, -19, -10, -10, -10, \
    /* wedge, far passers, locked centre pawn, unstoppable, storm */ \
     26,  53, -27,   2,   9, \
    /* activity, centre, own king, enemy king */ \
      4,   1,  -1,   6, \
    /* knight pinned, rim, outpost, guarded outpost, weak pawn */ \
    -30, -24,  17,  35,  15, \
    /* bishop pinned, outpost, guarded outpost, fianchetto, weak pawn, pair */ \
    -30,  15,  32,  18,  17,  47, \
    /* rook pinned, f-file, half open, open, behind passer, before passer, weak pawn, seventh */ \
    -52,   2,  11,  21,  37,  12,   9,  25, \
    /* no queen, queen pinned, near king, weak pawn */ \
    -25, -77,  16,  12, \
    /* hanging, trapped bishop, seventh pair, trade pawn, trade piece */ \
     39, -225,   8,   8,   4, \
    /* back rank, engine f-pawn, file no own, file no enemy, broken wall */ \
    -26, -30, -10,  -5,   3, \
    /* engine open h-file, engine rook trapped, pawn hook, zone attacker */ \
    -600, -10,  -1,   9, \
    /* endgame king: white pawn, distance, black pawn, distance, weak pawn */ \
      5,  -3,   5,   0,  36, \
    /* home minor, king moved, king unmoved, rook moved, queen moved, minor twice, pawn moved */ \
     -9,   5,  63, -16, -20,  -6,   2, \
    /* passer: free path, kings */ \
      4,  20, \
    /* tempo */ \
      7, \
    /* isolated, doubled */ \
    -10, -17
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

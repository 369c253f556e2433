// The evaluation's numbers. The list below is what tools/tune writes: paste
// its output over it.
#include "engine/eval_weights.h"

#include <cstdio>

// clang-format off
#define EVAL_WEIGHT_VALUES \
    /* pawn square, a1..h8 */ \
      0,   0,   0,   0,   0,   0,   0,   0, \
      4,   2,  -5,  -7,  -4,   9,   0,   0, \
     -4,  -1,  -4,  11,   7,  -1,   4,  -4, \
      1,   2,   2,  21,  21,   2,   2,   2, \
      4,   3,  11,  14,  18,  13,   4,   5, \
      5,   9,  12,  16,  16,  12,   4,   5, \
      4,   8,  12,  16,  16,  12,   4,   4, \
      0,   0,   0,   0,   0,   0,   0,   0, \
    /* passed rank */ \
      0,  46,  42,  81, 108, 180, 223,   0, \
    /* king square, a1..h8 */ \
     24,  24,  24,  16,  16,   0,  32,  31, \
     24,  20,  16,  12,  12,  16,  20,  24, \
     16,  12,   8,   4,   4,   8,  12,  16, \
     12,   8,   4,   0,   0,   4,   8,  12, \
     12,   8,   4,   0,   0,   4,   8,  12, \
     16,  12,   8,   4,   4,   8,  12,  16, \
     24,  20,  16,  12,  12,  16,  20,  24, \
     24,  24,  24,  16,  16,   0,  32,  32, \
    /* king shelter */ \
    -30, -22, -12,  -1, \
    /* king scale */ \
      7,   5,   6,  11,   7,   5,   4,   2,   0, \
    /* backward, per phase, lever, eight pawns, stonewall, blocked centre */ \
    -15,  -1, -17, -10, -10, -10, \
    /* wedge, far passers, locked centre pawn, unstoppable, storm */ \
     45,  50, -40,   1,  13, \
    /* activity, centre, own king, enemy king */ \
      4,   2,   0,   6, \
    /* knight pinned, rim, outpost, guarded outpost, weak pawn */ \
    -28, -22,  17,  36,  16, \
    /* bishop pinned, outpost, guarded outpost, fianchetto, weak pawn, pair */ \
    -24,  11,  19,  36,  19,  55, \
    /* rook pinned, f-file, half open, open, behind passer, before passer, weak pawn, seventh */ \
    -51,   9,  10,  19,  36,  -6,  10,  31, \
    /* no queen, queen pinned, near king, weak pawn */ \
    -25, -86,  17,   4, \
    /* hanging, trapped bishop, seventh pair, trade pawn, trade piece */ \
     37, -235,  15,   8,   4, \
    /* back rank, engine f-pawn, file no own, file no enemy, broken wall */ \
    -31, -30, -19,  -4,  16, \
    /* engine open h-file, engine rook trapped, pawn hook, zone attacker */ \
    -600, -10, -18,  27, \
    /* endgame king: white pawn, distance, black pawn, distance, weak pawn */ \
      5,  -3,   5,   0,  22, \
    /* home minor, king moved, king unmoved, rook moved, queen moved, minor twice, pawn moved */ \
    -11, -30,  28, -11, -25,  -8,   8, \
    /* passer: free path, kings */ \
      2,  17, \
    /* tempo */ \
      7, \
    /* isolated, doubled */ \
    -16, -14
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

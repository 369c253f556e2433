// The evaluation's numbers. The list below is what tools/tune writes: paste
// its output over it.
#include "engine/eval_weights.h"

#include <cstdio>

// clang-format off
#define EVAL_WEIGHT_VALUES \
    /* pawn square, a1..h8 */ \
      0,   0,   0,   0,   0,   0,   0,   0, \
    -13, -19, -24,  -2, -22,  22,  24, -22, \
     -1,  -5, -15,  10,  -9,  -3,   8, -11, \
     -2, -11,  -2,   3,  -7,   2, -16,  -8, \
      8,   0,  10,   1,   8,  -2, -12,  -5, \
     13,  14,  30,  18,  27,   4,   6,  22, \
     -8,   6,  26,  25,  12,  14,   6,  -6, \
      0,   0,   0,   0,   0,   0,   0,   0, \
    /* passed rank */ \
      0,  39,  46,  63,  84, 157, 208,   0, \
    /* king square, a1..h8 */ \
     15,  35,  29,  15,   6,  -2,  43,  34, \
     30,  20,  17,   7,   4,  29,  28,  20, \
     17,  12,   7,   2,   0,   6,   5,  12, \
     12,   7,   4,   0,  -1,   4,   8,  12, \
     12,   8,   4,   0,   0,   4,   8,  12, \
     16,  12,   8,   4,   4,   8,  12,  16, \
     24,  20,  16,  12,  12,  16,  20,  24, \
     24,  24,  24,  16,  16,   0,  32,  32, \
    /* king shelter */ \
    -16,  -8,  -3,   0, \
    /* king scale */ \
      7,  10,  13,  19,  12,   8,   4,   2,   0, \
    /* backward, per phase, lever, eight pawns, stonewall, blocked centre */ \
     -6,  -1, -17, -10, -10, -10, \
    /* wedge, far passers, locked centre pawn, unstoppable, storm */ \
     34,  51, -31,   2,   8, \
    /* activity, centre, own king, enemy king */ \
      4,   2,  -1,   7, \
    /* knight pinned, rim, outpost, guarded outpost, weak pawn */ \
    -24, -22,  16,  40,  12, \
    /* bishop pinned, outpost, guarded outpost, fianchetto, weak pawn, pair */ \
    -24,  15,  30,  35,  22,  53, \
    /* rook pinned, f-file, half open, open, behind passer, before passer, weak pawn, seventh */ \
    -50,   1,  12,  22,  39,   1,  14,  28, \
    /* no queen, queen pinned, near king, weak pawn */ \
    -25, -82,  16,   7, \
    /* hanging, trapped bishop, seventh pair, trade pawn, trade piece */ \
     40, -228,  11,   8,   4, \
    /* back rank, engine f-pawn, file no own, file no enemy, broken wall */ \
    -30, -30, -11,  -6,   4, \
    /* engine open h-file, engine rook trapped, pawn hook, zone attacker */ \
    -600, -10,  -2,  14, \
    /* endgame king: white pawn, distance, black pawn, distance, weak pawn */ \
      5,  -4,   5,  -1,  30, \
    /* home minor, king moved, king unmoved, rook moved, queen moved, minor twice, pawn moved */ \
    -12, -15,  47, -15, -22,  -5,   7, \
    /* passer: free path, kings */ \
      4,  20, \
    /* tempo */ \
      7, \
    /* isolated, doubled */ \
    -13, -15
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

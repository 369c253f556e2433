// The evaluation's numbers. The list below is what tools/tune writes: paste
// its output over it. These were tuned on the positions of the master games
// (data/README.md says where they come from).
#include "engine/eval_weights.h"

#include <cstdio>

// clang-format off
#define EVAL_WEIGHT_VALUES \
    /* pawn square, a1..h8 */ \
      0,   0,   0,   0,   0,   0,   0,   0, \
      5,   7, -28,  34,  20,  26,  19, -18, \
    -14,  10, -11,  31,  20,  19,  22, -13, \
      7,  13,   7,  18,  29,  29,  23,   6, \
     20,  16,   3,  12,  42,  37,  37,  35, \
     42,  43,  24,  18,  26,  22,  27,  50, \
     26,  31,  26,  26,  26,  16,   6,   7, \
      0,   0,   0,   0,   0,   0,   0,   0, \
    /* passed rank */ \
      0,  51,  45, 101, 134, 213, 283,   0, \
    /* king square, a1..h8 */ \
     20,  35,  29,  15,  27, -28,  31,  13, \
     24,  24,  17,  17,   9,  15,  38,  28, \
     16,  12,   8,   4,   5,   7,  13,  14, \
     12,   8,   4,   0,   0,   3,   8,  11, \
     12,   8,   4,   0,   0,   4,   8,  12, \
     16,  12,   8,   4,   4,   8,  12,  16, \
     24,  20,  16,  12,  12,  16,  20,  24, \
     24,  24,  24,  16,  16,   0,  32,  32, \
    /* king shelter */ \
    -21, -12,  -2, -10, \
    /* king scale */ \
      7,   2,   8,  14,  11,   6,   4,   2,   0, \
    /* backward, per phase, lever, eight pawns, stonewall, blocked centre */ \
    -22,   1, -13, -10, -10, -10, \
    /* wedge, far passers, locked centre pawn, unstoppable, storm */ \
     32,  54, -38,   2,   4, \
    /* activity, centre, own king, enemy king */ \
      6,   2,  -2,   6, \
    /* knight pinned, rim, outpost, guarded outpost, weak pawn */ \
    -27, -13,  42,  48,  19, \
    /* bishop pinned, outpost, guarded outpost, fianchetto, weak pawn, pair */ \
    -43,  19,  33,  29,  19,  70, \
    /* rook pinned, f-file, half open, open, behind passer, before passer, weak pawn, seventh */ \
    -49,  -1,   7,  18,  11,  -3,  27,  43, \
    /* no queen, queen pinned, near king, weak pawn */ \
    -25, -82,  35,   1, \
    /* hanging, trapped bishop, seventh pair, trade pawn, trade piece */ \
     39, -247,  33,   8,   4, \
    /* back rank, engine f-pawn, file no own, file no enemy, broken wall */ \
    -30, -30, -17,  -1, -11, \
    /* engine open h-file, engine rook trapped, pawn hook, zone attacker */ \
    -600, -10,  -6,  14, \
    /* endgame king: white pawn, distance, black pawn, distance, weak pawn */ \
      5,  -4,   5,  -1,  17, \
    /* home minor, king moved, king unmoved, rook moved, queen moved, minor twice, pawn moved */ \
      9,  -4,  12,   2, -19,  -6,  10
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

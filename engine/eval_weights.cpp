// The evaluation's numbers. The list below is what tools/tune writes: paste
// its output over it.
#include "engine/eval_weights.h"

#include <cstdio>

// clang-format off
#define EVAL_WEIGHT_VALUES \
    /* pawn square, a1..h8 */ \
      0,   0,   0,   0,   0,   0,   0,   0, \
    -12, -14, -28,  -3, -15,  16,  24, -23, \
     -9, -18, -27,  -6, -15, -11,  -4, -16, \
     -7, -16,  -8, -16, -11,  -9, -21, -16, \
      2, -10,  -1, -10, -16,  -5, -17, -20, \
     29,  20,  38,  41,  34,  -1,  11,  29, \
     -7,   3,  32,  51,  21,  24,   6, -29, \
      0,   0,   0,   0,   0,   0,   0,   0, \
    /* passed rank */ \
      0,  22,  42,  54,  78,  95, 170,   0, \
    /* king square, a1..h8 */ \
     32,  46,  43,   8,   8,  12,  45,  42, \
     42,  26,  19,   7,   5,  27,  36,  33, \
     16,  12,   1,  -6, -21,  -6,  -8,   7, \
      9,   2,   8,  -2,  -5,  -2,   3,   7, \
     12,   8,   5,   0,   0,   3,   8,  10, \
     16,  12,   8,   4,   4,   8,  12,  16, \
     24,  20,  16,  12,  12,  16,  20,  24, \
     24,  24,  24,  16,  16,   0,  32,  32, \
    /* king shelter */ \
      1,   5,   9,  12, \
    /* king scale */ \
      7,  17,  23,  35,  30,  16,   4,   2,   0, \
    /* knight square, a1..h8 */ \
    -10,   7,  -4,  -7,  -2,  15,   8,  10, \
    -15, -41, -26,   0,   5,  11,  22,  -1, \
    -14, -20, -11,  -1,   6,   5,   9,   5, \
     10,  -2,   3,  -6,  10,  18,  28,  27, \
    -10, -21, -10,  10,   9,  24,  18,  25, \
     -2, -11, -12,  14,  10,   8,   8,   8, \
      2, -12, -11,  -7,   0,  -4,  -2,  -6, \
    -29,   0,  -7,  -8,   4,  -6,   0,   1, \
    /* bishop square, a1..h8 */ \
    -13,   2,   1,  -6,   6,  -7,  16,   2, \
     10,  11,  13,  -5,   0,   1,  21,  -3, \
    -18,  21,  15,   7,   8,  15,  18, -23, \
     -6,   0,   4,  11,  11,  -2,  -4,  -1, \
     -9, -16,  -7,  18,   3,   0, -14,   4, \
    -19,  -1,  -1,  -7,  -2,  25,  12,  14, \
     -8,  -1,   2,  -4, -25,  -2,   5,   6, \
    -10,  -7,  -2, -12,   8,   4,  -3,  -7, \
    /* rook square, a1..h8 */ \
    -12, -11, -11,  -3,  -5,  -2, -12, -24, \
    -15,  -4,   5,  -7,   0,  -6,  -5, -29, \
    -12,  -3,   1,  -6,   0,   5,   4, -14, \
    -17,   6,  13,   5,  -1,   5,  -1,  -5, \
     -5,   4,  12,  20,   7,   3,  24,   7, \
      8,  22,  -3,  19,   7,  13,   6,   6, \
     -9,   9,   5,  18,   0,  -3,   2,  -7, \
      5,   6,   8,  17,   5,   3,  19,   8, \
    /* queen square, a1..h8 */ \
     -9,  -6, -13,  -2, -12, -18,  -7, -12, \
      4,  -8,   9,   3,   3,   2,  -3,  -1, \
     -2,   2,   3,   3,   2,  14,  14,  -9, \
     -3,  -7,  -4,  10,   3,   8,  13,  -2, \
     -4,   1,  10,  14,   2,   1,   0,  -5, \
      2,   6,  -3,  17,  -7,  14,   4,   1, \
     -4,  -9,  17,  10,  -9,  -9,   0,   8, \
     -8,  -1,  -2,  -2,  -2,  -3,  -1,   8, \
    /* knight mobility, 0..8 */ \
    -15, -21, -10,  -4,   4,   9,  10,  11,  -9, \
    /* bishop mobility, 0..13 */ \
    -20,  -7,   4,   4,   9,  13,  14,  15,  11,  16,   5,   7,   2, -15, \
    /* rook mobility, 0..14 */ \
     -4, -15,  -4,  -4,   2,   3,   3,   2,   8,  10,   9,  11,   8,   7,   1, \
    /* queen mobility, 0..27 */ \
      0,   0,  -9,   4,   2,   9,  13,  11, \
      9,   8,   7,   6,   1,   2,   2,   3, \
      0,   2,  -1,  -1,  -1,  -6, -11, -14, \
     -9, -12,  -1,  -4, \
    /* connected pawn, by rank */ \
      0,  -1,  10,  10,  20,  33,   8,   0, \
    /* safe check: knight, bishop, rook, queen */ \
     10,   8,  21,  13, \
    /* pawn by phase, 0..8 */ \
      0,  -9,   5,  -1,   0,  -4,  -6,  15,  -3, \
    /* knight by phase, 0..8 */ \
      0,   7,   8,  15,   7,   2, -26, -21,   5, \
    /* bishop by phase, 0..8 */ \
      0, -18,   4,  17,  14,   2, -15,   2,  32, \
    /* rook by phase, 0..8 */ \
      0,   0, -15, -14,  -8,  -5,   6,  61, -35, \
    /* queen by phase, 0..8 */ \
      0,   0,   0,  -1,   6,  13,   7, -26,   0, \
    /* backward, per phase, lever, eight pawns, stonewall, blocked centre */ \
     -4,  -1, -23, -10, -10, -10, \
    /* wedge, far passers, locked centre pawn, unstoppable, storm */ \
     12,  56, -18,   2,   6, \
    /* activity, centre, own king, enemy king */ \
      3,   1,   0,   6, \
    /* knight pinned, rim, outpost, guarded outpost, weak pawn */ \
    -34, -17,  14,  33,  13, \
    /* bishop pinned, outpost, guarded outpost, fianchetto, weak pawn, pair */ \
    -34,  17,  29,   7,  18,  40, \
    /* rook pinned, f-file, half open, open, behind passer, before passer, weak pawn, seventh */ \
    -49,  -2,   7,  16,  38,  12,  11,  24, \
    /* no queen, queen pinned, near king, weak pawn */ \
    -25, -72,  19,   6, \
    /* hanging, trapped bishop, seventh pair, trade pawn, trade piece */ \
     38, -217,  11,   8,   4, \
    /* back rank, engine f-pawn, file no own, file no enemy, broken wall */ \
    -25, -30,  -7,  -3,   4, \
    /* engine open h-file, engine rook trapped, pawn hook, zone attacker */ \
    -600, -10,   6,   7, \
    /* endgame king: white pawn, distance, black pawn, distance, weak pawn */ \
      5,  -3,   5,  -1,  46, \
    /* home minor, king moved, king unmoved, rook moved, queen moved, minor twice, pawn moved */ \
     -4,  32,  74, -18, -21,  -3,  -2, \
    /* passer: free path, kings */ \
      4,  22, \
    /* tempo */ \
      7, \
    /* isolated, doubled */ \
     -7, -11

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
    {W_CONNECTED, 8, "connected pawn"}, {W_SAFE_CHECK, 4, "safe check"},
    {W_MATERIAL_PHASE, 45, "material by phase"},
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

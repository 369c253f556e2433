// The evaluation's numbers. The list below is what tools/tune writes: paste
// its output over it.
#include "engine/eval_weights.h"

#include <cstdio>

// clang-format off
#define EVAL_WEIGHT_VALUES \
    /* pawn square, a1..h8 */ \
      0,   0,   0,   0,   0,   0,   0,   0, \
    -10,  -7, -28,  -5,  -4,  24,  23, -22, \
    -14, -15, -31,  -9,  -6, -12,  -9, -22, \
     -8,  -8, -11, -17,  -4, -12, -21, -19, \
     -8,  -1, -25, -15, -14, -18, -14, -16, \
     23,  25,  34,  38,  28,   3,  13,  13, \
    -10,  16,  41,  57,  31,  19,   5, -39, \
      0,   0,   0,   0,   0,   0,   0,   0, \
    /* passed rank */ \
      0,  17,  49,  48,  82,  91, 163,   0, \
    /* king square, a1..h8 */ \
     27,  48,  46,   7,  10,  15,  52,  45, \
     41,  25,  19,  10,   7,  24,  48,  45, \
     16,  11,   0,  -4, -20,  -8,  -1,   5, \
     10,   2,   8,  -3,  -7,  -3,   3,   6, \
     12,   8,   5,   0,   0,   3,   8,  10, \
     17,  12,   8,   4,   4,   8,  12,  16, \
     24,  20,  16,  12,  12,  16,  20,  24, \
     24,  24,  24,  16,  16,   0,  32,  32, \
    /* king shelter */ \
     -5,   2,   3,   8, \
    /* king scale */ \
      7,  14,  21,  35,  28,  14,   4,   2,   0, \
    /* knight square, a1..h8 */ \
    -12,   6,  -8,  -3,   6,   7,  -1,   4, \
    -18, -33, -29,  -3,  -6,   2,  12,   8, \
    -20, -21, -12,   5,  14,  -1,  11,   8, \
     16,   2,   1,  -2,   6,  20,  32,  19, \
     -9, -16,  -4,  16,   6,  21,  15,  41, \
     -4,  -8,  -4,   2,  10,  11,  18,   8, \
      0, -19,  -6,   1,  -6,   0,  -3,  -6, \
    -32,  -2,  -5,  -5,   7,  -3,   1,   1, \
    /* bishop square, a1..h8 */ \
     -2,   1,   7,  -2,   3,  -3,  12,  -1, \
      4,  10,   4,  -3,   5,  10,  25,  -8, \
    -16,  16,  15,   7,  12,  16,  16,  -3, \
    -12,   5,   1,  10,   7,  -7,  -6,   5, \
    -11, -17,  -3,  17,   5,   1, -17,  -1, \
    -11,   9,  -8, -10,  -1,  26,  10,  19, \
     -9,   1,  -4, -11, -22,   1,   3, -10, \
     -8,  -5,  -3, -10,   6,   3,  -3,  -9, \
    /* rook square, a1..h8 */ \
    -11,  -6, -13,  -2,  -7,   0, -23, -21, \
    -18,  -9,   0,   1,   1,  -3,  -5, -31, \
    -18,  -6,  -6,  -4,  -4,   6,  11, -17, \
     -5,   7,   9,   9,   4,   8,   5,  -8, \
      4,   7,  14,  17,   3,  10,  23,   8, \
      7,  22,   2,  20,  16,  18,  10,   7, \
     -1,   8,   8,   9,  -3,   5,   1,  -6, \
      7,  12,   3,  15,   5,   9,  16,   7, \
    /* queen square, a1..h8 */ \
    -14, -15, -12,   0, -14, -17, -15, -17, \
      4,  -8,   9,   3,   3,  -1,  -7, -11, \
      0,   2,   5,   0,   7,   4,  20, -10, \
     -5,  -1,   8,   8,   1,   4,  14,  -3, \
     -6,  -3,  11,  12,  -1,  -1,   6,  -4, \
      1,   8,   1,  10,  -4,  26,  -4,   7, \
     -7,  -9,  10,   5,  -7,  -4,   0,   9, \
      0,   1,   1,   2,   6,  -1,   0,  11, \
    /* knight mobility, 0..8 */ \
    -27, -22, -11,  -1,   5,  10,  14,  13,   8, \
    /* bishop mobility, 0..13 */ \
    -16,  -3,  -4,   0,   9,  11,  11,  15,  16,  18,  13,   5,   3, -14, \
    /* rook mobility, 0..14 */ \
     -7,   0,   3,  -1,   7,   4,   5,   5,   9,  14,  13,  13,   9,  10,   6, \
    /* queen mobility, 0..27 */ \
      0,  -1,  -9,  13,   6,  19,  11,  11, \
      9,  10,   6,   4,   3,   2,   3,   3, \
      2,  -1,  -3,  -4,  -8, -12, -13, -15, \
    -13, -13,  -1,  -4, \
    /* connected pawn, by rank */ \
      0,  -3,   9,  13,  27,  39,  16,   0, \
    /* safe check: knight, bishop, rook, queen */ \
     16,   8,  18,  13, \
    /* pawn by phase, 0..8 */ \
      0,  -8,   4,  -2,  -1,  -5, -13,  12, -11, \
    /* knight by phase, 0..8 */ \
      0,  -1,   4,  18,   4,   2, -16, -14,  13, \
    /* bishop by phase, 0..8 */ \
      0, -20,   2,  18,  11,   5, -13,   5,  35, \
    /* rook by phase, 0..8 */ \
      0,   0, -18,  -5,   9,   9,  16,  83, -51, \
    /* queen by phase, 0..8 */ \
      0,   0,   0,  -1,   8,  28,  -1, -39,   0, \
    /* backward, per phase, lever, eight pawns, stonewall, blocked centre */ \
    -14,   1, -18, -10, -10, -10, \
    /* wedge, far passers, locked centre pawn, unstoppable, storm */ \
     20,  57, -14,   2,   9, \
    /* activity, centre, own king, enemy king */ \
      3,   1,   0,   5, \
    /* knight pinned, rim, outpost, guarded outpost, weak pawn */ \
    -33, -14,  12,  33,   8, \
    /* bishop pinned, outpost, guarded outpost, fianchetto, weak pawn, pair */ \
    -42,  18,  33,   1,  20,  37, \
    /* rook pinned, f-file, half open, open, behind passer, before passer, weak pawn, seventh */ \
    -54,  -6,   4,  14,  44,   4,  13,  21, \
    /* no queen, queen pinned, near king, weak pawn */ \
    -25, -67,  21,   5, \
    /* hanging, trapped bishop, seventh pair, trade pawn, trade piece */ \
     37, -218,  18,   8,   4, \
    /* back rank, engine f-pawn, file no own, file no enemy, broken wall */ \
    -16, -30,  -9,  -5,   5, \
    /* engine open h-file, engine rook trapped, pawn hook, zone attacker */ \
    -600, -10,  -5,   6, \
    /* endgame king: white pawn, distance, black pawn, distance, weak pawn */ \
      5,  -3,   5,   0,  45, \
    /* home minor, king moved, king unmoved, rook moved, queen moved, minor twice, pawn moved */ \
     -3,  39,  85, -16, -24,  -8,  -1, \
    /* passer: free path, kings */ \
      4,  21, \
    /* tempo */ \
      6, \
    /* isolated, doubled */ \
     -7,  -9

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

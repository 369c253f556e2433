// The evaluation's numbers. The list below is what tools/tune writes: paste
// its output over it.
#include "engine/eval_weights.h"

#include <cstdio>

// clang-format off
#define EVAL_WEIGHT_VALUES \
    /* pawn square, a1..h8 */ \
      0,   0,   0,   0,   0,   0,   0,   0, \
    -21, -26, -37,  -5,  -6,  49,  54, -26, \
    -24, -34, -41, -24, -11,  -3,   8, -28, \
    -21, -28, -15, -10,   0,  -5, -37, -42, \
    -21, -21, -23,   0,  -6, -10, -36, -43, \
     22,  16,  38,  52,  38,   8,  21,  21, \
     12,  32,  56,  67,  42,  22,   7, -37, \
      0,   0,   0,   0,   0,   0,   0,   0, \
    /* passed rank */ \
      0,  23,  40,  49,  72,  83, 138,   0, \
    /* king square, a1..h8 */ \
     37,  50,  44,  -2,  -8,   9,  55,  46, \
     45,  26,  24,  12,  13,  27,  55,  53, \
     18,  13,  -1,  -2, -16, -19,  12,   3, \
     12,   1,   8,  -6, -11,  -8,  -5,   1, \
     12,   8,   5,   0,   0,   3,   8,  10, \
     18,  12,   8,   4,   4,   8,  12,  16, \
     24,  20,  16,  12,  12,  16,  20,  24, \
     24,  24,  24,  16,  16,   0,  32,  32, \
    /* king shelter */ \
     -3,   3,   3,   3, \
    /* king scale */ \
      7,  13,  16,  27,  28,  17,   4,   2,   0, \
    /* knight square, a1..h8 */ \
    -18,  16, -11,  -5,   9,  10,   5,  -6, \
    -19, -26, -31,  -9,  -4,  -2,  -5,   8, \
    -16, -18, -23,   4,  15, -14,  11,  -1, \
     15,  -2,  -5, -11,  10,  18,  32,  10, \
     -1, -15,   1,  16,  -3,  33,   2,  51, \
     -7,   9,   1,   2,  18,  21,  27,  11, \
     -5, -26,  -5,   8, -10,   9,  -4,  -6, \
    -35,  -2,  -5,  -5,   9,   0,   1,   0, \
    /* bishop square, a1..h8 */ \
      2,   5,  13,  -6,   9,  -2,   5,  -5, \
     11,  11,  12, -13,   3,   7,  42,  -8, \
     -7,  23,   6,   3,   5,  11,  16,  15, \
    -13,   3,   1,  10,  11,  -7,  -8,  11, \
    -19, -14,  -8,  32,   7,   7, -17,  -6, \
      1,  16, -12, -12,   4,  27,   9,  19, \
    -12,  -3, -14, -14, -26,  -1,  -2, -25, \
     -7,  -4,  -4, -10,   4,   2,  -3,  -9, \
    /* rook square, a1..h8 */ \
    -18, -13, -16,  -7,   1,  -7, -22, -29, \
    -22, -18, -14,   6,   3,   3,  -7, -39, \
    -24, -10, -10, -15,   2,  -2,  22, -19, \
     -4,  -5,  -1,  10,   3,   1,   9, -17, \
      3,   1,  18,  29,   3,  15,  24,  10, \
      2,  25,  11,  26,  28,  26,  16,  11, \
     -8,  -4,  16,  17,   3,  10,   1,  -4, \
     19,  16,   9,  20,   8,  15,  17,   9, \
    /* queen square, a1..h8 */ \
    -11, -10,  -1,  14,  -9, -22, -25, -22, \
     -7,  -1,  12,  10,  19,   3,  -9, -22, \
     -1,   4,   7,   5,  13,  11,  19, -15, \
     -5,   4,   1,  -9,   0,  -4,  16, -11, \
     -2,  -4,  11,   6,  -1,   1,   4,  -8, \
     -1,   6,   0,  10,  -1,  26,  -1,  14, \
    -18, -18,   7,   7, -11,   0,   4,  12, \
      3,   4,   1,   5,  11,   3,   4,  15, \
    /* knight mobility, 0..8 */ \
    -46, -18,  -9,  -4,   5,   7,  13,  14,  21, \
    /* bishop mobility, 0..13 */ \
    -15,  -7,   3,   2,   6,   8,   9,   9,  13,  14,  19,  13,   8, -10, \
    /* rook mobility, 0..14 */ \
    -13,  -2,   5,   1,   4,   5,   1,   2,   8,  11,  11,  14,  12,  16,  13, \
    /* queen mobility, 0..27 */ \
      0,  -3, -12,  19,  17,  22,  18,  14, \
     10,   8,   7,   6,   3,   1,  -1,  -1, \
      2,  -1,  -4,  -3,  -5, -11, -11, -15, \
    -16, -14,  -4,  -5, \
    /* connected pawn, by rank */ \
      0,  -3,   8,  13,  25,  47,  35,   0, \
    /* safe check: knight, bishop, rook, queen */ \
     13,  11,  15,  15, \
    /* pawn by phase, 0..8 */ \
      0,  -2,   9,   1,   6,   0, -10,  15, -10, \
    /* knight by phase, 0..8 */ \
      0, -15,   4,  23,  12,   8, -20, -21,  14, \
    /* bishop by phase, 0..8 */ \
      0, -37,   2,  29,  21,  17, -16,   3,  26, \
    /* rook by phase, 0..8 */ \
      0,   0, -33,   2,  14,  26,  12,  86, -78, \
    /* queen by phase, 0..8 */ \
      0,   0,   0,   0,  18,  63,   0, -64,   0, \
    /* backward, per phase, lever, eight pawns, stonewall, blocked centre */ \
    -12,   1, -17,   0,   0,   0, \
    /* wedge, far passers, locked centre pawn, unstoppable, storm */ \
     21,  60, -10,   2,   8, \
    /* activity, centre, own king, enemy king */ \
      3,   1,  -1,   5, \
    /* knight pinned, rim, outpost, guarded outpost, weak pawn */ \
    -33, -16,  15,  34,   9, \
    /* bishop pinned, outpost, guarded outpost, fianchetto, weak pawn, pair */ \
    -40,  16,  30,  -4,  17,  34, \
    /* rook pinned, f-file, half open, open, behind passer, before passer, weak pawn, seventh */ \
    -51,  -3,   6,  14,  36,  -1,  15,  18, \
    /* no queen, queen pinned, near king, weak pawn */ \
      0, -61,  21,   4, \
    /* hanging, trapped bishop, seventh pair, trade pawn, trade piece */ \
     35, -217,  17,   8,   4, \
    /* back rank, engine f-pawn, file no own, file no enemy, broken wall */ \
    -10,   0,  -8,  -4,   2, \
    /* engine open h-file, engine rook trapped, pawn hook, zone attacker */ \
      0,   0,   0,   7, \
    /* endgame king: white pawn, distance, black pawn, distance, weak pawn */ \
      5,  -3,   5,  -1,  50, \
    /* home minor, king moved, king unmoved, rook moved, queen moved, minor twice, pawn moved */ \
     -8,  41,  89, -14, -19,  -5,  -2, \
    /* passer: free path, kings */ \
      4,  21, \
    /* tempo */ \
      6, \
    /* isolated, doubled */ \
     -8, -12, \
    /* pawn square, endgame, a1..h8 */ \
      0,   0,   0,   0,   0,   0,   0,   0, \
      4,  12,   7, -17,   5,   2,  -3, -16, \
     -6,  -5,  -5,  -2,  -9, -13, -19, -18, \
      6,   0, -21, -31, -25, -15,  -9,  -8, \
     17,  11,   2, -24, -24, -18, -11, -13, \
     18,  24,  17,  26,  18,   3,   8,  -6, \
    -21,  28,  41,  60,  35,  10,   1, -63, \
      0,   0,   0,   0,   0,   0,   0,   0, \
    /* knight square, endgame, a1..h8 */ \
    -15, -19, -11,  -1,  11,   3,   1,   0, \
    -21, -28, -24,  -2, -12,   0,   1,  11, \
    -14, -15,   6,  11,   4,   9,  -7,   7, \
      7,   2,   6,   8,  10,   9,  22,  28, \
     -6, -16,  -5,  10,  16,  11,  24,  45, \
     -4,   0, -11,  -1,   2,  12,  23,  14, \
     -4, -20,  -6,   8, -10,   3,  -4,  -3, \
    -32,  -2,  -2,  -5,  10,   0,   4,   0, \
    /* bishop square, endgame, a1..h8 */ \
      1,  -5, -10,  -5,   0,  11,   7,  -4, \
      3,  -4,  -5,   2,   4,  12,   6, -13, \
     -8,  14,  23,  15,  19,  13,  13,   6, \
     -9,   3,   6,   6,   0,  -4,   0,   2, \
     -6, -11,  -7,   7,   4,  -2, -12,   2, \
      1,  22,  -7, -15,  -3,  21,  14,  20, \
     -7,   8,  -1, -18, -22,   5,   3, -17, \
     -2,  -1,  -3,  -8,   2,   1,  -2,  -9, \
    /* rook square, endgame, a1..h8 */ \
     -3,  -7,  -3,  -4, -27,  -1, -24, -31, \
     -6,  -6,   3,  -6, -10,  -5,  -4, -32, \
    -19,  -8,  -3,  -5, -11,   2,   3, -21, \
      3,   8,  13,   8,   1,  11,   7, -10, \
     11,   7,  11,  10,  -1,  11,  19,   8, \
     17,  14,  10,  13,  17,  18,  11,  13, \
      9,  10,   3,   1,   2,   8,   1,  -3, \
      9,  18,   7,  14,   7,  13,  12,   8, \
    /* queen square, endgame, a1..h8 */ \
    -24, -23, -25, -28, -23, -28, -25, -22, \
     -9,  -6, -10,  -7, -13,  -7, -14, -19, \
     -6,   6,  11,   0,  -2,   1,   9, -12, \
      1,   8,  18,  25,   7,  12,  10,   3, \
     -2,   4,  16,  16,   8,   1,  14,   8, \
     -3,   8,   8,  13,   3,  24,  -6,   9, \
      2,   4,  13,   7,  -2,  -3,   3,  12, \
      7,   3,   7,   7,   7,   4,   6,  18, \
    /* knight mobility, endgame, 0..8 */ \
    -47, -22, -12,   1,  11,  17,  17,  16,  -1, \
    /* bishop mobility, endgame, 0..13 */ \
    -26, -17, -13,  -3,   8,  16,  22,  23,  17,  20,  15,  10,   6, -10, \
    /* rook mobility, endgame, 0..14 */ \
    -13,  -7,  -5,  -6,   7,   5,  12,  10,  14,  16,  16,  11,  10,  10,  -3, \
    /* queen mobility, endgame, 0..27 */ \
      0,  -3, -12,  16,  10,  14,   9,   4, \
      8,   9,   9,   8,   9,   8,   7,   8, \
      6,   3,  -1,  -2,  -5, -12, -12, -17, \
    -16, -16,  -5,  -6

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
    {W_PAWN_SQUARE_END, 64, "pawn square end"}, {W_KNIGHT_SQUARE_END, 64, "knight square end"},
    {W_BISHOP_SQUARE_END, 64, "bishop square end"}, {W_ROOK_SQUARE_END, 64, "rook square end"},
    {W_QUEEN_SQUARE_END, 64, "queen square end"},
    {W_KNIGHT_MOBILITY_END, 9, "knight mobility end"}, {W_BISHOP_MOBILITY_END, 14, "bishop mobility end"},
    {W_ROOK_MOBILITY_END, 15, "rook mobility end"}, {W_QUEEN_MOBILITY_END, 28, "queen mobility end"},
};

const char *const SCALAR_NAMES[W_PAWN_SQUARE_END - W_BACKWARD] = {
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
    snprintf(buf, 32, "%s", index >= W_BACKWARD && index < W_PAWN_SQUARE_END ? SCALAR_NAMES[index - W_BACKWARD] : "?");
    return buf;
}

// The evaluation's numbers. The list below is what tools/tune writes: paste
// its output over it.
#include "engine/eval_weights.h"

#include <cstdio>

// clang-format off
#define EVAL_WEIGHT_VALUES \
    /* pawn square, a1..h8 */ \
      0,   0,   0,   0,   0,   0,   0,   0, \
    -23, -29, -38,  -5,  -6,  48,  55, -27, \
    -26, -35, -43, -25, -11,  -3,   8, -30, \
    -24, -30, -17, -11,  -1,  -5, -34, -43, \
    -25, -25, -23,   2,  -6, -10, -35, -47, \
     21,  15,  37,  53,  42,  10,  25,  26, \
     22,  35,  60,  71,  45,  23,   8, -35, \
      0,   0,   0,   0,   0,   0,   0,   0, \
    /* passed rank */ \
      0,  24,  34,  46,  66,  80, 129,   0, \
    /* king square, a1..h8 */ \
     40,  50,  43,  -1,  -7,   9,  54,  46, \
     44,  28,  28,  12,  13,  28,  55,  52, \
     18,  13,  -1,  -1, -15, -19,  15,   4, \
     12,   1,   8,  -7, -12,  -9,  -7,  -2, \
     12,   8,   5,   0,   0,   3,   8,  10, \
     18,  12,   8,   4,   4,   8,  12,  16, \
     24,  20,  16,  12,  12,  16,  20,  24, \
     24,  24,  24,  16,  16,   0,  32,  32, \
    /* king shelter */ \
     -2,   3,   3,   3, \
    /* king scale */ \
      7,  12,  16,  28,  28,  17,   4,   2,   0, \
    /* knight square, a1..h8 */ \
    -20,  19, -13,  -4,   9,   9,   7,  -7, \
    -21, -26, -30, -10,  -4,  -5,  -9,   7, \
    -13, -18, -23,   1,  14, -15,  10,  -5, \
     12,  -3,  -5, -11,   8,  18,  31,   9, \
      3, -14,   2,  18,  -1,  35,   2,  49, \
     -7,  11,   2,   6,  21,  23,  29,  13, \
     -6, -25,  -5,  10, -11,  10,  -5,  -6, \
    -35,  -2,  -5,  -5,  10,   1,   1,  -1, \
    /* bishop square, a1..h8 */ \
     -1,   7,  11,  -7,  11,  -4,   4,  -6, \
     13,  11,  14, -15,   2,   6,  44,  -6, \
     -7,  23,   4,   4,   3,  11,  17,  19, \
    -11,   2,   0,  13,  13,  -8,  -7,  13, \
    -19, -15,  -7,  35,   6,   7, -19,  -8, \
      4,  16, -12, -11,   4,  28,  10,  19, \
    -12,  -4, -14, -14, -27,  -2,  -2, -26, \
     -7,  -4,  -4, -10,   4,   2,  -3,  -9, \
    /* rook square, a1..h8 */ \
    -20, -14, -17,  -8,   2,  -6, -21, -32, \
    -21, -18, -14,   4,   4,   4,  -8, -41, \
    -24, -13, -10, -18,   3,  -4,  21, -18, \
     -8,  -7,  -2,  10,   3,   0,   9, -18, \
      1,   0,  20,  32,   4,  16,  25,  10, \
      2,  26,  13,  28,  30,  28,  17,  12, \
    -11,  -7,  17,  20,   4,  11,   1,  -4, \
     21,  17,  10,  21,   9,  17,  18,  10, \
    /* queen square, a1..h8 */ \
    -11,  -6,   1,  17,  -6, -24, -27, -23, \
     -9,   3,  14,  12,  22,   4, -10, -24, \
     -5,   5,   7,   4,  14,  14,  20, -15, \
     -4,   4,   0, -12,   0,  -4,  17, -13, \
     -2,  -4,  10,   7,  -1,   2,   3,  -8, \
     -1,   4,   0,  10,   0,  26,   1,  15, \
    -20, -19,   6,   8, -12,   1,   5,  13, \
      2,   4,   0,   6,  11,   4,   5,  16, \
    /* knight mobility, 0..8 */ \
    -46, -17,  -9,  -5,   3,   6,  13,  13,  26, \
    /* bishop mobility, 0..13 */ \
    -14,  -7,   5,   2,   6,   7,   6,   6,  11,  12,  20,  15,   9,  -9, \
    /* rook mobility, 0..14 */ \
    -14,  -3,   6,   3,   4,   5,  -1,   1,   6,   9,  10,  13,  11,  18,  18, \
    /* queen mobility, 0..27 */ \
      0,  -3, -12,  21,  21,  25,  20,  16, \
     11,   9,   8,   6,   3,   0,  -2,  -4, \
      2,  -2,  -5,  -4,  -4, -10, -10, -15, \
    -16, -14,  -4,  -5, \
    /* connected pawn, by rank */ \
      0,  -3,   8,  13,  24,  49,  42,   0, \
    /* safe check: knight, bishop, rook, queen */ \
     12,  11,  16,  15, \
    /* pawn by phase, 0..8 */ \
      0,  -2,   9,   3,   8,   2,  -7,  15, -10, \
    /* knight by phase, 0..8 */ \
      0, -19,   6,  25,  15,  11, -21, -28,  13, \
    /* bishop by phase, 0..8 */ \
      0, -44,   3,  31,  24,  20, -15,  -5,  22, \
    /* rook by phase, 0..8 */ \
      0,   0, -38,   3,  17,  29,  12,  80, -87, \
    /* queen by phase, 0..8 */ \
      0,   0,   0,   1,  22,  75,   6, -70,   0, \
    /* backward, per phase, lever, eight pawns, stonewall, blocked centre */ \
    -12,   1, -16,   0,   0,   0, \
    /* wedge, far passers, locked centre pawn, unstoppable, storm */ \
     21,  61, -10,   2,   7, \
    /* activity, centre, own king, enemy king */ \
      3,   1,  -1,   4, \
    /* knight pinned, rim, outpost, guarded outpost, weak pawn */ \
    -34, -15,  15,  34,  11, \
    /* bishop pinned, outpost, guarded outpost, fianchetto, weak pawn, pair */ \
    -40,  16,  28,  -4,  17,  35, \
    /* rook pinned, f-file, half open, open, behind passer, before passer, weak pawn, seventh */ \
    -50,  -3,   6,  14,  36,  -2,  14,  18, \
    /* no queen, queen pinned, near king, weak pawn */ \
      0, -61,  14,   4, \
    /* hanging, trapped bishop, seventh pair, trade pawn, trade piece */ \
     34, -215,  16,   8,   4, \
    /* back rank, engine f-pawn, file no own, file no enemy, broken wall */ \
    -12,   0,  -7,  -4,   2, \
    /* engine open h-file, engine rook trapped, pawn hook, zone attacker */ \
      0,   0,   0,   6, \
    /* endgame king: white pawn, distance, black pawn, distance, weak pawn */ \
      5,  -3,   5,  -1,  52, \
    /* home minor, king moved, king unmoved, rook moved, queen moved, minor twice, pawn moved */ \
     -8,  43,  87, -13, -18,  -5,  -3, \
    /* passer: free path, kings */ \
      4,  21, \
    /* tempo */ \
      6, \
    /* isolated, doubled */ \
     -8, -13, \
    /* pawn square, endgame, a1..h8 */ \
      0,   0,   0,   0,   0,   0,   0,   0, \
      5,  13,   7, -18,   4,   1,  -5, -15, \
     -4,  -4,  -2,  -3,  -8, -12, -19, -18, \
      7,   2, -19, -29, -24, -15, -11,  -8, \
     19,  14,   3, -25, -20, -17,  -8, -11, \
     17,  24,  15,  24,  15,   4,   8, -10, \
    -21,  26,  42,  62,  35,   9,   0, -70, \
      0,   0,   0,   0,   0,   0,   0,   0, \
    /* knight square, endgame, a1..h8 */ \
    -16, -21, -13,   0,  11,   3,   1,  -1, \
    -22, -28, -23,  -3, -14,  -1,  -1,  11, \
    -13, -15,   8,  12,   4,   9, -11,   7, \
      4,   3,   9,   9,  12,   5,  18,  30, \
     -2, -17,  -4,   8,  15,   9,  25,  42, \
     -3,   1, -11,  -1,   1,  12,  24,  16, \
     -4, -18,  -6,  10, -11,   3,  -4,  -2, \
    -31,  -2,  -1,  -5,  11,   1,   5,   0, \
    /* bishop square, endgame, a1..h8 */ \
      0,  -8,  -9,  -6,   0,  14,   6,  -4, \
      1,  -6,  -7,   3,   2,  10,   0, -14, \
     -8,  13,  24,  14,  20,  13,  12,   8, \
     -8,   4,   6,   4,  -1,  -2,   1,   1, \
     -4,  -8,  -6,   6,   3,  -4, -10,   2, \
      3,  22,  -7, -14,  -4,  19,  16,  19, \
     -5,   9,   1, -20, -22,   6,   4, -17, \
      0,   0,  -3,  -8,   1,   1,  -2,  -8, \
    /* rook square, endgame, a1..h8 */ \
     -2,  -6,  -3,  -7, -28,  -5, -23, -31, \
     -3,  -5,   3,  -8, -12,  -8,  -4, -32, \
    -18,  -8,  -3,  -5, -12,   2,  -2, -21, \
      4,  10,  14,   7,  -1,  10,   6, -10, \
     13,  10,  10,   9,  -1,  12,  19,   7, \
     21,  13,  11,  12,  14,  17,   9,  14, \
     11,  10,   2,   2,   2,   7,   1,  -3, \
      9,  18,   9,  15,   8,  14,  11,   9, \
    /* queen square, endgame, a1..h8 */ \
    -27, -24, -27, -33, -25, -30, -27, -23, \
    -10,  -6, -13, -11, -17,  -9, -16, -21, \
     -8,   7,  11,   2,  -2,   0,   8, -12, \
      1,   8,  22,  29,   9,  14,  10,   5, \
     -2,   7,  18,  18,  10,   2,  15,  10, \
     -4,   8,  10,  15,   6,  22,  -5,   9, \
      3,   7,  14,   9,  -1,  -2,   4,  12, \
      6,   3,   8,   8,   6,   5,   8,  20, \
    /* knight mobility, endgame, 0..8 */ \
    -48, -26, -14,   5,  14,  20,  19,  17,  -8, \
    /* bishop mobility, endgame, 0..13 */ \
    -33, -25, -19,  -4,   9,  19,  25,  26,  20,  22,  14,  10,   6, -10, \
    /* rook mobility, endgame, 0..14 */ \
    -14, -13, -10,  -9,   9,   8,  15,  12,  15,  17,  16,  10,   9,   7,  -8, \
    /* queen mobility, endgame, 0..27 */ \
      0,  -3, -12,  15,   8,  10,   6,   0, \
      8,  11,  11,  10,  12,  12,  11,  12, \
      8,   6,   1,  -1,  -4, -12, -13, -18, \
    -16, -17,  -6,  -7, \
    /* king attack, by units 0..15 */ \
     -8, -12, -12,  -7,  -5,   5,   0,  10,   7,   8,   8,   4,   9,   1,   5,   5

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
    {W_KING_ATTACK, 16, "king attack"},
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

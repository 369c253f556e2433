/*
 * Turns the quiet positions of PGN games into linear models of the static evaluation and descends
 * on the weights, so that the scores predict the games' results better. WalkGames replays each
 * accepted game and hands its quiet positions to a visitor; AddSample, called from there, stores
 * the score with its slope for the weights that move it. FitScale, SetError and DescentStep then
 * work on those stored numbers alone, without the engine. The measuring half runs on the engine's
 * globals (position, evalWeights, pawn table), so StartSet must come before the samples, and
 * evalWeights must hold the same values until the set is full.
 */
#include "tools/tuner.h"

#include <climits>
#include <cmath>
#include <cstring>

#include "engine/attacks.h"
#include "engine/evaluate.h"
#include "engine/flags.h"
#include "engine/hashtable.h"
#include "engine/makemove.h"
#include "engine/position.h"
#include "engine/search.h"
#include "engine/search_state.h"
#include "records/pgn.h"
#include "records/pgn_file.h"

namespace {

// No colour is the engine's: the rules that judge the engine's own side
// alone stay out of the scores, and so out of the tuning.
constexpr int NO_COLOUR = 2;

// The position's phase is set when it is set up, and the evaluation computes
// the same, so this finds the slot the evaluation fills.
void ForgetPawnEntries() {
    // One slot per colour is spoiled, the one this position's key and phase lead to, so the cost
    // stays the same however large the table is.
    for (int c = 0; c < 2; c++) pawnTable[c][PawnSlot(pawnKey, gamePhase)].phase = INT_MIN;
}

// What PrepareEvaluation changes, put back by RestoreEvaluation so that the
// engine is left as it was found.
struct SavedEvaluationState {
    int computer;
    int16_t root, pawns, pieces;
    // By colour: [0] keeps maxPositionalScore, [1] keeps lazyMargin.
    int margins[2][2];
};
// There is one slot, so save and restore pairs must not nest: a second SaveEvaluation before the
// restore would overwrite the engine's own values.
SavedEvaluationState saved;

void SaveEvaluation() {
    saved.computer = computerSide;
    saved.root = rootSide;
    saved.pawns = pawnCount;
    saved.pieces = pieceCount;
    for (int c = 0; c < 2; c++) {
        saved.margins[c][0] = maxPositionalScore[c];
        saved.margins[c][1] = lazyMargin[c];
    }
}

void RestoreEvaluation() {
    computerSide = saved.computer;
    rootSide = saved.root;
    pawnCount = saved.pawns;
    pieceCount = saved.pieces;
    for (int c = 0; c < 2; c++) {
        maxPositionalScore[c] = saved.margins[c][0];
        lazyMargin[c] = saved.margins[c][1];
    }
}

void PrepareEvaluation() {
    // Runs before the assignments below, so that NO_COLOUR and the wide margins have the last
    // word.
    RecordRootState();
    rootSide = NO_COLOUR;
    computerSide = NO_COLOUR;
    // A million lies far outside the window of -32767 to 32767, so no shortcut that weighs a score
    // plus its margin against the window can hide part of a weight's effect.
    for (int c = 0; c < 2; c++) maxPositionalScore[c] = lazyMargin[c] = 1000000;
}

// The score is from the side to move; callers that need White's view change the sign.
// PrepareEvaluation must have run for this position.
int StaticScoreToMove() {
    ForgetPawnEntries();
    const int s = Evaluate(-32767, 32767);
    // The entries now hold the scores of these weights; a later change of
    // the weights must not find them.
    ForgetPawnEntries();
    return s;
}

// The weights that cannot move the score of the current position: the table
// entries of squares without the table's piece, and the mobility entries of
// counts no piece of the kind has. The attack maps are those of the position's
// last evaluation.
bool Idle(int i) {
    // Sized by the most squares each piece reaches, as the tables are: a
    // table's end read off the next weight would swallow whatever block is
    // appended after the last one.
    static const struct {
        int first, size, piece;
    } MOBILITY_TABLES[] = {{W_KNIGHT_MOBILITY, 9, KNIGHT},     {W_BISHOP_MOBILITY, 14, BISHOP},
                           {W_ROOK_MOBILITY, 15, ROOK},        {W_QUEEN_MOBILITY, 28, QUEEN},
                           {W_KNIGHT_MOBILITY_END, 9, KNIGHT}, {W_BISHOP_MOBILITY_END, 14, BISHOP},
                           {W_ROOK_MOBILITY_END, 15, ROOK},    {W_QUEEN_MOBILITY_END, 28, QUEEN}};
    for (const auto &t : MOBILITY_TABLES)
        if (i >= t.first && i < t.first + t.size) {
            // Entry 3 of the knight table, for example, matters only if some knight of either
            // colour has exactly 3 squares in its mobility area; one such piece is enough.
            for (int c = 0; c < 2; c++)
                for (Bitboard b = pos.pieces[c][t.piece]; b;)
                    if (PopCount(XrayAttacksFrom(PopFirst(b), c) & MobilityArea(c)) == i - t.first) return false;
            return true;
        }
    static const struct {
        int first, piece;
    } SQUARE_TABLES[] = {{W_PAWN_SQUARE, PAWN},     {W_KING_SQUARE, KING},         {W_KNIGHT_SQUARE, KNIGHT},
                         {W_BISHOP_SQUARE, BISHOP}, {W_ROOK_SQUARE, ROOK},         {W_QUEEN_SQUARE, QUEEN},
                         {W_PAWN_SQUARE_END, PAWN}, {W_KNIGHT_SQUARE_END, KNIGHT}, {W_BISHOP_SQUARE_END, BISHOP},
                         {W_ROOK_SQUARE_END, ROOK}, {W_QUEEN_SQUARE_END, QUEEN}};
    for (const auto &t : SQUARE_TABLES)
        if (i >= t.first && i < t.first + 64) {
            // Black reads the tables with the ranks mirrored: entry 12 (e2) is in use with a white
            // piece on e2 or a black one on 12 ^ 56 = 52 (e7).
            const int sq = i - t.first;
            return !(pos.pieces[WHITE][t.piece] & bitMask[sq]) && !(pos.pieces[BLACK][t.piece] & bitMask[sq ^ 56]);
        }
    // Weights outside these tables are not ruled out here; AddSample finds out by probing them.
    return false;
}

// 0 gives 0.5, and 400 gives 1 / (1 + 0.1), about 0.91.
double Sigmoid(double x) { return 1.0 / (1.0 + std::pow(10.0, -x / 400.0)); }

}  // namespace

double WinExpectation(double score, double k) { return Sigmoid(k * score); }

int WhiteStaticScore() {
    SaveEvaluation();
    PrepareEvaluation();
    const int s = StaticScoreToMove();
    RestoreEvaluation();
    return pos.sideToMove == WHITE ? s : -s;
}

// Quiet means that the quiescence search returns exactly the static score, so no capture it tries
// changes the verdict. Positions whose score would say little about the weights are turned away
// first.
bool QuietPosition() {
    const int side = pos.sideToMove, other = side ^ 1;
    // In check the side to move must answer the threat first, so a static score means little.
    if (SquareAttacked(pos.kingSquare[side], other)) return false;
    if (pos.material[WHITE] + pos.material[BLACK] == 100) return false;
    // A side without material is accepted only while the opponent still has a pawn; two bare kings
    // are turned away too.
    for (int c = 0; c < 2; c++)
        if (pos.material[c] == 0 && !pos.pieces[c ^ 1][PAWN]) return false;
    SaveEvaluation();
    PrepareEvaluation();
    const int s = StaticScoreToMove();
    // A mate score does not grow with the weights, so it has no useful slope. This exit comes
    // after SaveEvaluation and has to restore for itself.
    if (IsMateScore(s)) {
        RestoreEvaluation();
        return false;
    }
    // Neither the clock nor a node budget may stop the quiescence search, and
    // the transposition table is left out of it.
    const int32_t savedFlags = EngineFlags;
    EngineFlags &= ~(EF_TIMEOUT | EF_USE_HASH);
    const int savedDepth = searchDepth;
    const float savedLimit = moveTimeLimit;
    const int32_t savedBudget = searchNodeLimit;
    searchDepth = 1;
    moveTimeLimit = 0;
    searchNodeLimit = 0;
    nodeCount = quiesceNodeCount = 0;
    // No search is running above this one, so ply 1 can take the move stack from its bottom.
    plyStart[1] = &moveStack[0];
    const int q = Quiesce(1, -32767, 32767);
    EngineFlags = savedFlags;
    searchDepth = savedDepth;
    moveTimeLimit = savedLimit;
    searchNodeLimit = savedBudget;
    // Prepared again, so that the static score compared with q is taken under the same settings as
    // s, whatever the search left in them.
    PrepareEvaluation();
    const bool quiet = q == StaticScoreToMove();
    RestoreEvaluation();
    return quiet;
}

// origin is the point the slopes are measured from; PredictedScore counts each weight's change
// from it.
void StartSet(TuneSet &set) {
    set.samples.clear();
    set.terms.clear();
    for (int i = 0; i < EVAL_WEIGHT_COUNT; i++) set.origin[i] = evalWeights[i];
}

void AddSample(TuneSet &set, double result, int probe) {
    SaveEvaluation();
    PrepareEvaluation();
    const int sign = pos.sideToMove == WHITE ? 1 : -1;
    // Results are counted for White (1 is a White win), so the scores have to be White's as well.
    const int base = sign * StaticScoreToMove();
    TuneSample s;
    s.result = (float)result;
    s.score = (float)base;
    // The terms of all samples share one vector. An index stays valid when that vector grows,
    // where a pointer would not.
    s.firstTerm = (uint32_t)set.terms.size();
    s.termCount = 0;
    // With a probe of 0 no terms are stored, and the predicted score is the measured one whatever
    // the weights; tune's final measure uses this.
    for (int i = 0; probe != 0 && i < EVAL_WEIGHT_COUNT; i++) {
        if (Idle(i)) continue;
        // The weight is moved, measured and put back before the next one, so each slope is that
        // weight's alone. With a probe of 8, a score going from 40 to 56 gives a slope of (56 -
        // 40) / 8 = 2.
        evalWeights[i] += probe;
        const int moved = sign * StaticScoreToMove();
        evalWeights[i] -= probe;
        if (moved == base) continue;
        set.terms.push_back({(uint16_t)i, (float)(moved - base) / (float)probe});
        s.termCount++;
    }
    set.samples.push_back(s);
    RestoreEvaluation();
}

// With a score of 40 and one term of slope 2, moving its weight from 10 to 13 predicts 40 + 2 * 3
// = 46. At the origin the measured score comes back unchanged.
double PredictedScore(const TuneSet &set, const TuneSample &s, const double *w) {
    double score = s.score;
    const TuneTerm *t = set.terms.data() + s.firstTerm;
    for (int j = 0; j < s.termCount; j++) score += t[j].slope * (w[t[j].weight] - set.origin[t[j].weight]);
    return score;
}

double SetError(const TuneSet &set, const double *w, double k) {
    // The held-out set can be empty when there are few games; this avoids dividing by zero.
    if (set.samples.empty()) return 0;
    double sum = 0;
    for (const TuneSample &s : set.samples) {
        const double d = s.result - WinExpectation(PredictedScore(set, s, w), k);
        sum += d * d;
    }
    return sum / (double)set.samples.size();
}

// Golden-section search for the k of least error between 0 and 3, which assumes a single minimum
// there. The first probes are about 1.146 and 1.854; each step keeps 0.618 of the interval, so
// after 60 steps its width is about 1e-12.
double FitScale(const TuneSet &set) {
    const double phi = (std::sqrt(5.0) - 1) / 2;
    double lo = 0.0, hi = 3.0;
    double a = hi - phi * (hi - lo), b = lo + phi * (hi - lo);
    double ea = SetError(set, set.origin, a), eb = SetError(set, set.origin, b);
    for (int i = 0; i < 60; i++) {
        // The minimum lies below b, so b becomes the upper end. The golden ratio puts the old a
        // just where the new b belongs, and only one error has to be measured per step.
        if (ea < eb) {
            hi = b;
            b = a;
            eb = ea;
            a = hi - phi * (hi - lo);
            ea = SetError(set, set.origin, a);
        } else {
            lo = a;
            a = b;
            ea = eb;
            b = lo + phi * (hi - lo);
            eb = SetError(set, set.origin, b);
        }
    }
    return (lo + hi) / 2;
}

void StartDescent(DescentState &state) {
    memset(&state, 0, sizeof state);
}

// One step of the Adam method over the whole set. The first step moves a weight by about the full
// rate whatever the size of its gradient: the corrected averages are g and g * g, and g / sqrt(g *
// g) is 1 or -1.
void DescentStep(const TuneSet &set, double *w, double k, double rate, const bool *frozen, const double *anchor,
                 double l2, DescentState &state) {
    if (set.samples.empty()) return;
    double gradient[EVAL_WEIGHT_COUNT] = {};
    // d/dw of (r - p)^2 with p = sigmoid(k * score): -2 (r - p) p (1 - p) k ln10 / 400 * slope.
    const double c = k * std::log(10.0) / 400.0;
    // The whole gradient is summed before any weight moves, so all predictions in a step use the
    // same w.
    for (const TuneSample &s : set.samples) {
        const double p = WinExpectation(PredictedScore(set, s, w), k);
        const double g = -2.0 * (s.result - p) * p * (1 - p) * c;
        const TuneTerm *t = set.terms.data() + s.firstTerm;
        for (int j = 0; j < s.termCount; j++) gradient[t[j].weight] += g * t[j].slope;
    }
    const double n = (double)set.samples.size();
    const double beta1 = 0.9, beta2 = 0.999, epsilon = 1e-12;
    // Counted before use: at step 0 both corrections below would be zero, and the update divides
    // by them.
    state.steps++;
    const double c1 = 1 - std::pow(beta1, state.steps), c2 = 1 - std::pow(beta2, state.steps);
    for (int i = 0; i < EVAL_WEIGHT_COUNT; i++) {
        if (frozen && frozen[i]) continue;
        // The penalty pulls towards the anchor, not towards zero, so a weight the games say little
        // about stays near its starting value.
        const double g = gradient[i] / n + 2 * l2 * (w[i] - anchor[i]);
        // A weight without terms that still sits at its anchor has neither gradient nor average,
        // and is left exactly as it is.
        if (g == 0 && state.m[i] == 0) continue;
        state.m[i] = beta1 * state.m[i] + (1 - beta1) * g;
        state.v[i] = beta2 * state.v[i] + (1 - beta2) * g * g;
        w[i] -= rate * (state.m[i] / c1) / (std::sqrt(state.v[i] / c2) + epsilon);
    }
}

// Reads each game once to check it, then replays it from the start to visit its positions. Returns
// the number of games taken from this file, or -1 when it cannot be opened.
int WalkGames(const char *path, GameWalk &walk) {
    FILE *f = fopen(path, "r");
    if (!f) return -1;
    pgnInput = f;
    RestartPgnScanner();
    pgnMode = 1;
    static MoveCode moves[HISTORY_SIZE];
    static int current[EVAL_WEIGHT_COUNT];
    int games = 0;
    for (;;) {
        NewGame();
        StartHistoryKeepingTables();
        const int read = ReadPgnGame();
        // An error stops the game it is in; the file ends at the end of its text.
        if (read == 2 || (read == 1 && (pgnReadFailed || !PgnGameStarted()))) break;
        // A game with an error in it is dropped whole, and reading goes on with the next.
        if (read != 0) continue;
        const char *r = pgnHeader.result ? pgnHeader.result : "";
        double result;
        if (!strcmp(r, "1-0"))
            result = 1;
        else if (!strcmp(r, "0-1"))
            result = 0;
        else if (!strcmp(r, "1/2-1/2"))
            result = 0.5;
        else
            continue;
        // The replay below starts from the usual opening position, so a game set up otherwise
        // could not be followed.
        if (pgnHeader.otherTags && strstr(pgnHeader.otherTags, "[FEN ")) continue;
        const int count = gameCount + 1;
        uint64_t h = 1469598103934665603ULL;
        // Only the moves and their number enter the key, not the tags, so the same game under
        // other player names counts once. The order matters, as each move is mixed in before the
        // multiply.
        for (int i = 0; i < count; i++) h = (h ^ (uint64_t)MoveKey(gameHistory[i].move)) * 1099511628211ULL;
        h ^= (uint64_t)count;
        if (walk.seen && !walk.seen->insert(h).second) continue;
        // Set before the first visit because visitors read it: Collect chooses the set by it,
        // which keeps all positions of a game on the same side.
        walk.gameKey = h;
        // Copied out because NewGame and the replay reuse the game history.
        for (int i = 0; i < count; i++) moves[i] = gameHistory[i].move;
        const int game = walk.gameNumber++;
        games++;
        NewGame();
        StartHistoryKeepingTables();
        for (int i = 0; i < count; i++) {
            // The position before move i is visited, so a skip of 8 starts after eight plies, and
            // the one after the last move is not visited.
            if (i >= walk.skipPlies) {
                bool quiet;
                if (walk.quietWeights) {
                    // The weights are swapped only around the quietness test and are back before
                    // the visit, which has to measure at the current ones.
                    memcpy(current, evalWeights, sizeof current);
                    memcpy(evalWeights, walk.quietWeights, sizeof current);
                    quiet = QuietPosition();
                    memcpy(evalWeights, current, sizeof current);
                } else {
                    quiet = QuietPosition();
                }
                if (quiet) walk.visit(result, game, walk.ctx);
            }
            MoveCode m = moves[i];
            // A move that cannot be played ends this game's replay; the positions already visited
            // still count.
            if (!ApplyMove(pos.sideToMove, &m)) break;
        }
    }
    pgnInput = nullptr;
    fclose(f);
    RestartPgnScanner();
    return games;
}

// Depends on the key alone, so the same games are held out in each round, whatever the order of
// the files.
bool HeldOutGame(uint64_t gameKey) {
    // The multiply spreads the key's bits over the top ones, which pick the game.
    return (gameKey * 0x9E3779B97F4A7C15ULL >> 32) % 10 == 0;
}

// Releases the weights named in a comma-separated list. When a name matches nothing it returns
// false with that name in unknown, which must hold 32 characters; frozen is then only partly
// worked out.
bool FreezeAllBut(const char *list, bool *frozen, char *unknown) {
    for (int i = 0; i < EVAL_WEIGHT_COUNT; i++) frozen[i] = true;
    for (const char *p = list; *p;) {
        const char *end = strchr(p, ',');
        const size_t n = end ? (size_t)(end - p) : strlen(p);
        bool found = n == 0;  // an empty name, as in "a,,b", names nothing
        char name[32];
        // The whole name must match. The end is looked at only after n equal characters, so a
        // shorter s is not read past its terminator.
        const auto is = [&](const char *s) { return strncmp(s, p, n) == 0 && s[n] == '\0'; };
        for (int i = 0; i < EVAL_WEIGHT_COUNT; i++) {
            bool hit = is(EvalWeightName(i, name));
            // The tables come first and last; an entry's name is its table's
            // name, a space and the index.
            if (i < W_BACKWARD || i >= W_PAWN_SQUARE_END) {
                *strrchr(name, ' ') = '\0';
                // An entry called "T 12" is released by its full name alone, or together with its
                // whole table by "T".
                hit = hit || is(name);
            }
            if (hit) {
                frozen[i] = false;
                found = true;
            }
        }
        if (!found) {
            snprintf(unknown, 32, "%.*s", (int)n, p);
            return false;
        }
        p = end ? end + 1 : p + n;
    }
    return true;
}

// One index i runs through all the lines, so the counts must add up to EVAL_WEIGHT_COUNT and
// follow the order of the weights; a block added there needs its line here.
void WriteWeightSource(FILE *out, const int *w) {
    struct Line {
        int count;  // negative: that many, eight to a row
        const char *comment;
    };
    // The layout of the list in engine/eval_weights.cpp, line by line.
    static const Line LINES[] = {
        {-64, "pawn square, a1..h8"},
        {8, "passed rank"},
        {-64, "king square, a1..h8"},
        {4, "king shelter"},
        {9, "king scale"},
        {-64, "knight square, a1..h8"},
        {-64, "bishop square, a1..h8"},
        {-64, "rook square, a1..h8"},
        {-64, "queen square, a1..h8"},
        {9, "knight mobility, 0..8"},
        {14, "bishop mobility, 0..13"},
        {15, "rook mobility, 0..14"},
        {-28, "queen mobility, 0..27"},
        {8, "connected pawn, by rank"},
        {4, "safe check: knight, bishop, rook, queen"},
        {9, "pawn by phase, 0..8"},
        {9, "knight by phase, 0..8"},
        {9, "bishop by phase, 0..8"},
        {9, "rook by phase, 0..8"},
        {9, "queen by phase, 0..8"},
        {6, "backward, per phase, lever, eight pawns, stonewall, blocked centre"},
        {5, "wedge, far passers, locked centre pawn, unstoppable, storm"},
        {4, "activity, centre, own king, enemy king"},
        {5, "knight pinned, rim, outpost, guarded outpost, weak pawn"},
        {6, "bishop pinned, outpost, guarded outpost, fianchetto, weak pawn, pair"},
        {8, "rook pinned, f-file, half open, open, behind passer, before passer, weak pawn, seventh"},
        {4, "no queen, queen pinned, near king, weak pawn"},
        {5, "hanging, trapped bishop, seventh pair, trade pawn, trade piece"},
        {5, "back rank, engine f-pawn, file no own, file no enemy, broken wall"},
        {4, "engine open h-file, engine rook trapped, pawn hook, zone attacker"},
        {5, "endgame king: white pawn, distance, black pawn, distance, weak pawn"},
        {7, "home minor, king moved, king unmoved, rook moved, queen moved, minor twice, pawn moved"},
        {2, "passer: free path, kings"},
        {1, "tempo"},
        {2, "isolated, doubled"},
        {-64, "pawn square, endgame, a1..h8"},
        {-64, "knight square, endgame, a1..h8"},
        {-64, "bishop square, endgame, a1..h8"},
        {-64, "rook square, endgame, a1..h8"},
        {-64, "queen square, endgame, a1..h8"},
        {9, "knight mobility, endgame, 0..8"},
        {14, "bishop mobility, endgame, 0..13"},
        {15, "rook mobility, endgame, 0..14"},
        {-28, "queen mobility, endgame, 0..27"},
        {16, "king attack, by units 0..15"},
    };
    fprintf(out, "#define EVAL_WEIGHT_VALUES \\\n");
    int i = 0;
    for (const Line &line : LINES) {
        fprintf(out, "    /* %s */ \\\n", line.comment);
        const int n = line.count < 0 ? -line.count : line.count;
        // A count of -28 prints rows of 8, 8, 8 and 4; a positive count prints a single row.
        const int perRow = line.count < 0 ? 8 : n;
        for (int j = 0; j < n; j += perRow) {
            fprintf(out, "   ");
            for (int x = 0; x < perRow && j + x < n; x++, i++)
                fprintf(out, " %3d%s", w[i], i + 1 < EVAL_WEIGHT_COUNT ? "," : "");
            // Each row but the last ends in a backslash to carry the macro on; the last one has
            // neither comma nor backslash, which closes the definition.
            fprintf(out, "%s\n", i < EVAL_WEIGHT_COUNT ? " \\" : "");
        }
    }
}

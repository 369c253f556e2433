// Tuning the evaluation's weights on positions labelled with the results of
// the games they come from (Texel's method): the error of a set of weights
// is the mean squared difference between each result and the win
// expectation that the logistic curve gives its static score. The score is
// taken as a linear function of the weights around the point where it was
// measured: each position keeps its score and how much each weight moved it,
// so that the error of new weights costs no evaluation.
#pragma once

#include <cstdint>
#include <cstdio>
#include <unordered_set>
#include <vector>

#include "engine/eval_weights.h"

// Win expectation for white of a white score: 1 / (1 + 10^(-k * score / 400)).
double WinExpectation(double score, double k);

// The static score of the current position from white's side, over the full
// window, with no colour the engine's own and the trading rule idle (its root
// counts set to the position's own), with the pawn table's entries of the
// position forgotten, so that it always reflects evalWeights.
int WhiteStaticScore();
// The current position is fit to tune on: the side to move is not in check,
// the quiescence search finds nothing better than the static score, and no
// special ending replaces the general evaluation.
bool QuietPosition();

struct TuneTerm {
    uint16_t weight;
    float slope;  // score per unit of the weight, from white's side
};

struct TuneSample {
    float result;  // 1, 0.5 or 0: the game's result for white
    float score;   // the white score at the weights it was measured at
    uint32_t firstTerm;
    uint16_t termCount;
};

struct TuneSet {
    std::vector<TuneSample> samples;
    std::vector<TuneTerm> terms;
    // The weights the scores were measured at.
    double origin[EVAL_WEIGHT_COUNT];
};

// Adds the current position with the game's result: its score at evalWeights
// and the slope of every weight that moves it (measured by moving each by
// `probe`; a probe of 0 keeps the score alone). The set's origin must hold
// evalWeights.
void AddSample(TuneSet &set, double result, int probe);
// The set's origin from evalWeights.
void StartSet(TuneSet &set);
// The score a sample would have at the weights w.
double PredictedScore(const TuneSet &set, const TuneSample &s, const double *w);
// The mean squared error of the set at the weights w.
double SetError(const TuneSet &set, const double *w, double k);
// The k that minimises the error at the set's origin (a golden-section search).
double FitScale(const TuneSet &set);

// Adam's moments of each weight between steps.
struct DescentState {
    double m[EVAL_WEIGHT_COUNT];
    double v[EVAL_WEIGHT_COUNT];
    int steps;
};
void StartDescent(DescentState &state);
// One step of gradient descent (Adam) on the error over the set plus
// l2 * (w - anchor)^2 for each weight, each weight moving by at most about
// `rate`; weights with frozen[i] set stay. The penalty keeps the weights of
// rare features, whose gradient is mostly noise, near where they started:
// Adam would move them as fast as any other.
void DescentStep(const TuneSet &set, double *w, double k, double rate, const bool *frozen, const double *anchor,
                 double l2, DescentState &state);

// Walks the games of a PGN file that start from the initial position and have
// a result, playing each through; at every position past the first `skipPlies`
// plies that is quiet, calls visit with white's result and the game's number
// (counted over every call, from 0), with gameKey holding a hash of the
// game's moves, the same wherever the game is found. Quietness is judged at quietWeights
// (null: at evalWeights), so that every set of weights is measured on the
// same positions. A game whose moves are in `seen` already (null: no check)
// is skipped: collections of master games share many. Returns the games
// walked, or -1 when the file cannot be opened.
struct GameWalk {
    int skipPlies;
    const int *quietWeights;
    std::unordered_set<uint64_t> *seen;
    int gameNumber;
    void (*visit)(double result, int game, void *ctx);
    void *ctx;
    uint64_t gameKey;
};
int WalkGames(const char *path, GameWalk &walk);

// Whether the game of this key is held out, about one game in ten. Chosen by
// the game's moves, not by its place among the files: a round on more games
// holds out the same games as before, and measures the weights it starts from
// against games they were not fitted to.
bool HeldOutGame(uint64_t gameKey);

// Freezes every weight but those `list` names, a comma-separated list of
// names as EvalWeightName gives them: a table's name ("passed rank") takes in
// all its entries. Returns false, with the unknown name in `unknown` (at
// least 32 bytes), when a name matches no weight.
bool FreezeAllBut(const char *list, bool *frozen, char *unknown);

// The weights as the source text of EVAL_WEIGHT_VALUES in engine/eval_weights.cpp.
void WriteWeightSource(FILE *out, const int *w);

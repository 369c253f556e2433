// The evaluation tuner: which positions of a game it takes, its error
// against hand-computed values, the slopes it measures against the
// evaluation itself, and that its descent lowers the error.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/evaluate.h"
#include "engine/flags.h"
#include "engine/search_state.h"
#include "tests/support/test_util.h"
#include "tools/tuner.h"

namespace {

// A middlegame with both bishop pairs gone on one side, pawns on e4 and d5.
const char *const MIDDLEGAME = "r1bq1rk1/pp2bppp/2n1pn2/3p4/3PP3/2NB1N2/PP3PPP/R1BQ1RK1 w - - 0 9";
// The same with the colours exchanged and the board mirrored by rank.
const char *const MIRRORED = "r1bq1rk1/pp3ppp/2nb1n2/3pp3/3P4/2N1PN2/PP2BPPP/R1BQ1RK1 b - - 0 9";

struct Visit {
    double result;
    int game;
};

void Record(double result, int game, void *ctx) {
    static_cast<std::vector<Visit> *>(ctx)->push_back({result, game});
}

class Tuner : public ::testing::Test {
  protected:
    void SetUp() override { memcpy(evalWeights, DEFAULT_EVAL_WEIGHTS, sizeof evalWeights); }
    void TearDown() override { memcpy(evalWeights, DEFAULT_EVAL_WEIGHTS, sizeof evalWeights); }
};

TEST_F(Tuner, TakesQuietPositionsOfFinishedGamesOnce) {
    std::vector<Visit> visits;
    std::unordered_set<uint64_t> seen;
    GameWalk walk = {2, nullptr, &seen, 0, Record, &visits, 0};
    // The repeated game, the unfinished one and the set-up one are left out;
    // every position of a knight shuffle is quiet.
    EXPECT_EQ(WalkGames(FixturePath("tune/shuffles.pgn").c_str(), walk), 3);
    EXPECT_EQ(walk.gameNumber, 3);
    ASSERT_EQ(visits.size(), 6u + 2u + 3u);
    for (size_t i = 0; i < visits.size(); i++) {
        const Visit expected = i < 6 ? Visit{0.5, 0} : i < 8 ? Visit{1, 1} : Visit{0, 2};
        EXPECT_EQ(visits[i].result, expected.result) << i;
        EXPECT_EQ(visits[i].game, expected.game) << i;
    }
}

TEST_F(Tuner, HoldsOutGamesByTheirMovesWhereverTheyStand) {
    struct Keys {
        std::vector<int> games;
        std::vector<uint64_t> keys;
        const GameWalk *walk;
    } keys;
    GameWalk walk = {2, nullptr, nullptr, 0, nullptr, &keys, 0};
    keys.walk = &walk;
    walk.visit = [](double, int game, void *c) {
        Keys &k = *static_cast<Keys *>(c);
        if (k.games.empty() || k.games.back() != game) {
            k.games.push_back(game);
            k.keys.push_back(k.walk->gameKey);
        }
    };
    // The third game repeats the first. Read twice, the four games come again
    // under other numbers and keep their keys.
    WalkGames(FixturePath("tune/shuffles.pgn").c_str(), walk);
    WalkGames(FixturePath("tune/shuffles.pgn").c_str(), walk);
    ASSERT_EQ(keys.keys.size(), 8u);
    EXPECT_EQ(keys.keys[2], keys.keys[0]) << "the same moves";
    EXPECT_NE(keys.keys[1], keys.keys[0]);
    EXPECT_NE(keys.keys[3], keys.keys[0]);
    EXPECT_NE(keys.keys[3], keys.keys[1]);
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(keys.games[4 + i], keys.games[i] + 4);
        EXPECT_EQ(keys.keys[4 + i], keys.keys[i]) << i;
    }

    // About one in ten of the keys, however regular their low bits.
    int held = 0;
    for (uint64_t key = 0; key < 100000; key++) held += HeldOutGame(key * 1024) ? 1 : 0;
    EXPECT_GT(held, 9500);
    EXPECT_LT(held, 10500);
}

TEST_F(Tuner, ErrorMatchesHandComputedValues) {
    TuneSet set;
    StartSet(set);
    std::vector<Visit> visits;
    GameWalk walk = {2, nullptr, nullptr, 0, Record, &visits, 0};
    struct Ctx {
        TuneSet *set;
    } ctx = {&set};
    walk.visit = [](double result, int, void *c) { AddSample(*static_cast<Ctx *>(c)->set, result, 0); };
    walk.ctx = &ctx;
    WalkGames(FixturePath("tune/shuffles.pgn").c_str(), walk);
    // Without the repeat check the first game counts twice. At scale 0 every
    // expectation is one half: the 12 draws are met, the 2 wins and 3 losses
    // miss by a half each.
    ASSERT_EQ(set.samples.size(), 12u + 2u + 3u);
    EXPECT_DOUBLE_EQ(SetError(set, set.origin, 0.0), 5 * 0.25 / 17);

    // The initial position scores nothing but the tempo for either side:
    // without it, nothing whatever the scale.
    TuneSet start;
    StartSet(start);
    SetPosition("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
    EXPECT_EQ(WhiteStaticScore(), EW(W_TEMPO));
    SetPosition("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR b KQkq - 0 1");
    EXPECT_EQ(WhiteStaticScore(), -EW(W_TEMPO));
    SetPosition("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
    evalWeights[W_TEMPO] = 0;
    AddSample(start, 1.0, 8);
    EXPECT_DOUBLE_EQ(SetError(start, start.origin, 1.3), 0.25);
    EXPECT_DOUBLE_EQ(WinExpectation(400, 1.0), 10.0 / 11.0);
}

TEST_F(Tuner, ScoresFromWhitesSide) {
    SetPosition(MIDDLEGAME);
    const int white = WhiteStaticScore();
    EXPECT_NE(white, 0);
    // The engine's own colour is left as it was.
    EXPECT_EQ(computerSide, BLACK);
    SetPosition(MIRRORED);
    EXPECT_EQ(WhiteStaticScore(), -white);
}

TEST_F(Tuner, SlopesAgreeWithTheEvaluation) {
    SetPosition(MIDDLEGAME);
    TuneSet set;
    StartSet(set);
    AddSample(set, 1.0, 8);
    const TuneSample &s = set.samples[0];
    EXPECT_EQ(s.score, WhiteStaticScore());
    // Most terms cancel out in this nearly symmetric position.
    ASSERT_GE(s.termCount, 3);
    bool sawA1 = false, sawE4 = false;
    for (int j = 0; j < s.termCount; j++) {
        sawA1 |= set.terms[s.firstTerm + j].weight == W_PAWN_SQUARE + A1;
        sawE4 |= set.terms[s.firstTerm + j].weight == W_PAWN_SQUARE + E4;
    }
    EXPECT_FALSE(sawA1);
    EXPECT_TRUE(sawE4);
    // Weights the score is linear in: the prediction is the evaluation. The
    // square tables are blended in eighths, so they are moved by eight.
    for (int weight : std::vector<int>{W_PAWN_SQUARE + E4, W_PAWN_SQUARE + E3 /* black's e6 */, W_ACTIVITY,
                       W_ROOK_OPEN, W_HOME_MINOR, W_BISHOP_SQUARE + D3, W_BISHOP_SQUARE + E2 /* black's e7 */,
                       W_PAWN_SQUARE_END + E4, W_BISHOP_SQUARE_END + D3}) {
        double w[EVAL_WEIGHT_COUNT];
        memcpy(w, set.origin, sizeof w);
        w[weight] += 8;
        evalWeights[weight] += 8;
        EXPECT_DOUBLE_EQ(PredictedScore(set, s, w), WhiteStaticScore()) << weight;
        evalWeights[weight] -= 8;
    }
}

// The tuner skips the weights it judges idle in a position: none of them may
// move its score, whichever table or term they belong to.
TEST_F(Tuner, TakesNoWeightThatMovesTheScoreForIdle) {
    for (const char *fen : {MIDDLEGAME, "2r3k1/5pp1/1qn1p2p/3pP3/1b1P1Q2/1PN2N2/5PPP/2R3K1 b - - 3 27"}) {
        SetPosition(fen);
        TuneSet set;
        StartSet(set);
        AddSample(set, 1.0, 8);
        const TuneSample &s = set.samples[0];
        std::vector<bool> measured(EVAL_WEIGHT_COUNT, false);
        for (int j = 0; j < s.termCount; j++) measured[set.terms[s.firstTerm + j].weight] = true;
        const int base = WhiteStaticScore();
        int live = 0;
        for (int i = 0; i < EVAL_WEIGHT_COUNT; i++) {
            evalWeights[i] += 8;
            const bool moves = WhiteStaticScore() != base;
            evalWeights[i] -= 8;
            if (!moves) continue;
            live++;
            char name[32];
            EXPECT_TRUE(measured[i]) << EvalWeightName(i, name) << "\n  " << fen;
        }
        EXPECT_GE(live, 10) << fen;
    }
}

TEST_F(Tuner, DescentLowersTheError) {
    TuneSet set;
    StartSet(set);
    const struct {
        const char *fen;
        double result;
    } cases[] = {
        {MIDDLEGAME, 1.0},
        {MIRRORED, 0.5},
        {"r4rk1/1pp2ppp/p1n5/4p3/4P3/P1N2P2/1PP3PP/R4RK1 w - - 0 18", 0.5},
        {"6k1/5ppp/8/3P4/8/8/5PPP/6K1 w - - 0 40", 0.5},
        {"6k1/5ppp/8/8/3p4/8/5PPP/6K1 b - - 0 40", 0.0},
    };
    for (const auto &c : cases) {
        SetPosition(c.fen);
        AddSample(set, c.result, 8);
    }
    const double k = FitScale(set);
    const double before = SetError(set, set.origin, k);
    for (double other : {k - 0.05, k + 0.05}) EXPECT_LE(before, SetError(set, set.origin, other));
    double w[EVAL_WEIGHT_COUNT];
    memcpy(w, set.origin, sizeof w);
    bool frozen[EVAL_WEIGHT_COUNT] = {};
    frozen[W_ACTIVITY] = true;
    DescentState state;
    StartDescent(state);
    DescentStep(set, w, k, 0.01, frozen, set.origin, 0, state);
    EXPECT_LT(SetError(set, w, k), before);
    EXPECT_EQ(w[W_ACTIVITY], set.origin[W_ACTIVITY]);
}

TEST_F(Tuner, TunesOnlyTheNamedWeights) {
    bool frozen[EVAL_WEIGHT_COUNT];
    char unknown[32] = "";
    // A table's name takes in its entries, a weight's name only itself:
    // "pawn lever" is not "pawn square", and "backward" is not "backward per phase".
    ASSERT_TRUE(FreezeAllBut("passed rank,tempo,backward", frozen, unknown));
    for (int i = 0; i < EVAL_WEIGHT_COUNT; i++) {
        const bool named = (i >= W_PASSED_RANK && i < W_PASSED_RANK + 8) || i == W_TEMPO || i == W_BACKWARD;
        EXPECT_EQ(frozen[i], !named) << i;
    }
    ASSERT_TRUE(FreezeAllBut("pawn square e4", frozen, unknown));
    for (int i = 0; i < EVAL_WEIGHT_COUNT; i++) EXPECT_EQ(frozen[i], i != W_PAWN_SQUARE + E4) << i;

    const struct {
        const char *list, *unknown;
    } wrong[] = {{"tempo,tempi", "tempi"}, {"passed", "passed"}, {"pawn square e9", "pawn square e9"}};
    for (const auto &t : wrong) {
        EXPECT_FALSE(FreezeAllBut(t.list, frozen, unknown)) << t.list;
        EXPECT_STREQ(unknown, t.unknown) << t.list;
    }
}

TEST_F(Tuner, WritesTheListItReads) {
    char *text = nullptr;
    size_t size = 0;
    FILE *out = open_memstream(&text, &size);
    WriteWeightSource(out, DEFAULT_EVAL_WEIGHTS);
    fclose(out);
    // Every number of the list, in order, and nothing after the last.
    std::vector<int> numbers;
    for (const char *p = text; *p;) {
        if (*p == '/' && p[1] == '*') {
            p = strstr(p, "*/") + 2;
        } else if (*p == '-' || (*p >= '0' && *p <= '9')) {
            char *end;
            numbers.push_back((int)strtol(p, &end, 10));
            p = end;
        } else {
            p++;
        }
    }
    free(text);
    ASSERT_EQ(numbers.size(), (size_t)EVAL_WEIGHT_COUNT);
    for (int i = 0; i < EVAL_WEIGHT_COUNT; i++) EXPECT_EQ(numbers[i], DEFAULT_EVAL_WEIGHTS[i]) << i;
}

}  // namespace

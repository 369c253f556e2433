// A search ends within its limits however the position explodes: the
// quiescence search asks the same stop check as the main search, and a node
// budget stops a search at any depth.
#include <gtest/gtest.h>

#include "engine/flags.h"
#include "engine/search.h"
#include "tests/support/engine_settings.h"
#include "tests/support/test_util.h"

namespace {

// Thirty queens: every capture has a dozen recaptures, and the quiescence
// search below the first root move alone runs for many seconds.
const char *const QUEENS = "qqqqkqqq/qqqqqqqq/8/8/8/8/QQQQQQQQ/QQQQKQQQ w - - 0 1";
const char *const MIDDLEGAME = "r1bq1rk1/pp2bppp/2n1pn2/3p4/2PP4/2N1PN2/PP3PPP/R2QKB1R w KQ - 0 8";

// Past the stop, each ply of the line being searched finishes its one child.
constexpr int64_t UNWIND = 2 * MAX_PLY;

class SearchStop : public EngineSettingsTest {
  protected:
    void TearDown() override {
        searchNodeLimit = 0;
        EngineSettingsTest::TearDown();
    }
};

int64_t Nodes() { return (int64_t)nodeCount + quiesceNodeCount; }

TEST_F(SearchStop, TheClockStopsTheQuiescenceSearch) {
    SetPositionUnchecked(QUEENS);
    // No time at all: the first clock reading ends the search, and in this
    // position only the quiescence search reaches one.
    searchTime = 0;
    Iterate();
    EXPECT_EQ(gameCount, 0) << "a move is played";
    EXPECT_LE(quiesceNodeCount, 1024 + UNWIND);
    EXPECT_LT(nodeCount, 1024);
    EXPECT_EQ(CheckPosition(), nullptr);
}

TEST_F(SearchStop, ANodeBudgetHoldsAtAnyDepth) {
    struct {
        const char *fen;
        int depth;
        int32_t limit;
    } const cases[] = {{QUEENS, 0, 300}, {QUEENS, 5, 3000}, {MIDDLEGAME, 0, 500}, {MIDDLEGAME, 40, 5000}};
    for (const auto &c : cases) {
        SetPositionUnchecked(c.fen);
        searchDepth = c.depth;
        searchTime = 1000;
        searchNodeLimit = c.limit;
        Iterate();
        EXPECT_EQ(gameCount, 0) << c.fen;
        EXPECT_GE(Nodes(), c.limit) << c.fen;
        EXPECT_LE(Nodes(), c.limit + UNWIND) << c.fen;
    }
}

}  // namespace

// The bench: its positions and its node total, the search's signature.
#include <gtest/gtest.h>

#include "commands/flags.h"
#include "engine/search.h"
#include "records/epd.h"
#include "tests/support/test_util.h"

namespace {

TEST(Bench, EveryPositionIsPlayable) {
    for (int i = 0; i < BENCH_POSITION_COUNT; i++) {
        ASSERT_EQ(SetupFromEpd(BENCH_POSITIONS[i]), 0) << BENCH_POSITIONS[i];
        EXPECT_EQ(PositionIsLegal(), 1) << BENCH_POSITIONS[i];
    }
    EXPECT_GE(BENCH_POSITION_COUNT, 30);
    NewGame();
    StartHistoryHere();
}

// A deliberate change of the search or the evaluation changes this total;
// the commit that makes it records the new value (and "Bench: N" for the
// default depth in its message).
TEST(Bench, NodeTotalAtDepthThree) {
    const int32_t savedFlags = EngineFlags;
    const BenchResult r = RunBench(3, nullptr);
    EngineFlags = savedFlags;
    EXPECT_EQ(r.positions, BENCH_POSITION_COUNT);
    EXPECT_EQ(r.nodes, 97448u);
    // Twice in a row the same: nothing carries over from one run to the next.
    EXPECT_EQ(RunBench(3, nullptr).nodes, r.nodes);
    EngineFlags = savedFlags;
}

}  // namespace

// The bench: its positions and its node total, the search's signature.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "commands/search_bench.h"
#include "engine/flags.h"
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

// The total as quornchess prints it. It is taken from a fresh process: the
// hash-key codes are drawn once per process, and a test that initialises the
// engine again draws others, which moves entries in the table.
uint64_t QuornchessBenchNodes(int depth) {
    const std::string command = std::string(QUORN_BINARY_DIR) + "/quornchess bench " + std::to_string(depth);
    FILE *p = popen(command.c_str(), "r");
    EXPECT_NE(p, nullptr);
    unsigned long long nodes = 0;
    char line[512];
    while (fgets(line, sizeof line, p)) sscanf(line, "Nodes searched: %llu", &nodes);
    EXPECT_EQ(pclose(p), 0);
    return nodes;
}

// A deliberate change of the search or the evaluation changes this total;
// the commit that makes it records the new value here (and "Bench: N" for
// the default depth in its message).
TEST(Bench, NodeTotalAtDepthThree) { EXPECT_EQ(QuornchessBenchNodes(3), 52395u); }

TEST(Bench, SameTotalEveryRun) {
    const int32_t savedFlags = EngineFlags;
    const BenchResult r = RunBench(2, nullptr);
    EXPECT_EQ(r.positions, BENCH_POSITION_COUNT);
    EXPECT_GT(r.nodes, 0u);
    // Nothing carries over from one run to the next.
    EXPECT_EQ(RunBench(2, nullptr).nodes, r.nodes);
    EngineFlags = savedFlags;
}

}  // namespace

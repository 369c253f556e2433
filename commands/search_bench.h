// The search's signature: a fixed-depth search of fixed positions, for the
// bench command of quornchess and the test that holds the node total.
#pragma once

#include <cstdint>

extern const char *const BENCH_POSITIONS[];
extern const int BENCH_POSITION_COUNT;
constexpr int BENCH_DEFAULT_DEPTH = 8;

struct BenchResult {
    uint64_t nodes;  // main and quiescence nodes of all searches
    double seconds;
    int positions;
};
// A fixed-depth search of every bench position, each in a new game; then a
// new game. perPosition, when given, hears each position's node count.
BenchResult RunBench(int depth, void (*perPosition)(int index, uint32_t nodes));

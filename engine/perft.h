// Counting the leaves of the legal move tree, the move generator's oracle.
#pragma once

#include <cstdint>

// Leaves of the legal move tree of the current position to `depth` plies,
// starting at move-stack ply `ply`. The last ply is counted in bulk.
uint64_t Perft(int depth, int ply = 0);

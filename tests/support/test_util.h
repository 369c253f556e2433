// Shared helpers of the engine tests: set-up from FEN, move lists, snapshots.
#pragma once

#include <string>
#include <vector>

#include "engine/position.h"
#include "tests/support/snapshot.h"

// Sets up the position (and a fresh history); fails the test on a bad FEN.
void SetPosition(const std::string &fen);
// The same without the playability check: for positions only the EPD reader
// accepts (readers of test suites do not check them either).
void SetPositionUnchecked(const std::string &fen);
// The legal moves of the current position, in generation order (uses ply 0).
std::vector<MoveCode> LegalMoves();
// The move lists of one generator for the current position, in order.
std::vector<MoveCode> Generated(void (*generator)(int), int ply = 0);
// A move of the legal list by coordinates ("e2e4", "e7e8q"), or 0.
MoveCode FindMove(const std::string &coordinates);
std::string Coordinates(MoveCode m);
std::vector<std::string> CoordinateList(const std::vector<MoveCode> &moves);
// Plays moves given in coordinates from the current position.
void Play(const std::vector<std::string> &moves);
Bitboard Squares(const std::vector<int> &squares);

// Empty when the two snapshots are equal, else the name of the first differing field.
std::string Difference(const Snapshot &a, const Snapshot &b);

// A line of a perft file: FEN and the published counts by depth (index 1..).
struct PerftCase {
    std::string fen;
    std::vector<unsigned long long> counts;  // counts[d], 0 where not given
};
std::vector<PerftCase> ReadPerftFile(const std::string &path);
std::string FixturePath(const std::string &name);

// Non-zero in the sanitizer build, where the tests walk smaller trees.
#ifdef QUORN_SANITIZED
constexpr bool SANITIZED = true;
#else
constexpr bool SANITIZED = false;
#endif

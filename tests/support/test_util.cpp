/*
 * Prepares the engine for the tests and translates between coordinate text and the engine's move
 * codes. The global environment builds the tables once, before the first test. SetPosition then
 * loads a board and empties the move lists, LegalMoves generates into ply 0, and FindMove searches
 * that list for Play. All of it works on the engine's single global position, so each call sees
 * what the previous ones left.
 */
#include "test_util.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>

#include "commands/engine_hooks.h"
#include "engine/engine.h"
#include "engine/makemove.h"
#include "engine/movegen.h"
#include "records/epd.h"

namespace {

class EngineEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        InstallEngineHooks();
        InitEngine();
    }
};

// Registered before main runs so that every test sees built tables.
const auto *const environment = ::testing::AddGlobalTestEnvironment(new EngineEnvironment);

}  // namespace

void SetPosition(const std::string &fen) {
    // A failed ASSERT leaves only this function; the calling test carries on unless it checks for
    // the failure.
    ASSERT_EQ(SetupFromEpd(fen.c_str()), 0) << fen;
    ASSERT_EQ(PositionIsLegal(), 1) << fen;
    StartHistoryHere();
    // Every ply's list starts empty at the bottom of the stack, so a test may
    // build a list at any ply without the plies below it.
    for (MoveEntry *&start : plyStart) start = moveStack;
}

void SetPositionUnchecked(const std::string &fen) {
    ASSERT_EQ(SetupFromEpd(fen.c_str()), 0) << fen;
    StartHistoryHere();
    // Every ply's list starts empty at the bottom of the stack, so a test may
    // build a list at any ply without the plies below it.
    for (MoveEntry *&start : plyStart) start = moveStack;
}

std::vector<MoveCode> Generated(void (*generator)(int), int ply) {
    // Empties the ply's list first, so that a generator appending at its end does not add to moves
    // of an earlier call.
    plyStart[ply + 1] = plyStart[ply];
    generator(ply);
    std::vector<MoveCode> v;
    for (MoveEntry *m = plyStart[ply]; m < plyStart[ply + 1]; m++) v.push_back(m->move);
    return v;
}

std::vector<MoveCode> LegalMoves() {
    plyStart[0] = moveStack;
    GenerateLegalMoves(0);
    std::vector<MoveCode> v;
    for (MoveEntry *m = plyStart[0]; m < plyStart[1]; m++) v.push_back(m->move);
    return v;
}

std::string Coordinates(MoveCode m) {
    std::string s = std::string(squareName[MoveFrom(m)]) + squareName[MoveTo(m)];
    // A promotion value of 0 adds no letter: "e2e4" has four characters, "e7e8q" five.
    if (MovePromotion(m)) s += PIECE_LETTERS_LOWER[MovePromotion(m)];
    return s;
}

std::vector<std::string> CoordinateList(const std::vector<MoveCode> &moves) {
    std::vector<std::string> v;
    for (MoveCode m : moves) v.push_back(Coordinates(m));
    return v;
}

// The text must match exactly, so "e7e8" does not find a promotion. The search regenerates ply 0
// and overwrites the list that was there.
MoveCode FindMove(const std::string &coordinates) {
    for (MoveCode m : LegalMoves())
        if (Coordinates(m) == coordinates) return m;
    return 0;
}

void Play(const std::vector<std::string> &moves) {
    for (const std::string &text : moves) {
        // Looked up anew for each move, since the one before changed the position. An illegal text
        // stops the loop with the earlier moves still played.
        MoveCode m = FindMove(text);
        ASSERT_NE(m, 0) << "not legal: " << text;
        ASSERT_EQ(ApplyMove(pos.sideToMove, &m), 1);
    }
}

Bitboard Squares(const std::vector<int> &squares) {
    Bitboard b = 0;
    for (int s : squares) b |= bitMask[s];
    return b;
}

std::string Difference(const Snapshot &a, const Snapshot &b) {
    const char *field = SnapshotDifference(a, b);
    return field ? field : "";
}

std::vector<PerftCase> ReadPerftFile(const std::string &path) {
    std::vector<PerftCase> cases;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        const size_t semi = line.find(';');
        if (semi == std::string::npos) continue;
        PerftCase c;
        c.fen = line.substr(0, semi);
        // For "fen; D1 20; D2 400" the tokens are ";", "D1", then 20 as a number, and so on,
        // giving counts {0, 20, 400}. The blank before D matters, because a token must begin with
        // D to count.
        std::istringstream rest(line.substr(semi));
        std::string token;
        while (rest >> token) {
            if (token.size() >= 2 && token[0] == 'D') {
                const int depth = atoi(token.c_str() + 1);
                unsigned long long n = 0;
                rest >> n;
                // The bounds keep index 0 unused and a wild depth from growing the vector.
                if (depth >= 1 && depth < 20) {
                    if ((int)c.counts.size() <= depth) c.counts.resize(depth + 1, 0);
                    c.counts[depth] = n;
                }
            }
        }
        cases.push_back(c);
    }
    return cases;
}

std::string FixturePath(const std::string &name) { return std::string(QUORN_SOURCE_DIR) + "/tests/fixtures/" + name; }

// Perft against published counts, and a walk of the same trees that checks
// every node from scratch.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/attacks.h"
#include "engine/makemove.h"
#include "engine/movegen.h"
#include "engine/perft.h"
#include "tests/support/test_util.h"

namespace {

// Largest count of leaves one position may cost, per file.
struct PerftFile {
    const char *name;
    // A depth whose published count is above the budget is skipped, not cut short. With 25000 and
    // counts of 20, 400, 8902 and 197281, depths 1 to 3 run and depth 4 does not.
    unsigned long long budget, sanitizedBudget;
};

const PerftFile PERFT_FILES[] = {
    {"perft/positions.txt", 5000000, 2000000},
    {"perft/chriswhittington_perft.epd", 1500000, 500000},
    {"perft/perft-ferdy-double-checks.epd", 300000, 300000},
    {"perft/perft-marcel.epd", 25000, 5000},
};

class PublishedCounts : public ::testing::TestWithParam<PerftFile> {};

TEST_P(PublishedCounts, MatchExactly) {
    const PerftFile &file = GetParam();
    const auto cases = ReadPerftFile(FixturePath(file.name));
    ASSERT_FALSE(cases.empty()) << file.name;
    const unsigned long long budget = SANITIZED ? file.sanitizedBudget : file.budget;
    int checked = 0;
    for (const PerftCase &c : cases) {
        SetPosition(c.fen);
        for (int d = 1; d < (int)c.counts.size(); d++) {
            // The index is the depth, and a zero entry means there is no count to compare at that
            // depth.
            if (c.counts[d] == 0 || c.counts[d] > budget) continue;
            EXPECT_EQ(Perft(d), c.counts[d]) << c.fen << " depth " << d;
            checked++;
        }
    }
    // Without this, a file whose counts were all zero or over budget would pass with nothing
    // compared.
    EXPECT_GT(checked, 0);
}

// The suffix is built from the index because test names may not hold the slashes and dots of the
// paths.
INSTANTIATE_TEST_SUITE_P(Files, PublishedCounts, ::testing::ValuesIn(PERFT_FILES),
                         [](const ::testing::TestParamInfo<PerftFile> &p) { return "file" + std::to_string(p.index); });

constexpr int SENTINEL = 0x5A5A5A5A;

// A multiset keeps duplicates, so a move listed twice by one generator and once by another makes
// the comparison fail.
std::multiset<MoveCode> ListAt(int ply) {
    std::multiset<MoveCode> s;
    for (MoveEntry *m = plyStart[ply]; m < plyStart[ply + 1]; m++) s.insert(m->move);
    return s;
}

// Runs one generator on a fresh list with poisoned scores; checks that no
// score was written and returns the list.
std::multiset<MoveCode> Generate(void (*generator)(int), int ply) {
    plyStart[ply + 1] = plyStart[ply];
    // The poisoned stretch runs past the list's end but is clamped to the array, since a deep ply
    // may start within 300 entries of it.
    MoveEntry *end = std::min(plyStart[ply] + 300, moveStack + MOVESTACK_SIZE);
    for (MoveEntry *m = plyStart[ply]; m < end; m++) m->score = SENTINEL;
    generator(ply);
    bool untouched = true;
    for (MoveEntry *m = plyStart[ply]; m < end; m++) untouched &= m->score == SENTINEL;
    EXPECT_TRUE(untouched) << "a generator wrote a score";
    return ListAt(ply);
}

// The legal subset by the definition: play the move, is the own king attacked?
std::set<MoveCode> LegalByPlaying(const std::multiset<MoveCode> &moves) {
    std::set<MoveCode> legal;
    const int s = pos.sideToMove;
    for (MoveCode m : moves) {
        // ApplyMove records the captured piece in the code it is given, so a copy is played and
        // the code as generated goes into the set.
        MoveCode played = m;
        ApplyMove(s, &played);
        if (!SquareAttacked(pos.kingSquare[s], s ^ 1)) legal.insert(m);
        RetractMove(s ^ 1, &played);
    }
    return legal;
}

std::set<MoveCode> Filtered(void (*generator)(int), int ply) {
    Generate(generator, ply);
    RemoveIllegalMoves(ply);
    auto list = ListAt(ply);
    return std::set<MoveCode>(list.begin(), list.end());
}

uint64_t walkedNodes;

// Each node is checked before its children are played, leaves included. An ASSERT leaves only the
// current call, so the caller has to test for a fatal failure after recursing.
void Walk(int depth, int ply) {
    walkedNodes++;
    ASSERT_EQ(CheckPosition(), nullptr);
    const auto all = Generate(GenerateAllMoves, ply);
    auto split = Generate(GenerateCaptures, ply);
    const auto quiet = Generate(GenerateQuietMoves, ply);
    split.insert(quiet.begin(), quiet.end());
    ASSERT_EQ(split, all) << "captures + quiet moves differ from all moves";

    const std::set<MoveCode> legal = Filtered(GenerateAllMoves, ply);
    ASSERT_EQ(legal, LegalByPlaying(all)) << "the legality filter disagrees with playing the moves";
    const int s = pos.sideToMove;
    if (SquareAttacked(pos.kingSquare[s], s ^ 1)) {
        ASSERT_EQ(Filtered(GenerateEvasions, ply), legal) << "evasions differ from the legal moves in check";
    } else {
        ASSERT_TRUE(Generate(GenerateEvasions, ply).empty());
    }
    if (depth == 0) return;

    // The checks above have overwritten this ply's list, so it is built again. The children's
    // lists start where this one ends, which keeps these entries intact during the recursion.
    GenerateLegalMoves(ply);
    const int count = PlyMoveCount(ply);
    for (int i = 0; i < count; i++) {
        const Snapshot before = TakeSnapshot();
        MoveEntry *entry = plyStart[ply] + i;
        // Read before the move is played, because afterwards the moving piece stands on that
        // square.
        const int capturedKind = pieceOn[MoveTo(entry->move)];
        ASSERT_EQ(ApplyMove(s, &entry->move), 1);
        ASSERT_EQ(MoveCaptured(entry->move), capturedKind);
        Walk(depth - 1, ply + 1);
        if (::testing::Test::HasFatalFailure()) return;
        RetractMove(s ^ 1, &entry->move);
        ASSERT_EQ(CheckPosition(), nullptr);
        ASSERT_EQ(Difference(before, TakeSnapshot()), "") << "after retracting " << Coordinates(entry->move);
    }
}

class ConsistencyWalk : public ::testing::TestWithParam<PerftFile> {};

TEST_P(ConsistencyWalk, EveryNodeChecksOut) {
    const PerftFile &file = GetParam();
    const auto cases = ReadPerftFile(FixturePath(file.name));
    const unsigned long long nodeBudget = SANITIZED ? 2000 : 10000;
    // The marcel file is large: walk a spread of its positions only.
    const size_t stride = cases.size() > 500 ? cases.size() / 100 : 1;
    for (size_t i = 0; i < cases.size(); i += stride) {
        const PerftCase &c = cases[i];
        SetPosition(c.fen);
        int depth = 0;
        // Keeps the deepest depth that fits: counts of 20, 400 and 8902 give depth 3 with 10000
        // nodes, but depth 2 with 2000.
        for (int d = 1; d < (int)c.counts.size(); d++)
            if (c.counts[d] && c.counts[d] <= nodeBudget) depth = d;
        if (depth == 0) depth = 2;  // only deep counts published: a shallow walk still checks every node
        walkedNodes = 0;
        Walk(depth, 0);
        if (HasFatalFailure()) {
            ADD_FAILURE() << "in " << c.fen;
            return;
        }
        // The fallback depth of 2 may lie beyond the published counts or fall on a zero entry.
        if (depth < (int)c.counts.size() && c.counts[depth]) {
            // The walk counts inner nodes as well as leaves, hence at least: 20 moves and 400
            // leaves make 421 nodes with the root.
            EXPECT_GE(walkedNodes, c.counts[depth]) << c.fen;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Files, ConsistencyWalk, ::testing::ValuesIn(PERFT_FILES),
                         [](const ::testing::TestParamInfo<PerftFile> &p) { return "file" + std::to_string(p.index); });

}  // namespace

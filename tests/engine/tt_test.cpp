// The transposition table: two-slot replacement, mate-score distances,
// quiescence entries, shallow entries and the principal-variation lookup.
#include <gtest/gtest.h>

#include "engine/hashtable.h"
#include "engine/position.h"
#include "tests/support/test_util.h"

namespace {

// Works on keys of its own choosing and puts the position's key back.
class TransTable : public ::testing::Test {
  protected:
    void SetUp() override {
        savedKey = positionKey;
        ClearTransTables();
        ttProbeCount = ttHitCount = ttStoreCount = ttCollisionCount = 0;
    }
    void TearDown() override {
        positionKey = savedKey;
        ClearTransTables();
    }
    // A key whose low half selects the pair of index `index`, told apart from
    // its neighbours by the high half.
    static HashKey Key(uint32_t index, uint32_t high) { return ((HashKey)high << 32) | index; }
    HashKey savedKey = 0;
};

const MoveCode E2E4 = MakeMoveCode(E2, E4);
const MoveCode D2D4 = MakeMoveCode(D2, D4);
const MoveCode G1F3 = MakeMoveCode(G1, F3);

TEST_F(TransTable, StoredResultComesBackWithItsBound) {
    positionKey = Key(40, 7);
    struct {
        int alpha, beta, score, flag;
    } const cases[] = {{-50, 50, 10, 1}, {-50, 50, 50, 2}, {-50, 50, 80, 2}, {-50, 50, -50, 3}, {-50, 50, -90, 3}};
    for (const auto &c : cases) {
        TTStore(WHITE, 4, 3, c.alpha, c.beta, c.score, E2E4);
        int score = 0;
        MoveCode move = 0;
        EXPECT_EQ(TTProbe(WHITE, 4, 3, &score, &move), c.flag) << c.score;
        EXPECT_EQ(score, c.score);
        EXPECT_EQ(move, E2E4);
    }
    // The side to move selects the table: the other one knows nothing.
    int score = 0;
    MoveCode move = 0;
    EXPECT_EQ(TTProbe(BLACK, 4, 3, &score, &move), 0);
    positionKey = Key(40, 8);
    EXPECT_EQ(TTProbe(WHITE, 4, 3, &score, &move), 0);
    EXPECT_EQ(ttProbeCount, 7);
    EXPECT_EQ(ttHitCount, 5);
}

TEST_F(TransTable, ShallowerStoreGoesToTheAlwaysReplaceSlot) {
    // Index 41 shares the pair (40, 41) with index 40.
    const HashKey deep = Key(40, 1), shallow = Key(41, 2), deeper = Key(40, 3);
    positionKey = deep;
    TTStore(WHITE, 5, 1, -100, 100, 11, E2E4);
    positionKey = shallow;
    TTStore(WHITE, 3, 1, -100, 100, 22, D2D4);
    EXPECT_EQ(ttTable[WHITE][40].keyHigh, 1u);
    EXPECT_EQ(ttTable[WHITE][41].keyHigh, 2u);
    EXPECT_EQ(ttCollisionCount, 0);

    // A store of at least the preferred slot's depth pushes its old content
    // into the always-replace slot, which loses what it held.
    positionKey = deeper;
    TTStore(WHITE, 5, 1, -100, 100, 33, G1F3);
    EXPECT_EQ(ttTable[WHITE][40].keyHigh, 3u);
    EXPECT_EQ(ttTable[WHITE][41].keyHigh, 1u);
    EXPECT_EQ(ttCollisionCount, 1);
    EXPECT_EQ(ttStoreCount, 3);

    int score = 0;
    MoveCode move = 0;
    positionKey = deep;
    EXPECT_EQ(TTProbe(WHITE, 5, 1, &score, &move), 1);
    EXPECT_EQ(score, 11);
    EXPECT_EQ(move, E2E4);
    positionKey = shallow;
    EXPECT_EQ(TTProbe(WHITE, 1, 1, &score, &move), 0);

    // Another shallow store replaces the always-replace slot and counts.
    positionKey = shallow;
    TTStore(WHITE, 2, 1, -100, 100, 44, D2D4);
    EXPECT_EQ(ttTable[WHITE][41].keyHigh, 2u);
    EXPECT_EQ(ttCollisionCount, 2);
}

TEST_F(TransTable, MateScoresAreKeptAsDistanceFromTheNode) {
    positionKey = Key(100, 5);
    // Mated at ply 9 (9 - 32769), seen from the side to mate at ply 6.
    const int s = 32769 - 9;
    TTStore(BLACK, 3, 6, -32767, 32767, s, E2E4);
    EXPECT_EQ(ttTable[BLACK][100].score, s + 6);
    int score = 0;
    MoveCode move = 0;
    EXPECT_EQ(TTProbe(BLACK, 3, 4, &score, &move), 1);
    EXPECT_EQ(score, s + 2);  // two plies nearer the root, two plies longer
    // A mate score is used whatever the depth asked for.
    EXPECT_EQ(TTProbe(BLACK, 20, 6, &score, &move), 1);
    EXPECT_EQ(score, s);

    positionKey = Key(200, 5);
    const int mated = 7 - 32769;
    TTStore(BLACK, 3, 6, -32767, 32767, mated, E2E4);
    EXPECT_EQ(ttTable[BLACK][200].score, mated - 6);
    EXPECT_EQ(TTProbe(BLACK, 3, 4, &score, &move), 1);
    EXPECT_EQ(score, mated - 2);

    // Ordinary scores are stored as they are.
    positionKey = Key(300, 5);
    TTStore(BLACK, 3, 6, -32767, 32767, 32512, E2E4);
    EXPECT_EQ(ttTable[BLACK][300].score, 32512);
}

TEST_F(TransTable, ShallowEntryGivesOnlyItsMove) {
    positionKey = Key(60, 9);
    TTStore(WHITE, 2, 2, -20, 20, 5, D2D4);
    int score = 0;
    MoveCode move = 0;
    EXPECT_EQ(TTProbe(WHITE, 4, 2, &score, &move), 4);
    EXPECT_EQ(move, D2D4);
    EXPECT_EQ(TTProbe(WHITE, 2, 2, &score, &move), 1);
}

TEST_F(TransTable, QuiescenceEntryIsMarked) {
    positionKey = Key(80, 9);
    TTStore(WHITE, 0, 7, -20, 20, 300, G1F3);
    EXPECT_EQ(ttTable[WHITE][80].flag, 5);
    int score = 0;
    MoveCode move = 0;
    EXPECT_EQ(TTProbe(WHITE, 1, 7, &score, &move), 5);
    EXPECT_EQ(TTProbe(WHITE, 0, 7, &score, &move), 5);
    EXPECT_EQ(move, G1F3);
}

TEST_F(TransTable, BestMoveMatchesTheRootScoreByParity) {
    MoveCode move = 0;
    // At an odd ply the node's score is the root's, at an even ply its negation.
    positionKey = Key(500, 1);
    TTStore(WHITE, 3, 3, -100, 100, 42, E2E4);
    EXPECT_TRUE(TTBestMove(WHITE, 3, 42, &move));
    EXPECT_EQ(move, E2E4);
    EXPECT_FALSE(TTBestMove(WHITE, 3, -42, &move));
    positionKey = Key(502, 1);
    TTStore(BLACK, 3, 2, -100, 100, -42, D2D4);
    EXPECT_TRUE(TTBestMove(BLACK, 2, 42, &move));
    EXPECT_EQ(move, D2D4);
    // A mate score is read back at the ply asked for: the root's mate in 2
    // (32765) is, at ply 3, a mate two plies nearer.
    positionKey = Key(504, 1);
    TTStore(WHITE, 2, 3, -32767, 32767, 32765, G1F3);
    EXPECT_TRUE(TTBestMove(WHITE, 3, 32765, &move));
    EXPECT_FALSE(TTBestMove(WHITE, 5, 32765, &move));
    // The always-replace slot is looked at too.
    positionKey = Key(600, 1);
    TTStore(WHITE, 5, 3, -100, 100, 1, E2E4);
    positionKey = Key(601, 2);
    TTStore(WHITE, 1, 3, -100, 100, 9, D2D4);
    EXPECT_TRUE(TTBestMove(WHITE, 3, 9, &move));
    EXPECT_EQ(move, D2D4);
}

}  // namespace

// Hash keys: the fixed code generator, from-scratch keys, incremental upkeep,
// and the start-of-game set-up.
#include <gtest/gtest.h>

#include "engine/hashtable.h"
#include "engine/makemove.h"
#include "tests/support/test_util.h"

namespace {

const char *const START = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -";

std::vector<HashKey> AllCodes() {
    std::vector<HashKey> all;
    for (int c = 0; c < 2; c++)
        for (int k = PAWN; k <= KING; k++)
            for (int s = 0; s < 64; s++) all.push_back(pieceCode[c][k][s]);
    for (int s = 0; s < 64; s++) all.push_back(epCode[s]);
    for (int i = 0; i < 4; i++) all.push_back(castleCode[i]);
    all.push_back(sideCode);
    return all;
}

TEST(Keys, FirstCodesComeFromTheSeedSums) {
    // Draw k of the generator pairs seed words 54 - k and 23 - k, as long as
    // neither index has wrapped.
    auto code = [](int k) {
        const uint32_t high = KEY_SEED[54 - 2 * k] + KEY_SEED[23 - 2 * k];
        const uint32_t low = KEY_SEED[53 - 2 * k] + KEY_SEED[22 - 2 * k];
        return ((HashKey)high << 32) | low;
    };
    EXPECT_EQ(pieceCode[WHITE][PAWN][0], code(0));
    EXPECT_EQ(pieceCode[WHITE][PAWN][1], code(1));
    EXPECT_EQ(pieceCode[WHITE][PAWN][5], code(5));
    EXPECT_EQ(pieceCode[WHITE][EMPTY][10], 0u);
    EXPECT_NE(sideCode, 0u);
    // All 837 codes are distinct.
    std::vector<HashKey> all = AllCodes();
    std::sort(all.begin(), all.end());
    EXPECT_EQ(std::unique(all.begin(), all.end()), all.end());
    EXPECT_EQ(all.size(), 837u);
}

// The engine may be started again in one process (the handheld's tests start
// it for every game): the book's keys and the table slots must stay those of
// the first start.
TEST(Keys, CodesAreDrawnAgainTheSameAtEveryStart) {
    const std::vector<HashKey> first = AllCodes();
    GenerateKeyCodes();
    EXPECT_EQ(AllCodes(), first);
    GenerateKeyCodes();
    EXPECT_EQ(AllCodes(), first);
}

TEST(Keys, InitialPositionKeysAreTheirSums) {
    NewGame();
    StartHistoryHere();
    HashKey pawns = 0, pieces = 0;
    for (int s = 0; s < 64; s++) {
        if (INITIAL_LAYOUT[s] == EMPTY) continue;
        const HashKey code = pieceCode[s < 32 ? WHITE : BLACK][INITIAL_LAYOUT[s]][s];
        if (INITIAL_LAYOUT[s] == PAWN) pawns ^= code;
        else pieces ^= code;
    }
    EXPECT_EQ(pawnKey, pawns);
    EXPECT_EQ(positionKey, pawns ^ pieces ^ castleCode[0] ^ castleCode[1] ^ castleCode[2] ^ castleCode[3]);
    EXPECT_EQ(gameCount, -1);
    EXPECT_EQ(gameHistory[0].keyBefore, positionKey);
    // The same position from FEN has the same keys.
    const HashKey key = positionKey;
    SetPosition(START);
    EXPECT_EQ(positionKey, key);
    EXPECT_EQ(pawnKey, pawns);
}

TEST(Keys, IncrementalKeysAfterE4AndNf6) {
    NewGame();
    StartHistoryHere();
    const HashKey start = positionKey;
    Play({"e2e4"});
    const HashKey afterE4 = positionKey;
    ComputeKeys();
    EXPECT_EQ(positionKey, afterE4);
    EXPECT_EQ(afterE4, start ^ pieceCode[WHITE][PAWN][E2] ^ pieceCode[WHITE][PAWN][E4] ^ epCode[E3] ^ sideCode);
    EXPECT_EQ(pos.epSquare, E3);
    Play({"g8f6"});
    const HashKey afterNf6 = positionKey;
    ComputeKeys();
    EXPECT_EQ(positionKey, afterNf6);
    EXPECT_EQ(afterNf6, afterE4 ^ epCode[E3] ^ sideCode ^ pieceCode[BLACK][KNIGHT][G8] ^ pieceCode[BLACK][KNIGHT][F6]);
    EXPECT_EQ(pos.epSquare, NO_SQUARE);
}

TEST(Keys, EnPassantSquareCountsEvenWithoutACapture) {
    SetPosition("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3");
    const HashKey with = positionKey;
    SetPosition("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq -");
    EXPECT_EQ(with, positionKey ^ epCode[E3]);
}

TEST(Keys, MoveCountsAndCapturesDoNotEnterTheKey) {
    // The same position reached directly and by a knight tour.
    NewGame();
    StartHistoryHere();
    const HashKey start = positionKey;
    Play({"g1f3", "g8f6", "f3g1", "f6g8"});
    EXPECT_EQ(positionKey, start);
    EXPECT_EQ(moveCountOn[G1], 2);
}

TEST(SetUp, InitialPositionFields) {
    NewGame();
    StartHistoryHere();
    EXPECT_EQ(pos.material[WHITE], 4400);
    EXPECT_EQ(pos.material[BLACK], 4400);
    EXPECT_EQ(pos.pieceMaterial[WHITE], 3600);
    EXPECT_EQ(pos.kingSquare[WHITE], 4);
    EXPECT_EQ(pos.kingSquare[BLACK], 60);
    EXPECT_EQ(pos.epSquare, -1);
    EXPECT_EQ(pos.castleRights, 15);
    EXPECT_EQ(pos.sideToMove, WHITE);
    EXPECT_EQ(CheckPosition(), nullptr);
    for (int s = 0; s < 64; s++) EXPECT_EQ(moveCountOn[s], 0);
    SetPosition("rnbqkb1r/pppppppp/5n2/8/8/5N2/PPPPPPPP/RNBQKB1R w KQkq -");
    EXPECT_EQ(moveCountOn[F3], 1);
    EXPECT_EQ(moveCountOn[F6], 1);
    EXPECT_EQ(moveCountOn[G1], 0);
    // Colour is not compared: a black rook on a1 counts as unmoved.
    SetPosition("4k3/8/8/8/8/8/8/r3K3 w - -");
    EXPECT_EQ(moveCountOn[A1], 0);
}

TEST(HashTables, SizesAreClampedPowersOfTwo) {
    const int saved = hashSize;
    struct {
        long request;
        int size;
    } const cases[] = {{1500, 1024}, {2048, 2048}, {0, 1024}, {-5, 1024}, {3000, 2048}};
    for (const auto &c : cases) {
        SetHashSize(c.request);
        EXPECT_EQ(hashSize, c.size) << c.request;
        EXPECT_EQ(ttMask, c.size - 1);
        EXPECT_EQ(pawnMask, PAWN_TABLE_SIZE - 1);
    }
    // A huge request stops at the cap, or lower where the machine (or a
    // 32-bit address space) cannot hold that much; still a power of two.
    SetHashSize(1L << 30);
    EXPECT_LE(hashSize, 1 << 26);
    EXPECT_GE(hashSize, 1 << 20);
    EXPECT_EQ(hashSize & (hashSize - 1), 0);
    EXPECT_EQ(ttMask, hashSize - 1);
    SetHashSize(saved);
}

}  // namespace

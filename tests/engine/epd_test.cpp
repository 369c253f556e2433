// Set-up from EPD text and the playability check.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/evaluate.h"
#include "records/epd.h"
#include "tests/support/test_util.h"

namespace {

TEST(Epd, AcceptedAndRejectedTexts) {
    struct {
        const char *text;
        int result;
    } const cases[] = {
        {"8/8/8/8/8/8/8/8 w - -", 0},                 // empty board: set up, but not playable
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 0},
        {"rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e4", 1},  // en passant on rank 4
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR x KQkq -", 1},    // side
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkX -", 1},    // castling letter
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w", 1},           // truncated
        {"rnbqkbnr/pppppppp/9/8/8/8/PPPPPPPP/RNBQKBNR w - -", 1},       // nine squares
        {"rnbqkbnrp/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w - -", 1},      // piece beyond h
        {"8/8/8/8/8/8/8/8/8 w - -", 1},                                   // nine ranks
        {"8x/8/8/8/8/8/8/8 w - -", 1},                                    // full rank not ended by /
        {"", 1},
        {"k7/8/8/8/8/8/8/7K w - - bm Kg2; id \"x\";", 0},
        {"k7/8/8/8/8/8/8/7K w - - 3 40 bm Kg2;", 0},                     // counters, then operations
        {"k7/8/8/8/44/8/8/7K w - -", 0},                                 // two digits for one run
        {"k7/8/8/8/8/8/8/6K w - -", 1},                                  // a short rank
        {"k7/8/8/8/8/8/7K w - -", 1},                                    // seven ranks
        {"k7/8/8/8/8/8/8/7K w - - 3", 1},                                // half a pair of counters
        {"k7/8/8/8/8/8/8/7K w - - 3 x", 1},
        {"k7/8/8/8/8/8/8/7K w - - 10000 4", 1},                          // past any fifty-move count

    };
    for (const auto &c : cases) EXPECT_EQ(SetupFromEpd(c.text), c.result) << c.text;
}

TEST(Epd, OperationsAndEnPassant) {
    ASSERT_EQ(SetupFromEpd("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 bm e5; id \"after e4\";"), 0);
    EXPECT_EQ(pos.sideToMove, BLACK);
    EXPECT_EQ(pos.epSquare, E3);
    EXPECT_STREQ(epdBestMove, "e5");
    EXPECT_STREQ(epdId, "\"after e4\"");
    EXPECT_EQ(PositionIsLegal(), 1);
    EXPECT_EQ(CheckPosition(), nullptr);
    EXPECT_EQ(gamePhase, 1);
    ASSERT_EQ(SetupFromEpd("4k3/8/8/8/8/8/8/4K3 w - -"), 0);
    EXPECT_STREQ(epdBestMove, "");
    EXPECT_STREQ(epdId, "");
    EXPECT_EQ(gamePhase, 8);
    EXPECT_EQ(pos.pieceMaterial[WHITE], 0);
}

TEST(Epd, PlayabilityCheck) {
    struct {
        const char *fen;
        int legal;
    } const cases[] = {
        {"8/8/8/8/8/8/8/8 w - -", 0},                                 // no kings
        {"4k3/8/8/8/8/8/8/4KK2 w - -", 0},                            // two white kings
        {"4k3/8/8/8/8/8/8/R3K3 w - -", 1},
        {"4k3/8/8/8/8/8/8/4R1K1 w - -", 0},                           // side not to move in check
        {"4k3/8/8/8/8/8/8/4K2R w K -", 1},
        {"4k3/8/8/8/8/8/8/4K1R1 w K -", 0},                           // right without the rook
        {"4k3/8/8/8/8/8/8/3K3R w K -", 0},                            // right without the king
        {"r3k3/8/8/8/8/8/8/4K3 w q -", 1},
        {"r3k3/8/8/8/8/8/8/4K3 w k -", 0},
        {"4k3/8/8/3pP3/8/8/8/4K3 w - d6", 1},
        {"4k3/8/8/4P3/8/8/8/4K3 w - d6", 0},                          // no pawn beyond the square
        {"4k3/8/8/8/3pP3/8/8/4K3 w - d3", 0},                         // wrong rank for the side to move
        {"4k3/8/3n4/3pP3/8/8/8/4K3 w - d6", 0},                       // the square is occupied
        {"3Pk3/8/8/8/8/8/8/4K3 w - -", 0},                            // a pawn on the last rank
        {"4k3/8/8/8/8/8/8/p3K3 w - -", 0},                            // a pawn on the first rank
        {"4k3/8/8/8/8/8/PPPPPPP1/QQ2K3 w - -", 1},                    // a queen for the missing pawn
        {"4k3/8/8/8/8/8/1PPPPPP1/QQQRRRK1 w - -", 0},                 // three promoted, two pawns missing
        {"4k3/8/3N4/8/8/8/8/4RK2 b - -", 1},                          // a double check
        {"4k3/8/3N4/1B6/8/8/8/4RK2 b - -", 0},                        // a triple check
    };
    for (const auto &c : cases) {
        ASSERT_EQ(SetupFromEpd(c.fen), 0) << c.fen;
        EXPECT_EQ(PositionIsLegal(), c.legal) << c.fen;
    }
}

TEST(Epd, SideWithoutKingGetsItsHomeSquare) {
    ASSERT_EQ(SetupFromEpd("8/8/8/8/8/8/8/3QK3 b - -"), 0);
    EXPECT_EQ(pos.kingSquare[WHITE], E1);
    EXPECT_EQ(pos.kingSquare[BLACK], E8);
    EXPECT_EQ(PositionIsLegal(), 0);
}

}  // namespace

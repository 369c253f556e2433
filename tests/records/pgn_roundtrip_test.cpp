// Loading and saving PGN: games of masters and annotated games come back
// with the same moves, tags and comments after a save and a second load.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/flags.h"
#include "engine/position.h"
#include "records/pgn.h"
#include "records/pgn_file.h"
#include "tests/support/engine_settings.h"
#include "tests/support/pgn_util.h"
#include "tests/support/session.h"
#include "tests/support/test_util.h"

namespace {

// Everything a load puts into the engine, as text.
struct Game {
    std::vector<std::string> header;
    std::vector<std::string> moves;  // text, the move code and the comment of each entry
    std::string position;
};

Game Loaded() {
    Game g;
    const PgnHeader &h = pgnHeader;
    for (const char *field : {h.event, h.site, h.date, h.round, h.white, h.black, h.result, h.whiteElo, h.blackElo,
                              h.gameComment, h.otherTags})
        g.header.push_back(OrNull(field));
    for (int i = 0; i <= gameCount; i++)
        g.moves.push_back(std::string(gameHistory[i].text) + " " + std::to_string(gameHistory[i].move) + " " +
                          OrNull(gameHistory[i].comment));
    const Snapshot s = TakeSnapshot();
    g.position = std::string((const char *)&s.position, sizeof s.position);
    return g;
}

class PgnRoundTrip : public EngineSettingsTest {
  protected:
    void SetUp() override {
        EngineSettingsTest::SetUp();
        UseFixedDate();
        opponentName[0] = 0;
        myRating = opponentRating = 0;
    }
    void TearDown() override {
        NewGame();
        EngineSettingsTest::TearDown();
    }
    // Loads path, saves it, loads the save, and checks what came back; the
    // first load is returned.
    Game RoundTrip(const std::string &path) {
        Game first;
        ::testing::internal::CaptureStdout();
        EXPECT_EQ(LoadPgn(path.c_str()), 0);
        first = Loaded();
        EXPECT_EQ(SavePgn("saved.pgn", nullptr, 0), 0);
        const std::string saved = ReadFileBytes("saved.pgn");
        EXPECT_EQ(LoadPgn("saved.pgn"), 0);
        const std::string messages = ::testing::internal::GetCapturedStdout();
        EXPECT_EQ(messages, "") << path;
        const Game second = Loaded();
        // Tags the game did not have are made up by the save: "?" where
        // nothing is known, the date of the clock, the engine as Black, "-"
        // for ratings; a game without a result gets the board's or "*".
        const char *madeUp[] = {"?", "?", "2026.03.07", "?", "?", "Quorn Chess 5.07", nullptr, "-", "-"};
        for (size_t i = 0; i < first.header.size(); i++) {
            if (i == 6 && first.header[i] == "(null)") {
                EXPECT_TRUE(second.header[i] == "*" || second.header[i] == "1-0" || second.header[i] == "0-1" ||
                            second.header[i] == "1/2-1/2")
                    << path << "\n" << saved;
                continue;
            }
            const std::string expected =
                first.header[i] == "(null)" && i < 9 && madeUp[i] ? madeUp[i] : first.header[i];
            EXPECT_EQ(second.header[i], expected) << path << " header field " << i << "\n" << saved;
        }
        EXPECT_EQ(second.moves, first.moves) << path << "\n" << saved;
        EXPECT_EQ(second.position, first.position) << path;
        // A second save of what came back writes the same file.
        ::testing::internal::CaptureStdout();
        SavePgn("again.pgn", nullptr, 0);
        ::testing::internal::GetCapturedStdout();
        EXPECT_EQ(ReadFileBytes("again.pgn"), saved) << path;
        return first;
    }
    ScratchDirectory dir;
};

std::vector<std::string> GamesOf(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    const std::string text = s.str();
    std::vector<std::string> games;
    size_t start = text.find("[Event ");
    while (start != std::string::npos) {
        const size_t next = text.find("\n[Event ", start + 1);
        games.push_back(text.substr(start, next == std::string::npos ? std::string::npos : next + 1 - start));
        start = next == std::string::npos ? next : next + 1;
    }
    return games;
}

// Every 20th of the master games the opening book is compiled from.
TEST_F(PgnRoundTrip, GamesOfMasters) {
    const std::vector<std::string> games = GamesOf(std::string(QUORN_SOURCE_DIR) + "/data/book.pgn");
    ASSERT_GT(games.size(), 7000u);
    size_t total = 0, moves = 0;
    for (size_t i = 0; i < games.size(); i += 20) {
        WriteFileBytes("game.pgn", games[i]);
        moves += RoundTrip("game.pgn").moves.size();
        total++;
        if (HasFailure()) {
            ADD_FAILURE() << "game " << i + 1 << " of data/book.pgn";
            return;
        }
    }
    EXPECT_GT(total, 350u);
    // The games were read to their ends, not just begun.
    EXPECT_GT(moves, total * 60);
}

TEST_F(PgnRoundTrip, CommentsVariationsAndTheFirstGameOnly) {
    const Game g = RoundTrip(FixturePath("pgn/annotated.pgn"));
    ASSERT_EQ(g.moves.size(), 85u);
    EXPECT_EQ(g.header[0], "Annotated test game");
    EXPECT_EQ(g.header[9], "{Played for the tests.}{The king's pawn}");
    EXPECT_EQ(g.header[10], "[ECO \"C60\"]\n[WhiteTitle \"GM\"]\n");
    EXPECT_EQ(g.moves[5].substr(g.moves[5].find('{')), "{The Morphy defence; (3... Nf6 is the Berlin)}");
    EXPECT_EQ(g.moves[6].substr(g.moves[6].find('(')), "(4. Bxc6 dxc6 5. O-O)");
    EXPECT_EQ(g.moves[7].substr(g.moves[7].find(';')), "; a comment to the end of the line\n");
    EXPECT_EQ(g.moves[8].substr(g.moves[8].find('$')), "$1");

    // The save: the comment after Black's third move ends the line, and
    // White's fourth starts the next.
    const std::string saved = ReadFileBytes("saved.pgn");
    EXPECT_NE(saved.find("[WhiteTitle \"GM\"]\n\n\n{Played for the tests.}{The king's pawn}\n\n"
                         "1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 \n{The Morphy defence; (3... Nf6 is the Berlin)}\n"
                         "4. Ba4 \n(4. Bxc6 dxc6 5. O-O)\n4... Nf6 \n; a comment to the end of the line\n5. O-O \n$1\n"
                         "5... Be7 6. Re1"),
              std::string::npos)
        << saved;
    EXPECT_EQ(saved.find("Second game"), std::string::npos);
}

// The FEN comes back, and the moves are numbered from it: Black's first
// move is "1...", White's answer "2.".
TEST_F(PgnRoundTrip, GameFromAPositionWithBlackToMove) {
    const Game g = RoundTrip(FixturePath("pgn/black_starts.pgn"));
    ASSERT_EQ(g.moves.size(), 5u);
    EXPECT_EQ(pos.sideToMove, WHITE);
    const std::string saved = ReadFileBytes("saved.pgn");
    EXPECT_NE(saved.find("[SetUp \"1\"]\n[FEN \"4k3/8/8/8/8/8/4P3/4K3 b - - 0 1\"]\n\n1... Kd7 2. e4 Ke6 3. Ke2 \n"
                         "{king to the centre}\n3... Ke5 *\n\n"),
              std::string::npos)
        << saved;
}

TEST_F(PgnRoundTrip, LoadingReadsEachFileFromItsStart) {
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(LoadPgn(FixturePath("pgn/annotated.pgn").c_str()), 0);
    EXPECT_EQ(gameCount, 84);
    EXPECT_EQ(LoadPgn(FixturePath("pgn/black_starts.pgn").c_str()), 0);
    EXPECT_EQ(gameCount, 4);
    EXPECT_STREQ(pgnHeader.event, "From a position");
    EXPECT_EQ(LoadPgn("missing.pgn"), -1);
    // A directory opens, but its read would end the program in the scanner.
    EXPECT_EQ(LoadPgn("."), -1);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Cannot open file missing.pgn\nCannot open file .\n");
    // A failed load leaves the game that was there.
    EXPECT_EQ(gameCount, 4);
    // The command loads the same way; the game goes on from its last move.
    EXPECT_EQ(RunLine("pgnload " + FixturePath("pgn/annotated.pgn")).out, "");
    EXPECT_EQ(gameCount, 84);
    EXPECT_EQ(pos.sideToMove, BLACK);
    EXPECT_EQ(RunLine(Coordinates(LegalMoves()[0])).result, 0);
    EXPECT_EQ(gameCount, 85);
}

}  // namespace

// The PGN writer: the header made up for a new game or taken from loaded
// tags, the wrapped movetext with comments, and saves that fail.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <string>

#include "engine/flags.h"
#include "records/pgn.h"
#include "records/pgn_file.h"
#include "tests/support/engine_settings.h"
#include "tests/support/file_limit.h"
#include "tests/support/pgn_util.h"
#include "tests/support/session.h"
#include "tests/support/test_util.h"

namespace {

class PgnWriter : public EngineSettingsTest {
  protected:
    void SetUp() override {
        EngineSettingsTest::SetUp();
        UseFixedDate();
        NewGame();
        StartHistoryHere();
        opponentName[0] = 0;
        myRating = opponentRating = 0;
    }
    void TearDown() override {
        for (int i = 0; i < HISTORY_SIZE; i++) {
            free(gameHistory[i].comment);
            gameHistory[i].comment = nullptr;
        }
        ClearPgnHeader();
        opponentName[0] = 0;
        myRating = opponentRating = 0;
        EngineSettingsTest::TearDown();
    }
    ScratchDirectory dir;
};

const char *const NEW_GAME_HEADER =
    "[Event \"\"]\n"
    "[Site \"\"]\n"
    "[Date \"2026.03.07\"]\n"
    "[Round \"\"]\n"
    "[White \"\"]\n"
    "[Black \"Quorn Chess 5.07\"]\n"
    "[WhiteELO \"0\"]\n"
    "[BlackELO \"0\"]\n"
    "[Result \"\"]\n";

TEST_F(PgnWriter, NewGameInWriteMode) {
    EXPECT_EQ(SavePgn("new.pgn", nullptr, 0), 0);
    EXPECT_EQ(ReadFileBytes("new.pgn"), std::string(NEW_GAME_HEADER) + "\n\n\n");
    // Overwriting replaces the whole file; appending adds a second game.
    EXPECT_EQ(SavePgn("new.pgn", nullptr, 0), 0);
    EXPECT_EQ(ReadFileBytes("new.pgn"), std::string(NEW_GAME_HEADER) + "\n\n\n");
    EXPECT_EQ(SavePgn("new.pgn", nullptr, 1), 0);
    EXPECT_EQ(ReadFileBytes("new.pgn"), std::string(NEW_GAME_HEADER) + "\n\n\n" + NEW_GAME_HEADER + "\n\n\n");
}

TEST_F(PgnWriter, HeaderForTheComputerAsWhiteAndFromLoadedTags) {
    computerSide = WHITE;
    snprintf(opponentName, sizeof opponentName, "Ann");
    myRating = 2100;
    opponentRating = 1900;
    Play({"e2e4"});
    snprintf(gameHistory[0].text, sizeof gameHistory[0].text, "e4");
    SavePgn("white.pgn", "1-0 {Black resigns}", 0);
    EXPECT_EQ(ReadFileBytes("white.pgn"),
              "[Event \"\"]\n[Site \"\"]\n[Date \"2026.03.07\"]\n[Round \"\"]\n"
              "[White \"Quorn Chess 5.07\"]\n[Black \"Ann\"]\n[WhiteELO \"2100\"]\n[BlackELO \"1900\"]\n"
              "[Result \"1-0\"]\n\n1. e4 1-0 {Black resigns}\n\n");

    pgnHeader.event = strdup("Match");
    pgnHeader.site = strdup("Here");
    pgnHeader.date = strdup("1901.??.??");
    pgnHeader.round = strdup("3");
    pgnHeader.white = strdup("A \"quoted\" name");
    pgnHeader.black = strdup("B");
    pgnHeader.result = strdup("0-1");
    pgnHeader.whiteElo = strdup("2500");
    pgnHeader.blackElo = strdup("2600");
    pgnHeader.otherTags = strdup("[ECO \"C20\"]\n");
    pgnHeader.gameComment = strdup("{A short game}");
    SavePgn("tags.pgn", "1-0", 0);
    EXPECT_EQ(ReadFileBytes("tags.pgn"),
              "[Event \"Match\"]\n[Site \"Here\"]\n[Date \"1901.??.??\"]\n[Round \"3\"]\n"
              "[White \"A \"quoted\" name\"]\n[Black \"B\"]\n[WhiteELO \"2500\"]\n[BlackELO \"2600\"]\n"
              "[Result \"0-1\"]\n[ECO \"C20\"]\n\n\n{A short game}\n\n1. e4 1-0\n\n");
}

// Forty moves of two-character text: every line ends at a move, none is
// longer than 79 characters, and together they hold the movetext unchanged.
TEST_F(PgnWriter, MovetextWrapsBeforeEightyColumns) {
    const char *cycle[4] = {"Nf3", "Nf6", "Ng1", "Ng8"};
    std::string expected;
    for (int i = 0; i < 40; i++) {
        Play({std::string(i % 4 == 0 ? "g1f3" : i % 4 == 1 ? "g8f6" : i % 4 == 2 ? "f3g1" : "f6g8")});
        // Two characters each, as the test asks of the wrapping.
        snprintf(gameHistory[gameCount].text, sizeof gameHistory[gameCount].text, "%.2s", cycle[i % 4] + 1);
        if (i % 2 == 0) expected += std::to_string(i / 2 + 1) + ". ";
        expected += std::string(cycle[i % 4] + 1, 2) + " ";
    }
    SavePgn("forty.pgn", "", 0);
    const std::string text = ReadFileBytes("forty.pgn");
    const std::string moves = text.substr(text.find("\n\n") + 2);
    std::string joined;
    size_t start = 0, lines = 0;
    for (size_t nl; (nl = moves.find('\n', start)) != std::string::npos && nl > start; start = nl + 1) {
        std::string line = moves.substr(start, nl - start);
        EXPECT_LE(line.size(), 79u) << line;
        lines++;
        // The last line keeps the space after its last move.
        if (line.back() == ' ') line.pop_back();
        joined += line + " ";
    }
    EXPECT_EQ(lines, 3u) << moves;
    EXPECT_EQ(joined, expected);
    const std::string first = expected.substr(0, expected.rfind(' ', 79));
    EXPECT_EQ(moves.substr(0, first.size() + 1), first + "\n");
}

TEST_F(PgnWriter, CommentsBreakTheMovetext) {
    Play({"e2e4", "e7e5", "g1f3", "b8c6", "f1b5", "a7a6", "b5a4"});
    const char *texts[] = {"e4", "e5", "Nf3", "Nc6", "Bb5", "a6", "Ba4"};
    for (int i = 0; i < 7; i++) snprintf(gameHistory[i].text, sizeof gameHistory[i].text, "%s", texts[i]);
    gameHistory[5].comment = strdup("{The Morphy defence}");
    gameHistory[6].comment = strdup("; retreat\n");
    SavePgn("comments.pgn", "*", 0);
    const std::string text = ReadFileBytes("comments.pgn");
    EXPECT_EQ(text.substr(text.find("\n\n") + 2),
              "1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 \n{The Morphy defence}\n4. Ba4 \n; retreat\n*\n\n");
}

TEST_F(PgnWriter, FailedWritesAreReported) {
    // The device's writes fail once it is full; /dev/full fails them all.
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(SavePgn("/dev/full", "", 1), -1);
    EXPECT_EQ(SavePgn("missing/game.pgn", "", 0), -1);
    EXPECT_EQ(SavePgn("missing/game.pgn", "", 1), -1);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "Cannot write to file /dev/full\nCannot write to file missing/game.pgn\n"
              "Cannot write to file missing/game.pgn\n");
}

// A save that runs out of room leaves the earlier game in place, with its
// permissions, and no half-written file beside it.
TEST_F(PgnWriter, FailedOverwriteKeepsTheEarlierFile) {
    const std::string earlier = "[Event \"Earlier\"]\n\n1. e4 *\n\n";
    WriteFileBytes("game.pgn", earlier);
    chmod("game.pgn", 0640);
    int result;
    ::testing::internal::CaptureStdout();
    {
        const FileSizeLimit limit(64);
        result = SavePgn("game.pgn", nullptr, 0);
    }
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Cannot write to file game.pgn\n");
    EXPECT_EQ(result, -1);
    EXPECT_EQ(ReadFileBytes("game.pgn"), earlier);
    EXPECT_EQ(system("test $(ls -A | wc -l) -eq 1"), 0);

    EXPECT_EQ(SavePgn("game.pgn", nullptr, 0), 0);
    EXPECT_EQ(ReadFileBytes("game.pgn"), std::string(NEW_GAME_HEADER) + "\n\n\n");
    struct stat st;
    ASSERT_EQ(stat("game.pgn", &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(system("test $(ls -A | wc -l) -eq 1"), 0);
}

}  // namespace

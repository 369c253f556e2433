// The PGN writer: the header made up for a new game or taken from loaded
// tags, the wrapped movetext with comments, and saves that fail.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "book/temp_file.h"
#include "engine/flags.h"
#include "records/pgn.h"
#include "records/pgn_file.h"
#include "tests/support/engine_settings.h"
#include "tests/support/file_limit.h"
#include "tests/support/pgn_extract.h"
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

// Unknown values are "?" and unknown ratings "-", as the PGN standard asks;
// a game without a result yet is "*", in the tag and after the moves.
const char *const NEW_GAME_HEADER =
    "[Event \"?\"]\n"
    "[Site \"?\"]\n"
    "[Date \"2026.03.07\"]\n"
    "[Round \"?\"]\n"
    "[White \"?\"]\n"
    "[Black \"Quorn Chess 5.07\"]\n"
    "[Result \"*\"]\n"
    "[WhiteElo \"-\"]\n"
    "[BlackElo \"-\"]\n";
const char NEW_GAME_END[] = "\n*\n\n";

TEST_F(PgnWriter, NewGameInWriteMode) {
    EXPECT_EQ(SavePgn("new.pgn", nullptr, 0), 0);
    EXPECT_EQ(ReadFileBytes("new.pgn"), std::string(NEW_GAME_HEADER) + NEW_GAME_END);
    // Overwriting replaces the whole file; appending adds a second game.
    EXPECT_EQ(SavePgn("new.pgn", nullptr, 0), 0);
    EXPECT_EQ(ReadFileBytes("new.pgn"), std::string(NEW_GAME_HEADER) + NEW_GAME_END);
    EXPECT_EQ(SavePgn("new.pgn", nullptr, 1), 0);
    EXPECT_EQ(ReadFileBytes("new.pgn"), std::string(NEW_GAME_HEADER) + NEW_GAME_END + NEW_GAME_HEADER + NEW_GAME_END);
}

// A result text gives the Result tag its first part: up to a blank or the
// comment's brace, whichever comes first (no result there: the game goes on).
TEST_F(PgnWriter, ResultTagFromAResultText) {
    const struct {
        const char *text, *tag;
    } cases[] = {
        {"1-0 {Black resigns}", "1-0"},
        {"0-1{White resigns}", "0-1"},
        {"1/2-1/2", "1/2-1/2"},
        {"*", "*"},
        {"{no result}", "*"},
    };
    for (const auto &c : cases) {
        SavePgn("result.pgn", c.text, 0);
        const std::string file = ReadFileBytes("result.pgn");
        EXPECT_NE(file.find("\n[Result \"" + std::string(c.tag) + "\"]\n"), std::string::npos) << c.text << "\n"
                                                                                               << file;
    }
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
              "[Event \"?\"]\n[Site \"?\"]\n[Date \"2026.03.07\"]\n[Round \"?\"]\n"
              "[White \"Quorn Chess 5.07\"]\n[Black \"Ann\"]\n[Result \"1-0\"]\n[WhiteElo \"2100\"]\n"
              "[BlackElo \"1900\"]\n\n1. e4 {Black resigns} 1-0\n\n");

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
    // The loaded result holds only for the game as it was loaded.
    pgnResultAt = gameCount;
    SavePgn("tags.pgn", nullptr, 0);
    EXPECT_EQ(ReadFileBytes("tags.pgn"),
              "[Event \"Match\"]\n[Site \"Here\"]\n[Date \"1901.??.??\"]\n[Round \"3\"]\n"
              "[White \"A \"quoted\" name\"]\n[Black \"B\"]\n[Result \"0-1\"]\n[WhiteElo \"2500\"]\n"
              "[BlackElo \"2600\"]\n[ECO \"C20\"]\n\n\n{A short game}\n\n1. e4 0-1\n\n");
    // The interface's result wins over the loaded one, in the tag too.
    SavePgn("tags.pgn", "1-0", 0);
    EXPECT_NE(ReadFileBytes("tags.pgn").find("[Result \"1-0\"]\n"), std::string::npos);
    EXPECT_NE(ReadFileBytes("tags.pgn").find("\n1. e4 1-0\n\n"), std::string::npos);
    Play({"e7e5"});
    SavePgn("tags.pgn", nullptr, 0);
    EXPECT_NE(ReadFileBytes("tags.pgn").find("[Result \"*\"]\n"), std::string::npos);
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
    // The knights' shuffle repeats the position: a draw by rule ends it.
    expected += "1/2-1/2 ";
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
    EXPECT_EQ(ReadFileBytes("game.pgn"), std::string(NEW_GAME_HEADER) + NEW_GAME_END);
    struct stat st;
    ASSERT_EQ(stat("game.pgn", &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(system("test $(ls -A | wc -l) -eq 1"), 0);
}

// Moves through the command line, so that each gets the text a save writes.
void Moves(const std::vector<std::string> &moves) {
    for (const std::string &m : moves) ASSERT_EQ(RunLine(m).out.find("Illegal"), std::string::npos) << m;
}

struct Ending {
    const char *name;
    const char *fen;  // empty: the initial position
    std::vector<std::string> moves;
    const char *resigned;  // the result a resignation records, or null
    const char *result;
};

const Ending ENDINGS[] = {
    {"mate", "", {"f2f3", "e7e5", "g2g4", "d8h4"}, nullptr, "0-1"},
    {"stalemate", "k7/8/8/1Q6/8/8/8/7K w - - 0 1", {"b5b6"}, nullptr, "1/2-1/2"},
    {"third repetition", "", {"g1f3", "g8f6", "f3g1", "f6g8", "g1f3", "g8f6", "f3g1", "f6g8"}, nullptr, "1/2-1/2"},
    {"resignation", "", {"e2e4", "e7e5"}, "0-1", "0-1"},
    {"in progress", "", {"e2e4", "e7e5", "g1f3"}, nullptr, "*"},
    {"Black first", "4k3/8/8/8/8/8/8/4K2R b K - 0 1", {"e8d7", "e1g1"}, nullptr, "*"},
};

void SetUpEnding(const Ending &e) {
    NewGame();
    StartHistoryHere();
    ClearPgnHeader();
    RunLine("force");
    if (*e.fen) SetPosition(e.fen);
    Moves(e.moves);
    if (e.resigned) RecordGameResult(e.resigned);
}

// pgn-extract reads each saved game, as the interface saves it and as
// pgnsave does, with the moves played and one result in the tag and after
// the moves; the appended file holds every game.
TEST_F(PgnWriter, PgnExtractReadsTheMovesAndTheResultOfEveryEnding) {
    ASSERT_EQ(access(PGN_EXTRACT_PATH, X_OK), 0) << "scripts/setup installs pgn-extract";
    for (const Ending &e : ENDINGS) {
        SetUpEnding(e);
        ::testing::internal::CaptureStdout();
        EXPECT_EQ(SavePgn("one.pgn", nullptr, 0), 0);
        EXPECT_EQ(SavePgn("all.pgn", nullptr, 1), 0);
        ::testing::internal::GetCapturedStdout();
        unlink("saved.pgn");
        RunLine("pgnsave saved.pgn");
        for (const char *file : {"one.pgn", "saved.pgn"}) {
            const Extracted x = ExtractGames(file);
            EXPECT_EQ(x.complaints, "") << e.name << " " << file << "\n" << ReadFileBytes(file);
            ASSERT_EQ(x.games.size(), 1u) << e.name << " " << file << "\n" << ReadFileBytes(file);
            EXPECT_EQ(x.games[0].moves, e.moves) << e.name << " " << file;
            EXPECT_EQ(x.games[0].tags.at("Result"), e.result) << e.name << " " << file;
            EXPECT_EQ(x.games[0].marker, e.result) << e.name << " " << file;
        }
    }
    const Extracted all = ExtractGames("all.pgn");
    EXPECT_EQ(all.complaints, "");
    ASSERT_EQ(all.games.size(), sizeof ENDINGS / sizeof ENDINGS[0]);
    for (size_t i = 0; i < all.games.size(); i++) {
        EXPECT_EQ(all.games[i].moves, ENDINGS[i].moves) << ENDINGS[i].name;
        EXPECT_EQ(all.games[i].marker, ENDINGS[i].result) << ENDINGS[i].name;
    }
}

// A game from a position with Black to move says where it starts, and its
// moves are numbered from there.
TEST_F(PgnWriter, GameFromBlackToMoveWritesItsFenAndNumbersFromIt) {
    SetUpEnding(ENDINGS[5]);
    ASSERT_EQ(SavePgn("black.pgn", nullptr, 0), 0);
    const std::string text = ReadFileBytes("black.pgn");
    EXPECT_NE(text.find("[SetUp \"1\"]\n[FEN \"4k3/8/8/8/8/8/8/4K2R b K - 0 1\"]\n\n1... Kd7 2. O-O *\n\n"),
              std::string::npos)
        << text;
    // The position the game stands at is untouched by finding where it began.
    EXPECT_EQ(gameCount, 1);
    EXPECT_EQ(CheckPosition(), nullptr);
    EXPECT_EQ(pos.sideToMove, BLACK);
    EXPECT_EQ(pieceOn[6], KING);
}

// Who played: two people are "?" unless named, the engine against itself
// is the engine twice.
TEST_F(PgnWriter, PlayersFollowWhoPlayed) {
    const struct {
        int players;
        const char *white, *black;
    } cases[] = {
        {PGN_ENGINE_AND_OPPONENT, "[White \"?\"]", "[Black \"Quorn Chess 5.07\"]"},
        {PGN_TWO_PEOPLE, "[White \"?\"]", "[Black \"?\"]"},
        {PGN_TWO_ENGINES, "[White \"Quorn Chess 5.07\"]", "[Black \"Quorn Chess 5.07\"]"},
    };
    for (const auto &c : cases) {
        pgnPlayers = c.players;
        SavePgn("players.pgn", nullptr, 0);
        const std::string text = ReadFileBytes("players.pgn");
        EXPECT_NE(text.find(c.white), std::string::npos) << c.players << "\n" << text;
        EXPECT_NE(text.find(c.black), std::string::npos) << c.players << "\n" << text;
    }
    pgnPlayers = PGN_ENGINE_AND_OPPONENT;
}

// An append that runs out of room is cut off again: the games before it
// stay whole, and a later append is a game of its own.
TEST_F(PgnWriter, AppendThatDoesNotFitLeavesTheEarlierGamesWhole) {
    SetUpEnding(ENDINGS[4]);
    ASSERT_EQ(SavePgn("games.pgn", nullptr, 1), 0);
    ASSERT_EQ(SavePgn("games.pgn", nullptr, 1), 0);
    const std::string earlier = ReadFileBytes("games.pgn");
    gameHistory[1].comment = strdup(("{" + std::string(1 << 20, 'x') + "}").c_str());
    int result;
    ::testing::internal::CaptureStdout();
    {
        const FileSizeLimit limit(earlier.size() + 65536);
        result = SavePgn("games.pgn", nullptr, 1);
    }
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Cannot write to file games.pgn\n");
    EXPECT_EQ(result, -1);
    EXPECT_EQ(ReadFileBytes("games.pgn"), earlier);
    free(gameHistory[1].comment);
    gameHistory[1].comment = nullptr;
    ASSERT_EQ(SavePgn("games.pgn", nullptr, 1), 0);
    EXPECT_EQ(ExtractGames("games.pgn").games.size(), 3u);
}

// Temporary files are hidden, recognised by their shape and swept away;
// nothing else is.
TEST_F(PgnWriter, TemporaryFilesAreHiddenAndStaleOnesRemoved) {
    char temp[256];
    const int fd = CreateTempBeside("sub/game.pgn", temp, sizeof temp);
    EXPECT_EQ(fd, -1) << "no folder, no file";
    ASSERT_EQ(system("mkdir sub sub/.b.pgn-abcdef.tmp && touch sub/game.pgn sub/.resume.pgn sub/a-abcdef.tmp "
                     "sub/.a.tmp sub/.x-abcde.tmp"),
              0);
    const int made = CreateTempBeside("sub/game.pgn", temp, sizeof temp);
    ASSERT_GE(made, 0);
    close(made);
    const std::string name = std::string(temp).substr(4);
    EXPECT_EQ(name.rfind(".game.pgn-", 0), 0u) << name;
    EXPECT_TRUE(IsTempName(name.c_str())) << name;
    ASSERT_EQ(system("touch sub/.book.dat-Zz09aB.tmp"), 0);
    // One still being written is not stale.
    char open[256];
    const int writing = CreateTempBeside("sub/other.pgn", open, sizeof open);
    ASSERT_GE(writing, 0);
    RemoveStaleTemps("sub");
    EXPECT_TRUE(FileExists(open));
    close(writing);
    unlink(open);
    EXPECT_FALSE(FileExists(temp));
    EXPECT_FALSE(FileExists("sub/.book.dat-Zz09aB.tmp"));
    for (const char *kept : {"sub/game.pgn", "sub/.resume.pgn", "sub/a-abcdef.tmp", "sub/.a.tmp", "sub/.x-abcde.tmp",
                             "sub/.b.pgn-abcdef.tmp"})
        EXPECT_TRUE(FileExists(kept)) << kept;
    // An overwrite leaves only the game.
    ASSERT_EQ(SavePgn("sub/game.pgn", nullptr, 0), 0);
    EXPECT_EQ(system("test $(ls -A sub | wc -l) -eq 6"), 0);
}

}  // namespace

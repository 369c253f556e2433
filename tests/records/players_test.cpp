// players.dat: results recorded by name and result, and the list orders.
#include "records/players.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "engine/flags.h"
#include "engine/search_state.h"
#include "tests/support/engine_settings.h"
#include "tests/support/file_limit.h"
#include "tests/support/pgn_util.h"
#include "tests/support/session.h"
#include "tests/support/test_util.h"

namespace {

class Players : public EngineSettingsTest {
  protected:
    void SetUp() override {
        EngineSettingsTest::SetUp();
        SetPosition("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
        savedRootSide = rootSide;
        rootSide = WHITE;
    }
    void TearDown() override {
        rootSide = savedRootSide;
        if (logFile != stdout) fclose(logFile);
        logFile = stdout;
        opponentName[0] = 0;
        EngineSettingsTest::TearDown();
    }
    ScratchDirectory dir;
    int16_t savedRootSide = WHITE;
};

std::string List(const char *order) {
    ::testing::internal::CaptureStdout();
    ListPlayers(order);
    fflush(stdout);
    return ::testing::internal::GetCapturedStdout();
}

TEST_F(Players, ResultAfterNameRecordsTheGameAndItsLog) {
    RunLine("name John  Smith");
    EXPECT_STREQ(opponentName, "John  Smith");
    EXPECT_STREQ(logFileName, "log.000");
    EXPECT_NE(logFile, stdout);
    rootSide = WHITE;
    const LineOutput r = RunLine("result 1-0 {White mates}");
    EXPECT_EQ(r.out, "Save to game.000\n");
    EXPECT_EQ(logFile, stdout);
    EXPECT_EQ(ReadFileBytes("players.dat"), "JohnSmith 1 0 0\n");
    EXPECT_EQ(ReadFileBytes("log.000"), "result: 1-0 {White mates}\n");
    const std::string game = ReadFileBytes("game.000");
    // The interface's words come before the termination marker.
    EXPECT_NE(game.find("[Result \"1-0\"]\n"), std::string::npos) << game;
    const std::string end = "\n\n{White mates} 1-0\n\n";
    ASSERT_GT(game.size(), end.size());
    EXPECT_EQ(game.substr(game.size() - end.size()), end);

    // Without an open log the result is not recorded.
    RunLine("result 0-1");
    EXPECT_EQ(ReadFileBytes("players.dat"), "JohnSmith 1 0 0\n");
    // The next name takes the next slot; an unknown result is a draw, and a
    // loss as Black is a loss.
    RunLine("name JohnSmith");
    EXPECT_STREQ(logFileName, "log.001");
    EXPECT_STREQ(gameFileName, "game.001");
    RunLine("result *");
    EXPECT_EQ(ReadFileBytes("players.dat"), "JohnSmith 1 0 1\n");
    rootSide = BLACK;
    RunLine("name JohnSmith");
    RunLine("result 1-0");
    EXPECT_EQ(ReadFileBytes("players.dat"), "JohnSmith 1 1 1\n");
}

TEST_F(Players, ASecondNameClosesTheFirstLog) {
    RunLine("name First");
    RunLine("rating 2000 1800");
    RunLine("name Second");
    EXPECT_STREQ(logFileName, "log.001");
    // Closed, so everything it was given is in the file.
    EXPECT_EQ(ReadFileBytes("log.000"), "my rating = 2000, opponent rating = 1800\n");
    // Any blank of the name would split the file's words.
    RecordPlayerResult("Tab\tName Here", "1-0");
    EXPECT_EQ(ReadFileBytes("players.dat"), "TabNameHere 1 0 0\n");
}

TEST_F(Players, StoredNamesMatchAsPrefixes) {
    WriteFileBytes("players.dat", "Bob 1 0 0\n");
    rootSide = BLACK;
    RecordPlayerResult("Bobby", "0-1");
    EXPECT_EQ(ReadFileBytes("players.dat"), "Bob 2 0 0\n");
    RecordPlayerResult("Al", "1/2-1/2");
    EXPECT_EQ(ReadFileBytes("players.dat"), "Bob 2 0 0\nAl 0 0 1\n");
    // Nothing can be recorded against a name of blanks only.
    RecordPlayerResult(" \t", "1-0");
    EXPECT_EQ(ReadFileBytes("players.dat"), "Bob 2 0 0\nAl 0 0 1\n");
}

TEST_F(Players, FileIsOrderedByTheRealScore) {
    WriteFileBytes("players.dat", "E 0 1 0\nC 1 1 0\nD 2 1 0\nF 5 0 0\n");
    rootSide = WHITE;
    RecordPlayerResult("G", "0-1");
    EXPECT_EQ(ReadFileBytes("players.dat"), "F 5 0 0\nD 2 1 0\nC 1 1 0\nE 0 1 0\nG 0 1 0\n");
}

TEST_F(Players, ListOrders) {
    WriteFileBytes("players.dat", "B 1 1 2\nCarl 0 3 1\nA 3 1 0\n");
    EXPECT_EQ(List("score"), "A 75% 3 1 0\nB 50% 1 1 2\nCarl 12% 0 3 1\n");
    EXPECT_EQ(List("rscore"), "B 50% 1 1 2\nCarl 12% 0 3 1\nA 75% 3 1 0\n");
    EXPECT_EQ(List("names"), "A 75% 3 1 0\nB 50% 1 1 2\nCarl 12% 0 3 1\n");
    EXPECT_EQ(List("reverse"), "A 75% 3 1 0\nB 50% 1 1 2\nCarl 12% 0 3 1\n");
    EXPECT_EQ(RunLine("list").out, List("rscore"));
    EXPECT_EQ(RunLine("list score").out, List("score"));
    EXPECT_EQ(RunLine("list ?").out,
              "name    - list known players alphabetically\n"
              "score   - list by Quorn best result first \n"
              "reverse - list by Quorn worst result first\n");
}

TEST_F(Players, UnreadableLinesAreSkippedWordByWord) {
    WriteFileBytes("players.dat", "A 1 0 0\nbroken x\nB 0 1 0\n7 8 9\n");
    // "broken x" fails; reading resumes at "x", which fails too; then B and
    // the row named 7 with too few numbers at the end of the file.
    EXPECT_EQ(List("rscore"), "A 100% 1 0 0\nB  0% 0 1 0\n");
    EXPECT_EQ(List("rscore"), List("x"));
}

TEST_F(Players, TableKeepsEveryRowPastFiveHundred) {
    std::string text;
    for (int i = 0; i < 600; i++) text += "p" + std::to_string(i) + " 1 0 0\n";
    WriteFileBytes("players.dat", text);
    RecordPlayerResult("newcomer", "1-0");
    EXPECT_EQ(ReadFileBytes("players.dat"), text + "newcomer 1 0 0\n");
}

void MarkPause() { printf("<paused>\n"); }

TEST_F(Players, ConsoleListPausesAfterEveryTenthRow) {
    std::string text;
    for (int i = 0; i < 12; i++) text += "p" + std::to_string(i) + " 1 0 0\n";
    WriteFileBytes("players.dat", text);
    // The pause waits through the host's reader, which marks where it came.
    playersListPause = MarkPause;
    EngineFlags &= ~EF_XBOARD;
    const std::string out = List("rscore");
    std::string expected;
    for (int i = 0; i < 12; i++) {
        expected += "p" + std::to_string(i) + " 100% 1 0 0\n";
        if (i == 9) expected += "[Type a character to continue.]\n<paused>\n";
    }
    EXPECT_EQ(out, expected);
    // A host without a person's keys (the handheld, a pipe) does not pause.
    playersListPause = nullptr;
    std::string unpaused;
    for (int i = 0; i < 12; i++) unpaused += "p" + std::to_string(i) + " 100% 1 0 0\n";
    EXPECT_EQ(List("rscore"), unpaused);
    playersListPause = MarkPause;
    // The xboard interface gets no pause: it would answer it with a command.
    EngineFlags |= EF_XBOARD;
    std::string plain;
    for (int i = 0; i < 12; i++) plain += "p" + std::to_string(i) + " 100% 1 0 0\n";
    EXPECT_EQ(List("rscore"), plain);
    playersListPause = nullptr;
}

TEST_F(Players, NameWithEverySlotTaken) {
    for (int n = 0; n < 1000; n++) {
        char name[16];
        snprintf(name, sizeof name, "log.%03d", n);
        WriteFileBytes(name, "");
    }
    const LineOutput r = RunLine("name Nobody");
    EXPECT_EQ(r.err,
              "Could not create logfile, all slots occupied.\n"
              "You may consider deleting or renaming your existing logfiles.\n");
    EXPECT_EQ(logFile, stdout);
    EXPECT_STREQ(opponentName, "Nobody");
    // A free slot that cannot be created is reported with the system's
    // reason: a link into a missing directory names no file yet.
    remove("log.500");
    ASSERT_EQ(symlink("missing/log", "log.500"), 0);
    const LineOutput failed = RunLine("name Nobody");
    EXPECT_EQ(failed.err, "Failed to open log.500 for writing: No such file or directory\n");
    EXPECT_EQ(logFile, stdout);
    EXPECT_STREQ(gameFileName, "game.500");
}

TEST_F(Players, CountsHoldAtTheirLimitsWhenReadAndWhenAdded) {
    const struct {
        const char *file;
        const char *result;  // the engine played White
        const char *after;
    } cases[] = {
        {"Bob 2147483647 0 0\n", "1-0", "Bob 2147483647 0 0\n"},
        {"Bob 0 2147483647 0\n", "0-1", "Bob 0 2147483647 0\n"},
        {"Bob 0 0 2147483647\n", "*", "Bob 0 0 2147483647\n"},
        {"Bob 2147483648 0 0\n", "0-1", "Bob 2147483647 1 0\n"},
        {"Bob 99999999999 0 0\n", "0-1", "Bob 2147483647 1 0\n"},
        {"Bob 99999999999999999999 5 0\n", "0-1", "Bob 2147483647 6 0\n"},
        {"Bob -7 -2147483649 3\n", "1-0", "Bob 1 0 3\n"},
    };
    for (const auto &c : cases) {
        WriteFileBytes("players.dat", c.file);
        RecordPlayerResult("Bob", c.result);
        EXPECT_EQ(ReadFileBytes("players.dat"), c.after) << c.file;
    }
    // Listed as read: the largest count, not a wrapped one.
    WriteFileBytes("players.dat", "Bob 99999999999 0 0\n");
    EXPECT_EQ(List("rscore"), "Bob 100% 2147483647 0 0\n");
}

TEST_F(Players, FailedWriteKeepsTheTableWholeAndSaysSo) {
    std::string rows;
    for (int i = 0; i < 1000; i++) rows += "player" + std::to_string(i) + " 1 0 0\n";
    WriteFileBytes("players.dat", rows);
    testing::internal::CaptureStdout();
    {
        // Room for the captured report, not for the table.
        const FileSizeLimit limit(8 * 1024);
        RecordPlayerResult("player5", "1-0");
    }
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "Cannot write to file players.dat\n");
    // Compared whole but not printed whole: a thousand rows.
    EXPECT_TRUE(ReadFileBytes("players.dat") == rows);
    // Nothing is left beside it.
    EXPECT_EQ(system("test $(ls -A | wc -l) -eq 1"), 0);
}

TEST_F(Players, ResultAfterANameWithoutItsLogSaysNothingWasRecorded) {
    // The first free log name leads into a folder that does not exist.
    ASSERT_EQ(symlink("missing/log", "log.000"), 0);
    const LineOutput named = RunLine("name Alice");
    EXPECT_EQ(named.err, "Failed to open log.000 for writing: No such file or directory\n");
    const LineOutput r = RunLine("result 1-0");
    EXPECT_EQ(r.out, "Result not recorded: name could not open a log file\n");
    EXPECT_FALSE(FileExists("players.dat"));
    // Said once: a result without any name stays as quiet as before.
    EXPECT_EQ(RunLine("result 1-0").out, "");
}

}  // namespace

// The PGN loader on files that are not games, or not plain ones: a file that
// yields no game keeps the game in progress whole; a byte-order mark, a tag
// without its closing quote, a long header and a long game load as games.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "engine/flags.h"
#include "engine/position.h"
#include "records/pgn.h"
#include "records/pgn_file.h"
#include "tests/support/engine_settings.h"
#include "tests/support/pgn_util.h"
#include "tests/support/session.h"
#include "tests/support/test_util.h"

namespace {

class PgnLoader : public EngineSettingsTest {
  protected:
    void SetUp() override {
        EngineSettingsTest::SetUp();
        SetPosition("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
    }
    void TearDown() override {
        NewGame();
        EngineSettingsTest::TearDown();
    }
    ScratchDirectory dir;
};

// What a load may lose besides the position: the moves' texts and comments
// and the header.
std::string Record() {
    std::string s;
    for (int i = 0; i <= gameCount; i++)
        s += std::string(gameHistory[i].text) + "|" + OrNull(gameHistory[i].comment) + "\n";
    return s + OrNull(pgnHeader.event) + "|" + OrNull(pgnHeader.white) + "|" + OrNull(pgnHeader.otherTags);
}

struct Loaded {
    int result;
    std::string out;
};

Loaded Load(const std::string &path) {
    testing::internal::CaptureStdout();
    const int result = LoadPgnGame(path.c_str());
    return Loaded{result, testing::internal::GetCapturedStdout()};
}

TEST_F(PgnLoader, FileWithoutAGameKeepsTheGameInProgress) {
    WriteFileBytes("empty.pgn", "");
    WriteFileBytes("blank.pgn", "\n\n  \n");
    WriteFileBytes("picture.pgn", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
    WriteFileBytes("words.pgn", "hello world\n");
    mkdir("folder.pgn", 0755);
    // A FIFO, which would block this process at its open without the mend,
    // is tried by the console's sessions, which can be stopped.
    const struct {
        const char *path;
        const char *says;
    } cases[] = {
        {"empty.pgn", "No game in file empty.pgn\n"},
        {"blank.pgn", "No game in file blank.pgn\n"},
        {"picture.pgn", "Illegal character \x89 in input stream.\nNo game in file picture.pgn\n"},
        {"words.pgn", "Illegal move: hello\nNo game in file words.pgn\n"},
        {"folder.pgn", "Cannot open file folder.pgn\n"},
        {"missing.pgn", "Cannot open file missing.pgn\n"},
        {"/proc/self/mem", "Cannot read file /proc/self/mem\n"},
    };
    for (const auto &c : cases) {
        NewGame();
        StartHistoryHere();
        Play({"e2e4", "c7c5", "g1f3"});
        gameHistory[1].comment = strdup("{Sicilian}");
        pgnHeader.event = strdup("Club");
        pgnHeader.otherTags = strdup("[Annotator \"me\"]\n");
        const Snapshot before = TakeSnapshot();
        const std::string record = Record();
        const Loaded r = Load(c.path);
        EXPECT_EQ(r.result, -1) << c.path;
        EXPECT_EQ(r.out, c.says) << c.path;
        EXPECT_EQ(Difference(before, TakeSnapshot()), "") << c.path;
        EXPECT_EQ(Record(), record) << c.path;
    }
}

TEST_F(PgnLoader, WhatTheFileHoldsBeforeAnErrorIsTheGame) {
    WriteFileBytes("cut.pgn", "[White \"A\"]\n\n1. e4 e5 2. Ke3 Nc6 *\n");
    WriteFileBytes("whole.pgn", "[White \"A\"]\n\n1. e4 e5 *\n");
    Play({"d2d4"});
    Loaded r = Load("cut.pgn");
    EXPECT_EQ(r.result, 1);
    EXPECT_EQ(r.out, "Illegal move: Ke3\n");
    EXPECT_EQ(MoveTexts(), (std::vector<std::string>{"e4", "e5"}));
    EXPECT_EQ(OrNull(pgnHeader.white), "A");
    r = Load("whole.pgn");
    EXPECT_EQ(r.result, 0);
    EXPECT_EQ(r.out, "");
}

TEST_F(PgnLoader, ByteOrderMarkAndUnclosedTagsLoadQuietly) {
    const struct {
        const char *name;
        std::string pgn;
        const char *event, *white, *moves;
    } cases[] = {
        {"byte-order mark", "\xEF\xBB\xBF[Event \"Bom\"]\n[White \"A\"]\n\n1. d4 d5 *\n", "Bom", "A", "d4 d5"},
        {"mark before the moves",
         "\xEF\xBB\xBF"
         "1. c4 e5 *\n",
         "(null)", "(null)", "c4 e5"},
        {"tag without its closing quote", "[Event \"Club]\n[White \"A\"]\n\n1. e4 e5 *\n", "Club", "A", "e4 e5"},
        {"no quote before the moves", "[Event \"Club]\n1. e4 e5 *\n", "Club", "(null)", "e4 e5"},
        {"no quotes at all", "[Event Club]\r\n[White \"A\"]\n1. e4 *\n", "Club", "A", "e4"},
        {"name alone on its line", "[Event\n[White \"A\"]\n1. e4 *\n", "(null)", "A", "e4"},
    };
    for (EngineFlags = 0; EngineFlags <= EF_XBOARD; EngineFlags += EF_XBOARD) {
        for (const auto &c : cases) {
            WriteFileBytes("game.pgn", c.pgn);
            const Loaded r = Load("game.pgn");
            EXPECT_EQ(r.result, 0) << c.name;
            // Nothing echoed: not even blank lines, which an interface reads.
            EXPECT_EQ(r.out, "") << c.name;
            EXPECT_EQ(OrNull(pgnHeader.event), c.event) << c.name;
            EXPECT_EQ(OrNull(pgnHeader.white), c.white) << c.name;
            std::string moves;
            for (const std::string &m : MoveTexts()) moves += (moves.empty() ? "" : " ") + m;
            EXPECT_EQ(moves, c.moves) << c.name;
        }
    }
}

// The processor time of one load. A reader that copied the whole text per
// piece took 26 seconds here for 100,000 tags (80 on a slower machine), four
// times that for these 200,000, and grows the same way with comment lines; a
// linear one needs a fraction of a second, so the budget is generous for any
// machine and any sanitizer.
double SecondsToLoad(const std::string &path) {
    const clock_t start = clock();
    EXPECT_EQ(Load(path).result, 0);
    return (double)(clock() - start) / CLOCKS_PER_SEC;
}

TEST_F(PgnLoader, LongHeadersAndCommentsLoadInLinearTime) {
    std::string tags;
    for (int i = 0; i < 200000; i++) tags += "[Tag" + std::to_string(i) + " \"value " + std::to_string(i) + "\"]\n";
    WriteFileBytes("tags.pgn", tags + "\n1. e4 *\n");
    EXPECT_LT(SecondsToLoad("tags.pgn"), 20.0);
    ASSERT_NE(pgnHeader.otherTags, nullptr);
    EXPECT_EQ(strlen(pgnHeader.otherTags), tags.size());
    EXPECT_EQ(std::string(pgnHeader.otherTags), tags);

    // After Black's first move: a comment of that move, not of the game.
    std::string comment = "1. e4 e5 {";
    for (int i = 0; i < 800000; i++) comment += "line " + std::to_string(i) + "\n";
    WriteFileBytes("comment.pgn", comment + "} 2. d4 *\n");
    EXPECT_LT(SecondsToLoad("comment.pgn"), 20.0);
    ASSERT_NE(gameHistory[1].comment, nullptr);
    EXPECT_EQ(std::string(gameHistory[1].comment), comment.substr(strlen("1. e4 e5 ")) + "}");
}

TEST_F(PgnLoader, GamesFarLongerThanAnyPlayedLoadWhole) {
    const char *tour[] = {"Nf3", "Nf6", "Ng1", "Ng8"};
    std::string moves;
    const int plies = 2400;
    for (int i = 0; i < plies; i++) {
        if (i % 2 == 0) moves += std::to_string(i / 2 + 1) + ". ";
        moves += std::string(tour[i % 4]) + " ";
    }
    WriteFileBytes("long.pgn", moves + "1/2-1/2\n");
    const Loaded r = Load("long.pgn");
    EXPECT_EQ(r.result, 0);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(gameCount, plies - 1);
}

}  // namespace

// The dispatcher: line splitting, command lookup, the move path and the
// three handlers the handheld calls directly.
#include "commands/dispatch.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "engine/flags.h"
#include "engine/host.h"
#include "engine/movegen.h"
#include "tests/support/test_util.h"

namespace {

// The side to move and castling rights here are the baseline for the tests below: White moves
// first, so game history entries with even indexes are White's and odd ones Black's.
const char *const INITIAL = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

// Feeds one line to the parser through the shared input buffer. Clearing lastComment first means
// that any message found afterwards came from this line. The result is 0 when a command or move
// was accepted and 1 when the line was refused.
int Line(const std::string &line) {
    snprintf(inputstr, sizeof inputstr, "%s", line.c_str());
    lastComment[0] = 0;
    return parse_input();
}

// Only EngineFlags is put back after a test. The clocks, ratings and computerSide that a test
// writes stay set, so a test that reads them has to give them values first.
class Dispatch : public ::testing::Test {
  protected:
    void SetUp() override {
        savedFlags = EngineFlags;
        // Protocol mode is the starting state, with EF_THINK and EF_MANUAL clear, so a test that
        // finds one of these set knows that its own lines did it.
        EngineFlags = EF_XBOARD | EF_USE_HASH | EF_USE_NULL;
        SetPosition(INITIAL);
    }
    void TearDown() override { EngineFlags = savedFlags; }
    int32_t savedFlags = 0;
};

// Each entry of inputWords is a tail of the line, not a single token: entry 1 starts at the second
// word and still holds everything after it, so a handler can read several arguments from one
// pointer.
TEST_F(Dispatch, SplitsWordsInPlace) {
    Line("level 40 5 0");
    EXPECT_STREQ(inputWords[0], "level 40 5 0");
    EXPECT_STREQ(inputWords[1], "40 5 0");
    EXPECT_STREQ(inputWords[2], "5 0");

    Line(" \t go  now \t\r\n");
    EXPECT_STREQ(inputWords[0], "go  now");
    EXPECT_STREQ(inputWords[1], "now");
    EXPECT_STREQ(inputWords[2], "");
    // This compares addresses, not text: the three leading blanks (space, tab, space) are skipped
    // by moving the pointer, and the line itself is not shifted or copied.
    EXPECT_EQ(inputWords[0], inputstr + 3);

    Line("undo\n");
    EXPECT_STREQ(inputstr, "undo");
    EXPECT_STREQ(inputWords[1], "");
    EXPECT_STREQ(inputWords[2], "");

    // Vertical tab and form feed separate words just as a space does, while the separators inside
    // a tail stay as they were typed.
    Line("a\vb\fc d e\n");
    EXPECT_STREQ(inputWords[0], "a\vb\fc d e");
    EXPECT_STREQ(inputWords[1], "b\fc d e");
    EXPECT_STREQ(inputWords[2], "c d e");
}

TEST_F(Dispatch, BlankLinesAreEmptyWords) {
    // A blank line is not skipped. It matches no command, goes on as an empty move text and is
    // refused, which is why the message ends right after its trailing space.
    for (const char *line : {"", "\n", "   ", " \t\r\n"}) {
        const Snapshot before = TakeSnapshot();
        EXPECT_EQ(Line(line), 1) << "'" << line << "'";
        for (char *w : inputWords) EXPECT_STREQ(w, "");
        EXPECT_STREQ(lastComment, "Illegal move ");
        EXPECT_EQ(Difference(before, TakeSnapshot()), "");
    }
    // The cut of an all-blank line lands at index 1.
    Line("   ");
    EXPECT_EQ(inputstr[1], 0);
}

TEST_F(Dispatch, AnUnterminatedBufferIsCutAtItsEnd) {
    // Filling every byte leaves no terminator, so the parser has to write one in the last byte
    // before it scans; otherwise the scan would run past the array.
    memset(inputstr, 'z', sizeof inputstr);
    lastComment[0] = 0;
    EXPECT_EQ(parse_input(), 1);
    EXPECT_EQ(strlen(inputWords[0]), sizeof inputstr - 1);
    // The message is cut to 127 characters: the 13 of the prefix, then 114 of the line.
    EXPECT_EQ(std::string(lastComment), ("Illegal move " + std::string(127, 'z')).substr(0, 127));
}

TEST_F(Dispatch, PlaysAMoveWithItsEcho) {
    EXPECT_EQ(Line("e2e4\n"), 0);
    // The echo numbers single moves, not pairs: it is the history index plus one, so Black's first
    // reply is 2 and castling, at index 8, is 9.
    EXPECT_STREQ(lastComment, "  1. e2e4");
    EXPECT_TRUE(EngineFlags & EF_THINK);
    EXPECT_EQ(gameCount, 0);
    EXPECT_STREQ(gameHistory[0].text, "e4");
    EXPECT_EQ(pos.sideToMove, BLACK);

    // An accepted move sets EF_THINK, so it is cleared here to show that the next move sets it
    // again.
    EngineFlags &= ~EF_THINK;
    EXPECT_EQ(Line("e7e5"), 0);
    EXPECT_STREQ(lastComment, "  2. e7e5");
    EXPECT_STREQ(gameHistory[1].text, "e5");
    EXPECT_TRUE(EngineFlags & EF_THINK);

    // The echo repeats the text as typed; the history holds the short notation.
    EXPECT_EQ(Line("Ng1f3"), 1);
    // The refused text before this one left White to move, so this is still the third move.
    EXPECT_EQ(Line("Nf3"), 0);
    EXPECT_STREQ(lastComment, "  3. Nf3");
    EXPECT_EQ(Line("b8c6 "), 0);
    EXPECT_STREQ(lastComment, "  4. b8c6");
    EXPECT_STREQ(gameHistory[3].text, "Nc6");
    EXPECT_EQ(Line("f1b5"), 0);
    EXPECT_EQ(Line("a7a6"), 0);
    EXPECT_EQ(Line("b5c6"), 0);
    EXPECT_STREQ(gameHistory[6].text, "Bxc6");
    EXPECT_EQ(Line("dxc6"), 0);
    EXPECT_EQ(Line("O-O"), 0);
    EXPECT_STREQ(lastComment, "  9. O-O");
    EXPECT_STREQ(gameHistory[8].text, "O-O");
    EXPECT_EQ(CheckPosition(), nullptr);
}

TEST_F(Dispatch, CommandNamesAreCaseSensitive) {
    // These words differ from a command name in case or by extra characters. Lookup wants the
    // whole word to match, so they fall through to the move path and are refused there.
    for (const char *word : {"Go", "GO", "go!", "gO", "New", "UNDO", "undo2", "xboardoff"}) {
        EngineFlags &= ~EF_THINK;
        const Snapshot before = TakeSnapshot();
        const int32_t flags = EngineFlags;
        EXPECT_EQ(Line(word), 1) << word;
        EXPECT_EQ(std::string(lastComment), std::string("Illegal move ") + word);
        EXPECT_EQ(EngineFlags, flags) << word;
        EXPECT_EQ(Difference(before, TakeSnapshot()), "") << word;
    }
}

TEST_F(Dispatch, RefusedMoveLeavesEverythingAlone) {
    Line("e2e4");
    EngineFlags &= ~EF_THINK;
    const Snapshot before = TakeSnapshot();
    const std::string text = gameHistory[0].text;
    // The last text starts with a legal reply for Black, yet it is refused: words after a move
    // spoil it, whereas words after a command such as go do not.
    for (const char *line : {"e2e4", "e7e4", "Nd4", "O-O", "e2-e4", "e5 extra words"}) {
        EXPECT_EQ(Line(line), 1) << line;
        EXPECT_EQ(std::string(lastComment), std::string("Illegal move ") + line);
        EXPECT_EQ(Difference(before, TakeSnapshot()), "") << line;
        EXPECT_FALSE(EngineFlags & EF_THINK);
    }
    EXPECT_EQ(gameHistory[0].text, text);
}

TEST_F(Dispatch, UndoOnAnEmptyHistoryChangesNothing) {
    // The two sides get different values so that a credit to either side, or a swap between them,
    // would show.
    timeLeft[WHITE] = 12.5f;
    timeLeft[BLACK] = 7.0f;
    movesToGo[WHITE] = 3;
    movesToGo[BLACK] = 4;
    const Snapshot before = TakeSnapshot();
    // The result is 0 even with nothing to take back, because the line was recognised as a
    // command; the message alone tells the difference.
    EXPECT_EQ(Line("undo"), 0);
    EXPECT_STREQ(lastComment, "No moves to undo !");
    EXPECT_EQ(timeLeft[WHITE], 12.5f);
    EXPECT_EQ(timeLeft[BLACK], 7.0f);
    EXPECT_EQ(movesToGo[WHITE], 3);
    EXPECT_EQ(movesToGo[BLACK], 4);
    EXPECT_EQ(Difference(before, TakeSnapshot()), "");
}

TEST_F(Dispatch, UndoGivesTheTimeBack) {
    timeLeft[WHITE] = timeLeft[BLACK] = 10.0f;
    movesToGo[WHITE] = movesToGo[BLACK] = 5;
    const Snapshot start = TakeSnapshot();
    Line("e2e4");
    const Snapshot afterE4 = TakeSnapshot();
    Line("e7e5");
    // Think times are written by hand after both moves, since playing a typed move resets its
    // entry to zero.
    gameHistory[1].thinkTime = 2.5f;
    gameHistory[0].thinkTime = 1.25f;

    UndoCommand();
    EXPECT_EQ(Difference(afterE4, TakeSnapshot()), "");
    // The time goes back to the side whose move was undone: 10 + 2.5 = 12.5, and its move count
    // rises from 5 to 6. White's clock is untouched until its own move is undone, which gives 10 +
    // 1.25 = 11.25. These fractions are exact in binary, so plain equality works.
    EXPECT_EQ(timeLeft[BLACK], 12.5f);
    EXPECT_EQ(movesToGo[BLACK], 6);
    EXPECT_EQ(timeLeft[WHITE], 10.0f);
    EXPECT_EQ(movesToGo[WHITE], 5);

    EXPECT_EQ(Line("undo"), 0);
    EXPECT_EQ(Difference(start, TakeSnapshot()), "");
    EXPECT_EQ(timeLeft[WHITE], 11.25f);
    EXPECT_EQ(movesToGo[WHITE], 6);
    EXPECT_EQ(gameCount, -1);
}

TEST_F(Dispatch, AMoveTypedInTakesNoTimeFromAnEarlierOne) {
    timeLeft[WHITE] = timeLeft[BLACK] = 10.0f;
    // The entry's time of a move taken back earlier stays in the array.
    gameHistory[0].thinkTime = 4.0f;
    Line("e2e4");
    // Without this reset the undo below would credit White with the stale 4 seconds and show 14.
    EXPECT_EQ(gameHistory[0].thinkTime, 0.0f);
    EXPECT_EQ(Line("undo"), 0);
    EXPECT_EQ(timeLeft[WHITE], 10.0f);
    EXPECT_EQ(timeLeft[BLACK], 10.0f);
}

TEST_F(Dispatch, GoAfterTheGameEnded) {
    Line("e2e4");
    EngineFlags |= EF_ENDED | EF_TIMEOUT | EF_MANUAL;
    EngineFlags &= ~EF_THINK;
    computerSide = WHITE;
    EXPECT_EQ(Line("go"), 0);
    // Masking four flags and comparing with one checks both halves at once: thinking is on, and
    // manual, ended and timeout are off.
    EXPECT_EQ(EngineFlags & (EF_THINK | EF_MANUAL | EF_ENDED | EF_TIMEOUT), EF_THINK);
    // The computer takes the side to move, Black after e2e4, whatever side it had before. The
    // history count stays at 0 because go only requests the search.
    EXPECT_EQ(computerSide, BLACK);
    EXPECT_EQ(gameCount, 0);
    // Trailing words do not stop the command.
    EngineFlags &= ~EF_THINK;
    EXPECT_EQ(Line("go now please"), 0);
    EXPECT_TRUE(EngineFlags & EF_THINK);
}

TEST_F(Dispatch, NewKeepsManualInAnalysisMode) {
    Line("e2e4");
    myRating = 2100;
    opponentRating = 1800;
    EngineFlags |= EF_ANALYZE | EF_MANUAL | EF_THINK;
    EXPECT_EQ(Line("new"), 0);
    EXPECT_TRUE(EngineFlags & EF_MANUAL);
    EXPECT_FALSE(EngineFlags & EF_THINK);
    EXPECT_EQ(gameCount, -1);
    EXPECT_EQ(myRating, 0);
    EXPECT_EQ(opponentRating, 0);

    // EF_MANUAL is still set from the first half, so its absence after the second new shows that
    // only analysis mode kept it.
    EngineFlags &= ~EF_ANALYZE;
    EngineFlags |= EF_ENDED;
    Line("e2e4");
    EXPECT_EQ(Line("new"), 0);
    EXPECT_FALSE(EngineFlags & EF_MANUAL);
    EXPECT_FALSE(EngineFlags & EF_ENDED);
    EXPECT_EQ(pos.sideToMove, WHITE);
    EXPECT_EQ(computerSide, BLACK);
    EXPECT_EQ(gameCount, -1);
    EXPECT_EQ(CheckPosition(), nullptr);
    EXPECT_EQ(PlyMoveCount(0), 0);
}

TEST_F(Dispatch, XboardOnlyOffLeavesTheMode) {
    // The rows alternate so that each one has to change the mode: the fixture starts with it on,
    // and every row that expects it on follows one that turned it off. Only the exact lowercase
    // word, with or without trailing blanks, turns it off.
    const struct {
        const char *line;
        bool on;
    } cases[] = {{"xboard off", false}, {"xboard", true},     {"xboard off  ", false}, {"xboard of", true},
                 {"xboard off", false}, {"xboard Off", true}, {"xboard off", false},   {"xboard on", true},
                 {"xboard off", false}, {"xboard offf", true}};
    for (const auto &c : cases) {
        EXPECT_EQ(Line(c.line), 0);
        EXPECT_EQ((EngineFlags & EF_XBOARD) != 0, c.on) << c.line;
    }
}

TEST(CommandTable, InByteOrderAndEnded) {
    int rows = 0;
    for (const CommandEntry *c = command_table; c->name; c++, rows++) {
        EXPECT_NE(c->handler, nullptr) << c->name;
        if (rows > 0) {
            // Strict order also rules out duplicate names. The row check above is needed because
            // the first row has no predecessor to read.
            EXPECT_LT(strcmp(c[-1].name, c->name), 0) << c->name;
        }
    }
    EXPECT_GE(rows, 3);
    const CommandEntry *end = command_table + rows;
    EXPECT_EQ(end->handler, nullptr);
}

// The keyword must match from the first character of the text and be followed by whitespace or the
// end. Leading blanks are not skipped, and an empty text equals an empty keyword.
TEST(WordEquals, FirstWordExactly) {
    const struct {
        const char *text, *keyword;
        int equal;
    } cases[] = {{"on", "on", 1},  {"on rest", "on", 1}, {"on\tx", "on", 1}, {"on\n", "on", 1},
                 {"On", "on", 0},  {"one", "on", 0},     {"o", "on", 0},     {"", "on", 0},
                 {" on", "on", 0}, {"off", "off", 1},    {"of", "off", 0},   {"", "", 1},
                 {"go!", "go", 0}, {"go\r", "go", 1},    {"go\v", "go", 1},  {"go\f", "go", 1}};
    for (const auto &c : cases) EXPECT_EQ(word_equals(c.text, c.keyword), c.equal) << c.text << "/" << c.keyword;
}

}  // namespace

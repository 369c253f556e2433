// The rows of the command table beyond the xboard session's (which
// tests/console/xboard_commands_test.cpp covers): each command's effect and
// message, run through parse_input as a console hands a line over.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "commands/dispatch.h"
#include "engine/flags.h"
#include "commands/game_commands.h"
#include "engine/host.h"
#include "engine/search.h"
#include "tests/support/engine_settings.h"
#include "tests/support/pgn_util.h"
#include "tests/support/session.h"
#include "tests/support/test_util.h"

namespace {

const char *const INITIAL = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

// Moves as the console plays them, with their texts in the game history.
void Moves(std::initializer_list<const char *> moves) {
    for (const char *m : moves) ASSERT_EQ(RunLine(m).result, 0) << m;
}

class CommandRows : public EngineSettingsTest {
  protected:
    void SetUp() override {
        EngineSettingsTest::SetUp();
        SetPosition(INITIAL);
    }
    void TearDown() override {
        bookTopMoves = 0;
        myRating = opponentRating = 0;
        EngineSettingsTest::TearDown();
    }
    ScratchDirectory dir;
};

TEST(CommandTable, NamesInByteOrder) {
    int n = 0;
    for (; command_table[n + 1].name; n++)
        EXPECT_LT(strcmp(command_table[n].name, command_table[n + 1].name), 0) << command_table[n + 1].name;
    EXPECT_STREQ(command_table[0].name, "?");
}

TEST(CommandTable, EveryCommandHasItsRow) {
    const char *const names[] = {
        "?",        "accepted", "activate", "analyze", "bk",       "black",   "book",    "computer", "depth",
        "draw",     "easy",     "edit",     "epd",     "epdload",  "epdsave", "exit",    "force",    "go",
        "hard",     "hash",     "hashsize", "help",    "hint",     "level",   "list",    "load",     "manual",
        "name",     "new",      "nopost",   "null",    "otim",     "pgnload", "pgnsave", "ping",     "post",
        "protover", "quit",     "random",   "rating",  "rejected", "remove",  "result",  "save",     "setboard",
        "show",     "solve",    "solveepd", "st",      "switch",   "test",    "time",    "undo",     "usage",
        "variant",  "version",  "white",    "xboard"};
    static_assert(sizeof names / sizeof names[0] == 58, "the command set");
    for (const char *name : names) {
        bool found = false;
        for (const CommandEntry *c = command_table; c->name && !found; c++) found = strcmp(c->name, name) == 0;
        EXPECT_TRUE(found) << name;
    }
}

// Commands whose whole effect is a change of flags and a reply.
TEST_F(CommandRows, FlagsAndReplies) {
    struct {
        const char *line;
        int32_t before;  // flags set before the line, on top of the fixture's
        int32_t set, cleared;
        const char *out;
    } const cases[] = {
        {"activate", EF_TIMEOUT | EF_ENDED, 0, EF_TIMEOUT | EF_ENDED, ""},
        {"exit", 0, EF_QUIT, 0, ""},
        {"edit", 0, 0, 0, "tellusererror command 'edit' not implemented\n"},
        {"usage", 0, 0, 0,
         "Usage: quornchess [perft DEPTH [FEN] | bench [DEPTH]]\n"
         "Then one move (e2e4, Nf3, O-O) or command a line; help lists the commands.\n"},
        {"accepted setboard", 0, 0, 0, ""},
        {"analyze", 0, EF_ANALYZE | EF_POST | EF_MANUAL | EF_HARD, 0, ""},
    };
    for (const auto &c : cases) {
        EngineFlags = EF_XBOARD | EF_USE_HASH | EF_USE_NULL | c.before;
        const int32_t start = EngineFlags;
        const Snapshot position = TakeSnapshot();
        const LineOutput r = RunLine(c.line);
        EXPECT_EQ(r.result, 0) << c.line;
        EXPECT_EQ(r.out, c.out) << c.line;
        EXPECT_EQ(EngineFlags, (start | c.set) & ~c.cleared) << c.line;
        EXPECT_EQ(Difference(position, TakeSnapshot()), "") << c.line;
    }
    // Outside xboard mode edit says nothing.
    EngineFlags &= ~EF_XBOARD;
    EXPECT_EQ(RunLine("edit").out, "");
}

TEST_F(CommandRows, AnalyzeThenExitRestoresEveryFlag) {
    EngineFlags = EF_XBOARD | EF_USE_HASH | EF_TIME_CONTROL;
    RunLine("analyze");
    EXPECT_EQ(EngineFlags, EF_XBOARD | EF_USE_HASH | EF_TIME_CONTROL | EF_ANALYZE | EF_POST | EF_MANUAL | EF_HARD);
    // A second analyze keeps the flags saved by the first; new keeps the
    // computer from moving.
    RunLine("analyze");
    RunLine("nopost");
    RunLine("new");
    EXPECT_NE(EngineFlags & EF_MANUAL, 0);
    RunLine("exit");
    EXPECT_EQ(EngineFlags, EF_XBOARD | EF_USE_HASH | EF_TIME_CONTROL);
    RunLine("exit");
    EXPECT_EQ(EngineFlags, EF_XBOARD | EF_USE_HASH | EF_TIME_CONTROL | EF_QUIT);
}

// A command without the argument it needs, or with one it does not know,
// says what it expects and changes nothing: in the protocol's error form in
// xboard mode, on the message line at the console.
TEST_F(CommandRows, MissingArgumentsAreNamed) {
    const char *const SHOW = "board, rating, time, moves, escape, noncapture, capture, eval, score, game or pin";
    const char *const TEST = "movelist, capture, movegenspeed, capturespeed, eval or evalspeed";
    struct {
        const char *line, *expected;
    } const cases[] = {
        {"show", SHOW},
        {"show evaluation", SHOW},
        {"test", TEST},
        {"test nothing", TEST},
        {"solve", "an EPD file name"},
        {"solveepd  ", "an EPD file name"},
        {"setboard", "a FEN"},
        {"epd", "an EPD line"},
        {"name", "the opponent's name"},
        {"level", "MOVES MINUTES INCREMENT"},
        {"st", "the seconds a move"},
        {"sd", "a depth in plies"},
    };
    for (const auto &c : cases) {
        for (const bool xboard : {true, false}) {
            EngineFlags = EF_USE_HASH | EF_USE_NULL | (xboard ? EF_XBOARD : 0);
            const int32_t flags = EngineFlags;
            const Snapshot position = TakeSnapshot();
            const float time = searchTime;
            lastComment[0] = 0;
            const LineOutput r = RunLine(c.line);
            std::string command = c.line;
            command = command.substr(0, command.find_last_not_of(' ') + 1);
            if (xboard) {
                EXPECT_EQ(r.out, "Error (needs " + std::string(c.expected) + "): " + command + "\n") << c.line;
            } else {
                EXPECT_EQ(r.out, "") << c.line;
                EXPECT_EQ(std::string(lastComment), command + " needs " + c.expected) << c.line;
            }
            EXPECT_EQ(EngineFlags, flags) << c.line;
            EXPECT_EQ(searchTime, time) << c.line;
            EXPECT_EQ(Difference(position, TakeSnapshot()), "") << c.line;
        }
    }
    EngineFlags = EF_XBOARD | EF_USE_HASH | EF_USE_NULL;
}

TEST_F(CommandRows, VersionRatingAndSwitch) {
    // The name and version that protover and saved games give.
    EXPECT_EQ(RunLine("version").out, "Quorn Chess 5.07\n");
    EXPECT_STREQ(lastComment, "Quorn Chess 5.07");
    EngineFlags &= ~EF_XBOARD;
    lastComment[0] = 0;
    EXPECT_EQ(RunLine("version").out, "");
    EXPECT_STREQ(lastComment, "Quorn Chess 5.07");
    EngineFlags |= EF_XBOARD;

    const LineOutput r = RunLine("rating 2100 1900");
    EXPECT_EQ(r.out, "my rating = 2100, opponent rating = 1900\n");
    EXPECT_EQ(myRating, 2100);
    EXPECT_EQ(opponentRating, 1900);
    EXPECT_EQ(bookTopMoves, 2);
    RunLine("rating x");
    EXPECT_EQ(myRating, 0);
    EXPECT_EQ(opponentRating, 0);

    Play({"e2e4"});
    EXPECT_EQ(RunLine("switch").out, "White to move\n");
    EXPECT_EQ(pos.sideToMove, WHITE);
    EXPECT_EQ(pos.epSquare, NO_SQUARE);
    EXPECT_EQ(gameCount, -1);
    EXPECT_EQ(CheckPosition(), nullptr);
    EXPECT_EQ(RunLine("switch").out, "Black to move\n");
    EXPECT_EQ(CheckPosition(), nullptr);
}

TEST_F(CommandRows, RemoveTakesBackTwoMovesAndLogsTheGame) {
    EXPECT_EQ(RunLine("remove").out, "No moves to undo! \n");
    EXPECT_FALSE(FileExists("game.log"));

    Moves({"e2e4", "e7e5"});
    const Snapshot afterE4E5 = TakeSnapshot();
    Moves({"g1f3"});
    EngineFlags |= EF_ENDED | EF_TIMEOUT;
    LineOutput r = RunLine("remove");
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(gameCount, 0);
    EXPECT_EQ(EngineFlags & (EF_ENDED | EF_TIMEOUT), 0);
    const std::string log = ReadFileBytes("game.log");
    EXPECT_NE(log.find("\n\n1. e4 *\n\n"), std::string::npos) << log;

    // One move left: one is taken back and no board is shown.
    EngineFlags &= ~EF_XBOARD;
    r = RunLine("remove");
    EXPECT_EQ(gameCount, -1);
    EXPECT_EQ(r.out, "");
    // Two taken back outside xboard mode: the board follows.
    Moves({"e2e4", "e7e5", "g1f3", "b8c6"});
    r = RunLine("remove");
    EXPECT_EQ(Difference(afterE4E5, TakeSnapshot()), "");
    EXPECT_EQ(r.out.substr(0, 10), "\nwhite  KQ");
}

TEST_F(CommandRows, PgnSaveAppendsAndResultNeedsALog) {
    EXPECT_EQ(RunLine("pgnsave").out, "Invalid filename.\n");
    Moves({"d2d4"});
    RunLine("pgnsave one.pgn");
    RunLine("pgnsave one.pgn");
    const std::string text = ReadFileBytes("one.pgn");
    EXPECT_EQ(text.size() % 2, 0u);
    EXPECT_EQ(text.substr(0, text.size() / 2), text.substr(text.size() / 2));
    EXPECT_NE(text.find("\n\n1. d4 *\n\n"), std::string::npos) << text;

    // Without a log file the result changes nothing and writes nothing.
    const LineOutput r = RunLine("result 1-0");
    EXPECT_EQ(r.out, "");
    EXPECT_FALSE(FileExists("players.dat"));
    EXPECT_EQ(logFile, stdout);
}

TEST_F(CommandRows, HintNamesAMoveOfTheLastSearchsList) {
    EngineFlags |= EF_ENDED;
    EXPECT_EQ(RunLine("hint").out, "The game is over.\n");
    EngineFlags &= ~EF_ENDED;
    // After its move the search leaves the list of the reply in ply 1.
    searchDepth = 1;
    Iterate();
    const LineOutput r = RunLine("hint");
    ASSERT_EQ(r.out.substr(0, 6), "Hint: ");
    const std::string hint = r.out.substr(6, r.out.size() - 7);
    EXPECT_EQ(r.out, "Hint: " + hint + "\n");
    EXPECT_EQ(RunLine(hint).result, 0) << hint;
    // Once the position has moved on, the stored move may not fit it.
    RunLine("undo");
    RunLine("undo");
    SetPosition("4k3/8/8/8/8/8/8/4K3 w - -");
    EXPECT_EQ(RunLine("hint").out, "No hint available at this time\n");
}

}  // namespace

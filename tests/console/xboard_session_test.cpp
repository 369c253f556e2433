// quornchess in an xboard session through a pipe: the line reader, the
// commands that arrive during a search, pondering, and a whole game under a
// clock.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "commands/dispatch.h"
#include "engine/flags.h"
#include "engine/attacks.h"
#include "engine/evaluate.h"
#include "engine/host.h"
#include "engine/movegen.h"
#include "engine/notation.h"
#include "engine/search.h"
#include "tests/support/engine_settings.h"
#include "tests/support/host.h"
#include "tests/support/process_util.h"
#include "tests/support/test_util.h"

namespace {

// Starts an engine in xboard mode with post on and st 1000: a search that
// only a command ends. Returns after its first thinking line, when the search
// is under way.
void StartThinking(EngineProcess &e, const std::string &setup = "") {
    ASSERT_TRUE(e.Start());
    e.Send("xboard");
    e.Send("new");
    e.Send("post");
    e.Send("st 1000");
    if (!setup.empty()) e.Send(setup);
    e.Send("go");
    for (std::string s; s.find('\t') == std::string::npos;) ASSERT_TRUE(e.Read(s));
}

bool Exited(int status) { return WIFEXITED(status) && WEXITSTATUS(status) == 0; }

// What the reader makes of raw bytes: a NUL byte ends the text of its line
// but not the line, a lone carriage return ends a line, CR LF is one end.
TEST(XboardSession, LineEnds) {
    struct {
        std::string input, output;
    } const cases[] = {
        {std::string("ping 1\0x\nping 2\nping 3\n", 22), "pong 1\npong 2\npong 3\n"},
        {"ping 1\rping 2\r", "pong 1\npong 2\n"},
        {"ping 1\r\nping 2\r\n", "pong 1\npong 2\n"},
        {"ping 1", "pong 1\n"},
    };
    for (const auto &c : cases) {
        EngineProcess e;
        ASSERT_TRUE(e.Start());
        fwrite(c.input.data(), 1, c.input.size(), e.in);
        fflush(e.in);
        fclose(e.in);
        e.in = nullptr;
        std::string all;
        for (std::string s; e.Read(s);) all += s + "\n";
        EXPECT_EQ(all, c.output);
        EXPECT_TRUE(Exited(e.Stop()));
    }
}

// ? ends the search and plays the best move found; a ping that arrives while
// the engine thinks on its own move is answered after the move.
TEST(XboardSession, MoveNowThenPing) {
    EngineProcess e;
    StartThinking(e);
    e.Send("ping 9");
    e.Send("?");
    std::string passed;
    const std::string move = e.Until("move ", &passed);
    ASSERT_FALSE(move.empty());
    EXPECT_EQ(passed.find("pong"), std::string::npos) << passed;
    EXPECT_EQ(e.Until("pong"), "pong 9");
    NewGame();
    StartHistoryHere();
    EXPECT_NE(FindMove(move.substr(5)), 0) << move;
    e.Send("quit");
    EXPECT_TRUE(Exited(e.Stop()));
}

// force, new, undo ... end the search without a move and are carried out;
// the engine then takes the next command.
TEST(XboardSession, CommandsThatStartOverEndTheSearchWithoutAMove) {
    for (const char *command : {"force", "new", "result 1-0 {White mates}", "undo", "remove", "edit",
                                "setboard 4k3/8/8/8/8/8/4P3/4K3 w - - 0 1"}) {
        EngineProcess e;
        StartThinking(e);
        e.Send(command);
        e.Send("ping 3");
        std::string passed;
        EXPECT_EQ(e.Until("pong", &passed), "pong 3") << command;
        EXPECT_EQ(passed.find("move "), std::string::npos) << command << "\n" << passed;
        e.Send("quit");
        EXPECT_TRUE(Exited(e.Stop())) << command;
    }
    // What force left: a game the engine does not move in.
    EngineProcess e;
    StartThinking(e);
    e.Send("force");
    e.Send("e2e4");
    e.Send("ping 4");
    std::string passed;
    EXPECT_EQ(e.Until("pong", &passed), "pong 4");
    EXPECT_EQ(passed.find("move "), std::string::npos) << passed;
    EXPECT_EQ(passed.find("Illegal"), std::string::npos) << "White had not moved: e2e4 is its move";
    e.Send("quit");
    EXPECT_TRUE(Exited(e.Stop()));
}

// quit ends the program during a search, without a move; so does the end
// of input, after the search in progress has played its move.
TEST(XboardSession, QuitAndEndOfInputDuringASearch) {
    // exit outside analysis mode is quit.
    for (const char *command : {"quit", "exit"}) {
        EngineProcess e;
        StartThinking(e);
        e.Send(command);
        std::string passed;
        EXPECT_EQ(e.Until("move ", &passed), "") << command;
        EXPECT_TRUE(Exited(e.Stop())) << command;
    }

    EngineProcess f;
    StartThinking(f, "st 1");
    fclose(f.in);
    f.in = nullptr;
    EXPECT_FALSE(f.Until("move ").empty());
    EXPECT_TRUE(Exited(f.Stop()));
}

// The settings take effect during the search: nopost ends the thinking
// lines of the search in progress.
TEST(XboardSession, SettingsDuringASearch) {
    EngineProcess e;
    StartThinking(e);
    e.Send("time 50000");
    e.Send("otim 40000");
    e.Send("nopost");
    e.Send("ping 1");
    e.Send("?");
    std::string passed;
    ASSERT_FALSE(e.Until("move ", &passed).empty());
    EXPECT_EQ(e.Until("pong"), "pong 1");
    e.Send("quit");
    EXPECT_TRUE(Exited(e.Stop()));
}

// The thinking lines of one search: their depth, and their node count.
struct Thinking {
    int depth = 0;
    long nodes = 0;
    std::string pv;
};

bool ReadThinking(const std::string &s, Thinking &t) {
    int score = 0, time = 0, used = 0;
    char marker = 0;
    if (sscanf(s.c_str(), "%d%c %d %d %ld%n", &t.depth, &marker, &score, &time, &t.nodes, &used) != 5) return false;
    t.pv = s.substr(used);
    return true;
}

// The engine's move and the thinking lines that came before it.
std::string NextMove(EngineProcess &e, std::vector<Thinking> *lines) {
    for (std::string s; e.Read(s);) {
        if (s.rfind("move ", 0) == 0) return s.substr(5);
        Thinking t;
        if (lines && ReadThinking(s, t)) lines->push_back(t);
    }
    return "";
}

// With hard the engine thinks on the reply it expects (the second move of
// its principal variation). That move arriving lets the search go on as the
// engine's own: its node count carries on. Any other move starts afresh.
// Starts an engine that ponders, plays 1. e4 and returns its reply.
std::string PonderingAfterE4(EngineProcess &e, const char *depth, std::vector<Thinking> *lines) {
    if (!e.Start()) return "";
    for (const char *line : {"xboard", "new", "post", "hard", depth, "e2e4"}) e.Send(line);
    return NextMove(e, lines);
}

TEST(XboardSession, Pondering) {
    for (bool expected : {true, false}) {
        EngineProcess e;
        std::vector<Thinking> own;
        const std::string reply = PonderingAfterE4(e, SANITIZED ? "depth 3" : "depth 5", &own);
        ASSERT_FALSE(reply.empty());
        ASSERT_FALSE(own.empty());
        // The last line's variation: the move played, then the one expected.
        char first[16] = "", second[16] = "";
        ASSERT_EQ(sscanf(own.back().pv.c_str(), "%15s %15s", first, second), 2) << own.back().pv;
        // The ponder search is under way once it shows a line of depth 2.
        Thinking t;
        for (std::string s; !(ReadThinking(s, t) && t.depth >= 2);) ASSERT_TRUE(e.Read(s));
        const long ponderNodes = t.nodes;
        // A ping while pondering is answered at once, the pondering goes on.
        e.Send("ping 5");
        EXPECT_EQ(e.Until("pong"), "pong 5");
        NewGame();
        StartHistoryHere();
        Play({"e2e4", reply});
        std::string other;
        for (MoveCode m : LegalMoves()) {
            plyStart[2] = plyStart[1];
            GenerateLegalMoves(1);
            MoveToNotation(m, 1);
            if (other.empty() && std::string(notationText) != second) other = Coordinates(m);
        }
        e.Send(expected ? second : other);
        std::vector<Thinking> after;
        const std::string move = NextMove(e, &after);
        ASSERT_FALSE(move.empty()) << (expected ? second : other);
        ASSERT_FALSE(after.empty());
        // Lines of the ponder search may still come first; a new search
        // shows itself by starting again at depth 1.
        bool restarted = false;
        long nodes = ponderNodes;
        for (const Thinking &l : after) {
            restarted |= l.depth == 1;
            if (expected) {
                EXPECT_GE(l.nodes, nodes) << "the count goes on";
            }
            nodes = l.nodes;
        }
        EXPECT_EQ(restarted, !expected);
        e.Send("quit");
        EXPECT_TRUE(Exited(e.Stop()));
    }
}

// easy ends the pondering: after its next move the engine waits quietly.
TEST(XboardSession, EasyEndsPondering) {
    EngineProcess e;
    const std::string reply = PonderingAfterE4(e, "depth 3", nullptr);
    ASSERT_FALSE(reply.empty());
    e.Send("easy");
    NewGame();
    StartHistoryHere();
    Play({"e2e4", reply});
    e.Send(Coordinates(LegalMoves().front()));
    ASSERT_FALSE(NextMove(e, nullptr).empty());
    e.Send("ping 6");
    std::string passed;
    EXPECT_EQ(e.Until("pong", &passed), "pong 6");
    EXPECT_EQ(passed, "") << "no ponder search after easy";
    e.Send("quit");
    EXPECT_TRUE(Exited(e.Stop()));
}

// ---- A whole game under a clock, on a virtual clock -------------------------

// The engine plays both sides through the protocol's commands, as the
// interface drives it: time and otim before each move, the clock of the side
// that moved charged with what the virtual clock says it thought.
class ClockGame : public EngineSettingsTest {
  protected:
    static double now;
    static TimeStamp Virtual() {
        const long long us = (long long)(now * 1e6);
        return TimeStamp{(int)(us / 1000000), (int)(us % 1000000)};
    }
    static double tick;
    static void Tick() { now += tick; }
    void SetUp() override {
        EngineSettingsTest::SetUp();
        timeSource = Virtual;
        pollHostHook = Tick;
        now = 0;
        tick = 0.02;  // 20 ms for every 1024 nodes or so
    }
    void TearDown() override {
        pollHostHook = nullptr;
        EngineSettingsTest::TearDown();
        NewGame();
        StartHistoryHere();
    }
    static void Run(const std::string &line) {
        snprintf(inputstr, sizeof inputstr, "%s", line.c_str());
        parse_input();
    }
};
double ClockGame::now;
double ClockGame::tick;

TEST_F(ClockGame, FortyMovesInTwentySecondsWithoutAFlag) {
    testing::internal::CaptureStdout();
    Run("new");
    Run("level 40 0:20 0");
    Run("force");
    double clock[2] = {20.0, 20.0};
    int moves[2] = {0, 0}, inGame[2] = {0, 0};
    double worstShare = 0;
    const int plies = SANITIZED ? 60 : 180;
    for (int ply = 0; ply < plies; ply++) {
        // A game that ends early is followed by another on fresh clocks, so
        // that every run plays as many moves whatever the games are.
        if (EngineFlags & EF_ENDED) {
            Run("new");
            Run("level 40 0:20 0");
            Run("force");
            clock[WHITE] = clock[BLACK] = 20.0;
            inGame[WHITE] = inGame[BLACK] = 0;
        }
        const int side = pos.sideToMove;
        char line[64];
        snprintf(line, sizeof line, "time %d", (int)(clock[side] * 100));
        Run(line);
        snprintf(line, sizeof line, "otim %d", (int)(clock[side ^ 1] * 100));
        Run(line);
        Run("go");
        // The engine's view of the clock it is about to use.
        const double before = now;
        const int count = gameCount;
        Iterate();
        EngineFlags &= ~EF_THINK;
        if (gameCount == count) {  // the game is over
            EngineFlags |= EF_ENDED;
            continue;
        }
        const double used = now - before;
        worstShare = std::max(worstShare, used / clock[side]);
        clock[side] -= used;
        ASSERT_GT(clock[side], 0.0) << "flag at ply " << ply << " after " << used << " s";
        moves[side]++;
        if (++inGame[side] % 40 == 0) clock[side] += 20.0;
        Run("force");
    }
    testing::internal::GetCapturedStdout();
    EXPECT_GT(moves[WHITE], 20);
    EXPECT_LT(worstShare, 0.96);
}

// A minute and a second a move, 60 moves each: the engine spends most of its
// base time, as its opponents do, instead of ending with all of it unused,
// and no allotment ever passes the clock's cap. A game that ends early is
// followed by another on the same clocks.
TEST_F(ClockGame, SixtySecondsAndOneAMoveSpendTheBaseTime) {
    const int16_t savedBook = bookMode;
    bookMode = 0;
    testing::internal::CaptureStdout();
    Run("new");
    Run("level 0 1 1");
    Run("force");
    double clock[2] = {60.0, 60.0}, lowest = 60.0;
    double allotted[2] = {0, 0};
    int moves[2] = {0, 0};
    std::string pastCap;
    // Coarser than the 40/20 game: about 1.6 s a move is 16 clock checks.
    tick = 0.1;
    while ((moves[WHITE] < 60 || moves[BLACK] < 60) && lowest > 0) {
        const int side = pos.sideToMove;
        char line[64];
        snprintf(line, sizeof line, "time %d", (int)(clock[side] * 100));
        Run(line);
        snprintf(line, sizeof line, "otim %d", (int)(clock[side ^ 1] * 100));
        Run(line);
        Run("go");
        const double before = now;
        const int count = gameCount;
        Iterate();
        EngineFlags &= ~EF_THINK;
        const bool played = gameCount != count;
        if (played) {
            if (maxSearchTime > ClockCap((float)clock[side]) || searchTime > maxSearchTime)
                pastCap += " " + std::to_string(moves[side]);
            if (moves[side] < 60) allotted[side] += searchTime;
        }
        if (!played || (EngineFlags & EF_ENDED)) {
            Run("new");
            Run("force");
            if (!played) continue;
        }
        moves[side]++;
        clock[side] -= now - before;
        lowest = std::min(lowest, clock[side]);
        clock[side] += 1.0;
        Run("force");
    }
    testing::internal::GetCapturedStdout();
    bookMode = savedBook;
    EXPECT_GT(lowest, 0.0) << "a flag";
    EXPECT_EQ(pastCap, "") << "allotments past the cap at these moves";
    EXPECT_GE((allotted[WHITE] + allotted[BLACK]) / 120, 1.6);
}

}  // namespace

// quornchess in analysis mode, as xboard's Analysis window and a person at
// the console use it: thinking without end on the position as it changes,
// the status line, and leaving it again.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/movegen.h"
#include "engine/notation.h"
#include "engine/position.h"
#include "tests/support/process_util.h"
#include "tests/support/test_util.h"

namespace {

bool Exited(int status) { return WIFEXITED(status) && WEXITSTATUS(status) == 0; }

struct Thinking {
    int depth = 0;
    int score = 0;
    std::string firstMove;
};

// An xboard thinking line: "DEPTH[marker] SCORE TIME NODES\t MOVES".
bool ReadThinking(const std::string &s, Thinking *t) {
    int depth = 0, score = 0, cs = 0, used = 0;
    long nodes = 0;
    char marker = 0;
    if (sscanf(s.c_str(), "%d%c %d %d %ld%n", &depth, &marker, &score, &cs, &nodes, &used) != 5) return false;
    if (s.find('\t') == std::string::npos) return false;
    char move[16] = "";
    if (sscanf(s.c_str() + s.find('\t') + 1, "%15s", move) != 1) return false;
    t->depth = depth;
    t->score = score;
    t->firstMove = move;
    return true;
}

// The next thinking line, with the lines passed on the way appended.
Thinking NextThinking(EngineProcess &e, std::string *passed = nullptr) {
    Thinking t;
    for (std::string s; e.Read(s);) {
        if (passed) *passed += s + "\n";
        if (ReadThinking(s, &t)) return t;
    }
    ADD_FAILURE() << "no thinking line" << (passed ? *passed : std::string());
    return t;
}

// A move of the side to move in the test's own copy of the position.
bool Legal(const std::string &san) { return !san.empty() && ParseMove(san.c_str()) != nullptr; }

// Everything up to `pong N` after the lines sent so far: the engine has seen
// them all, so what follows comes from the position they left.
std::string Sync(EngineProcess &e, int n) {
    e.Send("ping " + std::to_string(n));
    std::string passed;
    EXPECT_EQ(e.Until("pong ", &passed), "pong " + std::to_string(n));
    return passed;
}

struct Status {
    long centiseconds = -1, nodes = -1;
    int depth = -1, left = -1, total = -1;
    std::string move;
};

Status ReadStatus(EngineProcess &e) {
    Status st;
    const std::string line = e.Until("stat01: ");
    char move[16] = "";
    const int n = sscanf(line.c_str(), "stat01: %ld %ld %d %d %d %15s", &st.centiseconds, &st.nodes, &st.depth,
                         &st.left, &st.total, move);
    EXPECT_GE(n, 5) << line;
    st.move = move;
    return st;
}

// The move of a status line is in coordinates.
bool LegalCoordinates(const std::string &move) { return FindMove(move) != 0; }

TEST(Analysis, XboardSession) {
    EngineProcess e;
    ASSERT_TRUE(e.Start());
    e.Send("xboard");
    e.Send("protover 2");
    EXPECT_NE(e.Until("feature ").find(" analyze=1 "), std::string::npos);
    e.Send("new");
    e.Send("force");
    e.Send("post");
    e.Send("analyze");
    NewGame();
    StartHistoryHere();
    // Thinking lines on the position, deepening; no move is ever played.
    std::string passed;
    const Thinking first = NextThinking(e, &passed);
    EXPECT_TRUE(Legal(first.firstMove)) << first.firstMove;
    Thinking t = first;
    while (t.depth < 4 && !HasFailure()) t = NextThinking(e, &passed);

    // A move restarts the analysis on the new position.
    e.Send("e2e4");
    passed += Sync(e, 1);
    Play({"e2e4"});
    t = NextThinking(e, &passed);
    EXPECT_TRUE(Legal(t.firstMove)) << "a reply to 1. e4: " << t.firstMove;

    // The status line, for the position analysed now.
    e.Send(".");
    Status st = ReadStatus(e);
    EXPECT_EQ(st.total, (int)LegalMoves().size());
    EXPECT_GE(st.depth, 1);
    EXPECT_GT(st.nodes, 0);
    EXPECT_GE(st.centiseconds, 0);
    EXPECT_TRUE(st.left >= 0 && st.left < st.total) << st.left;
    EXPECT_TRUE(LegalCoordinates(st.move)) << st.move;

    // ? plays nothing in analysis; hint names the analysis's best move.
    e.Send("?");
    e.Send("hint");
    const std::string hint = e.Until("Hint: ", &passed);
    EXPECT_TRUE(Legal(hint.substr(6))) << hint;

    // undo and setboard restart it as well: a mate in one is found and shown
    // as xboard reads a mate, and the search ends by itself.
    e.Send("undo");
    passed += Sync(e, 2);
    NewGame();
    StartHistoryHere();
    t = NextThinking(e, &passed);
    EXPECT_TRUE(Legal(t.firstMove)) << "a first move again: " << t.firstMove;
    // No line of the opening can score a mate.
    e.Send("setboard 6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1");
    do t = NextThinking(e, &passed);
    while (t.score != 100001 && !HasFailure());
    EXPECT_EQ(t.firstMove, "Ra8#");
    e.Send(".");
    SetPosition("6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1");
    st = ReadStatus(e);
    EXPECT_EQ(st.total, (int)LegalMoves().size());
    EXPECT_TRUE(LegalCoordinates(st.move)) << st.move;
    e.Send("hint");
    EXPECT_EQ(e.Until("Hint: "), "Hint: Ra8#");
    // A finished game is not searched; its status still answers.
    e.Send("setboard 6k1/5ppp/8/8/8/8/8/R5K1 b - - 0 1");
    e.Send("setboard R5k1/5ppp/8/8/8/8/8/6K1 b - - 0 1");
    e.Send(".");
    passed.clear();
    ReadStatus(e);

    // exit leaves analysis mode: nothing more is searched or played.
    e.Send("setboard rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
    e.Send("exit");
    Sync(e, 4);
    EXPECT_EQ(Sync(e, 5), "");
    e.Send("e2e4");
    EXPECT_EQ(Sync(e, 6), "") << "force mode, as before analyze";
    EXPECT_EQ(passed.find("move "), std::string::npos) << passed;
    EXPECT_EQ(passed.find("Illegal"), std::string::npos) << passed;
    EXPECT_EQ(passed.find("Error"), std::string::npos) << passed;
    e.Send("quit");
    EXPECT_TRUE(Exited(e.Stop()));
    NewGame();
    StartHistoryHere();
}

// At the console, analyze shows the console's thinking lines until exit.
TEST(Analysis, Console) {
    EngineProcess e;
    ASSERT_TRUE(e.Start());
    e.Send("xboard off");
    e.Send("setboard 6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1");
    e.Send("analyze");
    // The console's line for a mate in one: depth, time, Mat01, nodes, moves.
    std::string s;
    for (;;) {
        ASSERT_TRUE(e.Read(s));
        const std::string line = s.substr(s.rfind('\r') == std::string::npos ? 0 : s.rfind('\r') + 1);
        int depth = 0;
        double seconds = 0;
        char mate[8] = "";
        long nodes = 0;
        if (sscanf(line.c_str(), "%d. %lf %7s %ld", &depth, &seconds, mate, &nodes) == 4 &&
            strcmp(mate, "Mat01") == 0) {
            EXPECT_NE(line.find("\t Ra8#"), std::string::npos) << line;
            break;
        }
    }
    e.Send("exit");
    e.Send("xboard");
    EXPECT_EQ(Sync(e, 1).find("My move"), std::string::npos);
    e.Send("quit");
    EXPECT_TRUE(Exited(e.Stop()));
}

// The game's limits do not hold in analysis: after st 1, sd 2 or a clock
// (which xboard sends before analyze) the analysis goes deeper and longer,
// as the status line shows on the engine's virtual clock.
TEST(Analysis, NoLimitOfTheGameHolds) {
    for (const char *limit : {"st 1", "sd 2", "level 40 0:01 0"}) {
        EngineProcess e;
        setenv("QUORNCHESS_CLOCK", "virtual", 1);
        ASSERT_TRUE(e.Start());
        unsetenv("QUORNCHESS_CLOCK");
        e.Send("xboard");
        e.Send("post");
        e.Send(limit);
        e.Send("analyze");
        Thinking t;
        while (t.depth < 3 && !HasFailure()) t = NextThinking(e);
        // Past the second that st 1 or the clock would allow; a search that
        // had stopped would answer with the same time for ever.
        Status st;
        for (int i = 0; i < 5000 && st.centiseconds < 120 && !HasFailure(); i++) {
            e.Send(".");
            st = ReadStatus(e);
        }
        EXPECT_GE(st.centiseconds, 120) << limit;
        e.Send("exit");
        e.Send("quit");
        EXPECT_TRUE(Exited(e.Stop())) << limit;
    }
}

// The end of input ends the analysis and the program.
TEST(Analysis, EndOfInput) {
    EngineProcess e;
    ASSERT_TRUE(e.Start());
    e.Send("xboard");
    e.Send("post");
    e.Send("analyze");
    NextThinking(e);
    EXPECT_TRUE(Exited(e.Stop()));
}

}  // namespace

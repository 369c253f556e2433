// quornchess as an xboard engine: whole games between two quornchess
// processes relayed by this driver, thinking lines, the console's own
// output, and Ctrl-C during a search.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "engine/attacks.h"
#include "engine/evaluate.h"
#include "engine/makemove.h"
#include "engine/movegen.h"
#include "engine/search.h"
#include "tests/support/process_util.h"
#include "tests/support/test_util.h"

namespace {

using Engine = EngineProcess;

// The match is exact and covers just the four texts Judge can give, so a result worded in another
// way is skipped by NextMoveOrResult like ordinary output.
bool IsResult(const std::string &s) {
    return s == "1-0 {White mates}" || s == "0-1 {Black mates}" || s == "1/2-1/2 {Stalemate}" || s == "1/2-1/2 {Draw}";
}

// What the driver's own board says about the game after a move.
std::string Judge() {
    // No legal move means mate or stalemate, and only an attack on the king of the side to move
    // tells them apart. In a mate that side is the loser, so WHITE to move gives 0-1. This comes
    // before the draw test, so a mating move that also completes a draw counts as mate.
    if (LegalMoves().empty()) {
        const bool check = SquareAttacked(pos.kingSquare[pos.sideToMove], pos.sideToMove ^ 1);
        if (!check) return "1/2-1/2 {Stalemate}";
        return pos.sideToMove == WHITE ? "0-1 {Black mates}" : "1-0 {White mates}";
    }
    if (IsDrawn() || RepetitionCount() >= 2) return "1/2-1/2 {Draw}";
    return "";
}

// A protocol line the driver waits for: a move or a result.
std::string NextMoveOrResult(Engine &e) {
    // Other output, such as thinking lines, is read and dropped. An empty string means Read gave
    // no more lines before a move or result came.
    for (std::string s; e.Read(s);)
        if (s.rfind("move ", 0) == 0 || IsResult(s)) return s;
    return "";
}

// Relays moves between two engines while the driver's global board acts as referee: each move is
// looked up there, played there and judged before the other engine sees it. The function returns
// void because the ASSERT macros leave it with a plain return.
void PlayOneGame(const std::string &limit) {
    Engine engines[2];
    for (Engine &e : engines) {
        ASSERT_TRUE(e.Start());
        e.Send("xboard");
        e.Send("protover 2");
        EXPECT_EQ(e.Line().rfind("feature ", 0), 0u);
        e.Send("new");
        e.Send(limit);
    }
    NewGame();
    StartHistoryHere();
    // Only White is told to go. Black starts thinking when White's first move is relayed to it.
    engines[WHITE].Send("go");
    std::string result;
    int plies = 0;
    for (int side = WHITE; result.empty(); side ^= 1) {
        const std::string line = NextMoveOrResult(engines[side]);
        ASSERT_FALSE(line.empty()) << "engine ended without a move after " << plies << " plies";
        if (IsResult(line)) {
            // Only a game record with no room left ends without a move.
            EXPECT_GE(gameCount + 2, HISTORY_SIZE) << line;
            result = line;
            break;
        }
        const std::string move = line.substr(5);
        // The lookup has to come before Play, while the board still shows the position the engine
        // moved from.
        const MoveCode m = FindMove(move);
        ASSERT_NE(m, 0) << "illegal move " << move << " after " << plies << " plies";
        Play({move});
        plies++;
        const std::string verdict = Judge();
        if (!verdict.empty()) {
            // The engine that made the last move must announce the result itself, and its wording
            // must equal the driver's verdict. The final move is not relayed.
            EXPECT_EQ(NextMoveOrResult(engines[side]), verdict) << "after " << move;
            result = verdict;
            break;
        }
        engines[side ^ 1].Send(move);
    }
    EXPECT_TRUE(IsResult(result));
    // The side that did not move last still has an open game here, and quit must end it with
    // status 0 as well.
    for (Engine &e : engines) {
        e.Send("quit");
        const int status = e.Stop();
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    // The board and its history are globals, so they go back to the starting position for the
    // tests that follow.
    NewGame();
    StartHistoryHere();
}

TEST(XboardPlay, TwoEnginesPlayAWholeGame) { PlayOneGame(SANITIZED ? "depth 1" : "depth 3"); }

TEST(XboardPlay, ThinkingLinesAreWholeXboardLines) {
    Engine e;
    ASSERT_TRUE(e.Start());
    e.Send("xboard");
    e.Send("new");
    e.Send("post");
    e.Send("depth 3");
    e.Send("e2e4");
    NewGame();
    StartHistoryHere();
    Play({"e2e4"});
    int thinking = 0;
    // After the move the loop keeps reading until the output ends, which quit brings about.
    for (std::string s; e.Read(s);) {
        if (s.rfind("move ", 0) == 0) {
            EXPECT_GT(thinking, 0);
            EXPECT_NE(FindMove(s.substr(5)), 0) << "not a reply to 1. e4";
            // quit during the search would end it without a move.
            e.Send("quit");
            continue;
        }
        int depth = 0, score = 0, seconds = 0;
        long nodes = 0;
        char marker = 0;
        // The marker must follow the depth directly, since %c skips no blanks: "2. 31 0 145" gives
        // depth 2, marker '.', score 31, 0 seconds and 145 nodes. Lines that do not yield all five
        // fields are not counted.
        if (sscanf(s.c_str(), "%d%c %d %d %ld", &depth, &marker, &score, &seconds, &nodes) == 5) {
            thinking++;
            EXPECT_TRUE(marker == '.' || marker == '+' || marker == '-') << s;
            EXPECT_NE(s.find('\t'), std::string::npos) << s;
        }
    }
    EXPECT_GE(thinking, 3) << "one line per iteration at least";
    e.Stop();
    NewGame();
    StartHistoryHere();
}

TEST(XboardPlay, ConsoleModeNamesTheMove) {
    Engine e;
    ASSERT_TRUE(e.Start());
    e.Send("xboard off");
    e.Send("depth 2");
    e.Send("e2e4");
    std::string all;
    // Until collects the lines it passes in all and returns the matching one, which is added here.
    // Waiting for it also keeps quit from cutting the search short.
    all += e.Until("My move is: ", &all) + "\n";
    e.Send("quit");
    for (std::string s; e.Read(s);) all += s + "\n";
    EXPECT_NE(all.find("Search to a depth of 2\n"), std::string::npos) << all;
    EXPECT_NE(all.find("Nodes=["), std::string::npos) << all;
    EXPECT_NE(all.find("\nMy move is: "), std::string::npos) << all;
    EXPECT_EQ(all.find("Transposition table"), std::string::npos) << "the desktop table is made quietly";
    e.Stop();
}

TEST(XboardPlay, MateEndsTheGameWithAResultLine) {
    Engine e;
    ASSERT_TRUE(e.Start());
    e.Send("xboard");
    // The king on g8 is shut in by its own pawns on f7, g7 and h7, so the rook mates on a8.
    e.Send("setboard 6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1");
    e.Send("depth 3");
    e.Send("go");
    EXPECT_EQ(NextMoveOrResult(e), "move a1a8");
    // Line, not NextMoveOrResult, is used so that the result has to be the very next line after
    // the move.
    EXPECT_EQ(e.Line(), "1-0 {White mates}");
    // The opponent's mating move: the engine answers with the result alone.
    e.Send("setboard r5k1/8/8/8/8/8/5PPP/6K1 b - - 0 1");
    // In force mode a8a1 is only entered on the board. The go after it asks the engine to move for
    // White, who is already mated.
    e.Send("force");
    e.Send("a8a1");
    e.Send("go");
    EXPECT_EQ(NextMoveOrResult(e), "0-1 {Black mates}");
    e.Send("quit");
    e.Stop();
}

TEST(XboardPlay, InterruptPlaysTheBestMoveFound) {
    Engine e;
    ASSERT_TRUE(e.Start());
    e.Send("xboard");
    e.Send("new");
    e.Send("post");
    e.Send("st 100000");
    e.Send("go");
    // A thinking line shows the search is under way; then Ctrl-C.
    for (std::string s; s.find('\t') == std::string::npos;) ASSERT_TRUE(e.Read(s));
    kill(e.pid, SIGINT);
    const std::string move = NextMoveOrResult(e);
    ASSERT_EQ(move.rfind("move ", 0), 0u) << move;
    NewGame();
    StartHistoryHere();
    // The engine searched the starting position, so the driver's fresh board can judge the move.
    EXPECT_NE(FindMove(move.substr(5)), 0);
    e.Send("quit");
    const int status = e.Stop();
    // A normal exit with status 0 shows that SIGINT stopped the search and not the process.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace

// quornchess speaking UCI through a pipe, as an interface drives it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/movegen.h"
#include "engine/position.h"
#include "tests/support/process_util.h"
#include "tests/support/test_util.h"

namespace {

bool Exited(int status) { return WIFEXITED(status) && WEXITSTATUS(status) == 0; }

void StartUci(EngineProcess &e) {
    ASSERT_TRUE(e.Start());
    e.Send("uci");
    std::string passed;
    ASSERT_EQ(e.Until("uciok", &passed), "uciok");
}

// The move of a bestmove line ("bestmove e2e4 ponder e7e5" gives e2e4).
std::string BestMove(const std::string &line) {
    char best[16] = "";
    return sscanf(line.c_str(), "bestmove %15s", best) == 1 ? best : "";
}

TEST(Uci, Handshake) {
    EngineProcess e;
    ASSERT_TRUE(e.Start());
    e.Send("uci");
    EXPECT_EQ(e.Line(), "id name Quorn Chess 5.07");
    EXPECT_EQ(e.Line().rfind("id author ", 0), 0u);
    std::string passed;
    EXPECT_EQ(e.Until("uciok", &passed), "uciok");
    EXPECT_NE(passed.find("option name Hash type spin default 40 min 1 max 4096\n"), std::string::npos) << passed;
    e.Send("isready");
    EXPECT_EQ(e.Line(), "readyok");
    e.Send("quit");
    EXPECT_TRUE(Exited(e.Stop()));
}

// A game's worth of commands: every go gets one bestmove, legal where the
// position stands, with info lines before it.
TEST(Uci, SearchesAndReports) {
    EngineProcess e;
    StartUci(e);
    e.Send("setoption name Hash value 16");
    e.Send("ucinewgame");
    e.Send("position startpos moves e2e4 e7e5");
    e.Send("go depth 4");
    std::string passed;
    const std::string best = e.Until("bestmove ", &passed);
    SetPosition("rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 0 2");
    EXPECT_NE(FindMove(BestMove(best)), 0) << best;
    EXPECT_NE(best.find(" ponder "), std::string::npos) << best;
    // The last info line: every field, and the variation starts with the move.
    const size_t last = passed.rfind("info depth 4 ");
    ASSERT_NE(last, std::string::npos) << passed;
    const std::string info = passed.substr(last, passed.find('\n', last) - last);
    for (const char *field : {" seldepth ", " score cp ", " time ", " nodes ", " nps ", " pv "})
        EXPECT_NE(info.find(field), std::string::npos) << field << " in " << info;
    EXPECT_NE(info.find(" pv " + BestMove(best)), std::string::npos) << info;
    e.Send("go wtime 2000 btime 2000 winc 100 binc 100 movestogo 10");
    SetPosition("rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 0 2");
    EXPECT_NE(FindMove(BestMove(e.Until("bestmove "))), 0) << "the position is the one given";
    e.Send("go nodes 5000");
    EXPECT_NE(FindMove(BestMove(e.Until("bestmove "))), 0);
    // The game goes on by moves added to the last position; a bad added move
    // leaves the position as it was before the line.
    e.Send("position startpos moves e2e4 e7e5 g1f3");
    e.Send("position startpos moves e2e4 e7e5 g1f3 b8c6 zz");
    EXPECT_EQ(e.Line(), "info string illegal move zz");
    e.Send("go depth 2");
    SetPosition("rnbqkbnr/pppp1ppp/8/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R b KQkq - 1 2");
    EXPECT_NE(FindMove(BestMove(e.Until("bestmove "))), 0) << "Black to move after 2. Nf3";
    e.Send("position startpos moves e2e4 e7e5 g1f3 b8c6");
    e.Send("go depth 2");
    SetPosition("r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3");
    EXPECT_NE(FindMove(BestMove(e.Until("bestmove "))), 0) << "White to move after 2... Nc6";
    e.Send("quit");
    EXPECT_TRUE(Exited(e.Stop()));
}

// Over many positions the best move is always one the engine's own
// legality test accepts; without a legal move it is 0000.
TEST(Uci, BestMoveIsAlwaysLegal) {
    const std::vector<PerftCase> cases = ReadPerftFile(FixturePath("perft/chriswhittington_perft.epd"));
    ASSERT_GE(cases.size(), 40u);
    EngineProcess e;
    StartUci(e);
    const size_t count = SANITIZED ? 20 : cases.size();
    for (size_t i = 0; i < count; i++) {
        e.Send("position fen " + cases[i].fen);
        e.Send(i % 2 ? "go depth 2" : "go nodes 3000");
        const std::string best = BestMove(e.Until("bestmove "));
        SetPositionUnchecked(cases[i].fen);
        if (LegalMoves().empty())
            EXPECT_EQ(best, "0000") << cases[i].fen;
        else
            EXPECT_NE(FindMove(best), 0) << cases[i].fen << ": " << best;
    }
    e.Send("position fen 7k/5Q2/6K1/8/8/8/8/8 b - - 0 1");
    e.Send("go depth 3");
    EXPECT_EQ(e.Until("bestmove "), "bestmove 0000");
    e.Send("quit");
    EXPECT_TRUE(Exited(e.Stop()));
}

// The engine on its virtual clock, which advances a millisecond at every
// reading: its time rules then hold the same on a fast and a loaded machine.
void StartUciOnVirtualClock(EngineProcess &e) {
    setenv("QUORNCHESS_CLOCK", "virtual", 1);
    StartUci(e);
    unsetenv("QUORNCHESS_CLOCK");
}

// The number after `field` in the last line of `text` that has it.
long LastField(const std::string &text, const std::string &field) {
    const size_t at = text.rfind(field);
    return at == std::string::npos ? -1 : atol(text.c_str() + at + field.size());
}

// movetime is a limit; stop ends an infinite search at once; after go
// infinite the best move waits for stop even when the search is over.
TEST(Uci, MovetimeStopAndInfinite) {
    // The clock is read at most every 1024 nodes of each search, so the
    // search ends by the time limit within that many readings: the nodes are
    // bounded, and the same search run twice reports the same.
    std::string runs[2];
    for (std::string &passed : runs) {
        EngineProcess e;
        StartUciOnVirtualClock(e);
        e.Send("position startpos");
        e.Send("go movetime 200");
        passed += e.Until("bestmove ", &passed);
        SetPosition("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
        EXPECT_NE(FindMove(BestMove(passed.substr(passed.rfind("bestmove ")))), 0) << passed;
        const long time = LastField(passed, " time ");
        EXPECT_TRUE(time >= 0 && time <= 200) << passed;
        const long nodes = LastField(passed, " nodes ");
        EXPECT_TRUE(nodes > 0 && nodes <= 2 * 1024 * 200) << passed;
        e.Send("quit");
        EXPECT_TRUE(Exited(e.Stop()));
    }
    EXPECT_EQ(runs[0], runs[1]);

    EngineProcess e;
    StartUciOnVirtualClock(e);
    std::string passed;
    e.Send("position startpos");

    e.Send("go infinite");
    // After a second the root moves are reported as they are searched.
    for (std::string s; s.rfind("info currmove ", 0) != 0;) ASSERT_TRUE(e.Read(s));
    e.Send("isready");
    EXPECT_EQ(e.Until("readyok", &passed), "readyok");
    e.Send("stop");
    EXPECT_NE(FindMove(BestMove(e.Until("bestmove "))), 0);

    // A mate in one: the search ends by itself, the answer waits for stop.
    e.Send("position fen 6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1");
    e.Send("go infinite");
    e.Send("isready");
    passed.clear();
    EXPECT_EQ(e.Until("readyok", &passed), "readyok");
    EXPECT_EQ(passed.find("bestmove"), std::string::npos) << passed;
    e.Send("stop");
    EXPECT_EQ(e.Until("bestmove ", &passed).rfind("bestmove a1a8", 0), 0u) << passed;
    EXPECT_NE(passed.find("score mate 1 "), std::string::npos) << passed;
    e.Send("quit");
    EXPECT_TRUE(Exited(e.Stop()));
}

// go ponder thinks until ponderhit (then plays by its clock) or stop.
TEST(Uci, PonderAndPonderhit) {
    EngineProcess e;
    StartUci(e);
    e.Send("position startpos moves e2e4 e7e5");
    e.Send("go ponder wtime 3000 btime 3000");
    for (std::string s; s.rfind("info depth 3 ", 0) != 0;) ASSERT_TRUE(e.Read(s));
    e.Send("ponderhit");
    SetPosition("rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 0 2");
    EXPECT_NE(FindMove(BestMove(e.Until("bestmove "))), 0);
    e.Send("go ponder wtime 3000 btime 3000");
    for (std::string s; s.rfind("info depth 3 ", 0) != 0;) ASSERT_TRUE(e.Read(s));
    e.Send("stop");
    EXPECT_NE(FindMove(BestMove(e.Until("bestmove "))), 0);
    // A ponder search that finds a mate ends by itself; the best move waits
    // for ponderhit, and is the mate (a capture, which playing marks in the
    // move's code).
    e.Send("position fen r5k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1");
    e.Send("go ponder wtime 3000 btime 3000");
    e.Send("isready");
    std::string passed;
    EXPECT_EQ(e.Until("readyok", &passed), "readyok");
    EXPECT_EQ(passed.find("bestmove"), std::string::npos) << passed;
    e.Send("ponderhit");
    EXPECT_EQ(e.Until("bestmove "), "bestmove a1a8");
    // The same stopped.
    e.Send("go ponder wtime 3000 btime 3000");
    e.Send("stop");
    EXPECT_EQ(e.Until("bestmove "), "bestmove a1a8");
    e.Send("quit");
    EXPECT_TRUE(Exited(e.Stop()));
}

// With OwnBook the opening comes from the book: a move without a search.
TEST(Uci, OwnBook) {
    EngineProcess e;
    StartUci(e);
    for (bool book : {true, false}) {
        e.Send(std::string("setoption name OwnBook value ") + (book ? "true" : "false"));
        e.Send("ucinewgame");
        e.Send("position startpos moves e2e4");
        e.Send("go depth 3");
        std::string passed;
        const std::string best = e.Until("bestmove ", &passed);
        EXPECT_EQ(passed.find("info depth"), book ? std::string::npos : 0u) << passed;
        SetPosition("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1");
        EXPECT_NE(FindMove(BestMove(best)), 0) << best;
    }
    e.Send("quit");
    EXPECT_TRUE(Exited(e.Stop()));
}

// Bad input gets an info string and never changes the position half-way:
// the last good one stays (a position with one legal move shows it).
TEST(Uci, BadInputKeepsTheLastGoodPosition) {
    EngineProcess e;
    StartUci(e);
    e.Send("position fen 7k/8/5K2/8/8/8/8/7R b - - 0 1");
    struct {
        const char *line, *reason;
    } const cases[] = {
        {"position startpos moves e2e4 e7e5 e1e2 a7a1", "info string illegal move a7a1"},
        {"position startpos moves e2e5", "info string illegal move e2e5"},
        {"position fen rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR x KQkq - 0 1 moves e2e4",
         "info string not a playable position: "},
        {"position fen pppppppp/k7/8/8/8/8/8/7K w - - 0 1", "info string not a playable position: "},
        {"position fen 8/8/8/8/8/8/8/8 w - - 0 1", "info string not a playable position: "},
        {"position somewhere", "info string position needs startpos or fen"},
        {"position startpos e2e4", "info string unexpected e2e4"},
        {"flip the board", "info string unknown command: flip the board"},
        {"setoption name Hash value lots", "info string Hash must be from 1 to 4096 megabytes"},
        {"setoption name Colour value red", "info string unknown option Colour"},
        {"setoption name OwnBook value maybe", "info string OwnBook is true or false"},
        {"go depth x", "info string go depth needs a number"},
    };
    for (const auto &c : cases) {
        e.Send(c.line);
        if (std::string(c.line).rfind("go ", 0) == 0) {
            EXPECT_EQ(e.Line(), c.reason);
            EXPECT_EQ(e.Until("bestmove "), "bestmove h8g8") << c.line;
            continue;
        }
        EXPECT_EQ(e.Line().rfind(c.reason, 0), 0u) << c.line;
        e.Send("go depth 1");
        EXPECT_EQ(e.Until("bestmove "), "bestmove h8g8") << c.line;
    }
    e.Send("quit");
    EXPECT_TRUE(Exited(e.Stop()));
}

}  // namespace

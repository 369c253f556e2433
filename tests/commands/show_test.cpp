// The "show" command's views, called directly with the words of a command line.
#include "commands/show.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "commands/dispatch.h"
#include "engine/flags.h"
#include "engine/attacks.h"
#include "engine/evaluate.h"
#include "engine/hashtable.h"
#include "engine/movegen.h"
#include "engine/search_state.h"
#include "tests/support/eval_weights_util.h"
#include "tests/support/test_util.h"

namespace {

const char *const INITIAL = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

// Runs "show WORD" and returns what it printed on standard output.
std::string Show(const char *word) {
    static char show[] = "show";
    static char text[64];
    snprintf(text, sizeof text, "%s", word);
    inputWords[0] = show;
    inputWords[1] = text;
    inputWords[2] = text + strlen(text);
    ::testing::internal::CaptureStdout();
    ShowCommand();
    fflush(stdout);
    return ::testing::internal::GetCapturedStdout();
}

std::string Grid(Bitboard set) {
    std::string s = "\n";
    for (int rank = 7; rank >= 0; rank--) {
        for (int file = 0; file < 8; file++) s += (set & bitMask[8 * rank + file]) ? "1 " : ". ";
        s += "\n";
    }
    return s + "\n";
}

TEST(ShowCommand, EvalPrintsTheBreakdownPhaseAndScore) {
    const HandWorkedWeights weights;  // the numbers the breakdown was worked out with
    SetPosition(INITIAL);
    rootSide = BLACK;
    RecordRootState();
    rootSide = BLACK;
    const std::string expected =
        "White:  Mat:3600/4400  P:10  N:2  B:21  R:9  Q:13  K:26  Dev:-40  h:0 x:0\n"
        "Black:  Mat:3600/4400  P:0  N:2  B:21  R:9  Q:13  K:26  Dev:-40  h:0 x:0\n"
        // White's pawns ahead by 10, and the tempo of the side to move, which
        // no colour's line shows.
        "Phase: 1\tscore = 20\n"
        "\n";
    EXPECT_EQ(Show("eval"), expected);
    EXPECT_EQ(Show("score"), expected);
    rootSide = WHITE;
}

TEST(ShowCommand, EvalCountsCapturesAndHangingPieces) {
    SetPosition("rnbqkbnr/ppp1pppp/8/3p4/4P3/8/PPPP1PPP/RNBQKBNR w KQkq d6 0 2");
    rootSide = WHITE;
    RecordRootState();
    Play({"e4d5"});
    const std::string out = Show("eval");
    // White has taken a pawn; the pawn on d5 is attacked by the queen but no
    // piece of White hangs, and Black is not in check.
    EXPECT_NE(out.find("White:  Mat:3600/4400  "), std::string::npos) << out;
    EXPECT_NE(out.find("Black:  Mat:3600/4300  "), std::string::npos) << out;
    EXPECT_NE(out.find("h:0 x:1\nBlack:"), std::string::npos) << out;
    EXPECT_NE(out.find("Phase: 1\tscore = "), std::string::npos) << out;
}

// Padded material, negative terms and a king in check (h counts it), worked
// out by hand: Black's rook on a1 reaches 11 squares (44), three of them near
// the white king (47); each king scores 18 + 25 in the ending; the engine
// plays Black and has no queen (-25); the score is the mating evaluation for
// the bare side, -550 - (150 - 18 - 6 x 7).
TEST(ShowCommand, EvalBreakdownOfABareKingInCheck) {
    const HandWorkedWeights weights;  // the numbers the breakdown was worked out with
    const int savedComputerSide = computerSide;
    computerSide = BLACK;
    SetPosition("4k3/8/8/8/8/8/8/r3K3 w - - 0 1");
    rootSide = WHITE;
    const std::string expected =
        "White:  Mat:   0/   0  P:0  N:0  B:0  R:0  Q:0  K:43  Dev:-8  h:1 x:0\n"
        "Black:  Mat: 550/ 550  P:0  N:0  B:0  R:47  Q:-25  K:43  Dev:-8  h:0 x:0\n"
        "Phase: 8\tscore = -640\n"
        "\n";
    EXPECT_EQ(Show("eval"), expected);
    computerSide = savedComputerSide;
}

// A drawn position scores 0, whatever its material would say; the same
// material that is no draw scores what the evaluation gives.
TEST(ShowCommand, EvalOfADrawnPositionIsZero) {
    const struct {
        const char *fen;
        bool drawn;
    } cases[] = {
        {"4k3/8/8/8/8/4B3/8/2B1K3 w - - 10 40", true},  // bishops of one colour cannot mate
        {"4k3/8/8/8/8/8/8/R3K3 w - - 102 90", true},    // the fifty-move rule
        {"4k3/8/8/8/8/8/8/R3K3 w - - 10 40", false},
    };
    for (const auto &c : cases) {
        SetPosition(c.fen);
        RecordRootState();
        const int evaluation = Evaluate(-32767, 32767);
        ASSERT_NE(evaluation, 0) << c.fen << ": the material alone is not level";
        const std::string out = Show("eval");
        const size_t at = out.find("score = ");
        ASSERT_NE(at, std::string::npos) << out;
        EXPECT_EQ(atoi(out.c_str() + at + 8), c.drawn ? 0 : evaluation) << c.fen;
    }
}

// The time settings the next search reads; a missing or unknown word is
// answered with the words show knows.
TEST(ShowCommand, TimeAndWhatItExpects) {
    SetPosition(INITIAL);
    const int32_t savedFlags = EngineFlags;
    struct {
        bool control;
        int sudden, moves, depth;
        float minutes, increment, perMove;
        const char *out;
    } const cases[] = {
        {false, 0, 0, 0, 0, 0, 5.0f, "Time per move: 5.00 secs\n"},
        {false, 0, 0, 6, 0, 0, 9.0f, "Time per move: 9.00 secs\nDepth: 6 plies\n"},
        {true, 0, 40, 0, 5, 0, 0, "Time control: 40 moves in 300.00 secs, increment 0 secs\n"},
        {true, 1, 35, 0, 2.5f, 1, 0, "Time control: the whole game in 150.00 secs, increment 1 secs\n"},
    };
    for (const auto &c : cases) {
        EngineFlags = (savedFlags & ~EF_TIME_CONTROL) | (c.control ? EF_TIME_CONTROL : 0);
        suddenDeath = c.sudden;
        tcMoves = c.moves;
        tcMinutes = c.minutes;
        tcIncrement = c.increment;
        searchTime = c.perMove;
        searchDepth = c.depth;
        timeLeft[WHITE] = 61.5f;
        timeLeft[BLACK] = 7.25f;
        movesToGo[WHITE] = 12;
        movesToGo[BLACK] = 11;
        EXPECT_EQ(Show("time"), std::string(c.out) +
                                    "White clock: 61.50 secs, 12 moves to go\n"
                                    "Black clock: 7.25 secs, 11 moves to go\n");
    }
    EngineFlags = savedFlags;
    NewGame();
    StartHistoryHere();
    for (const char *word : {"", "evaluation", "Eval"}) {
        EngineFlags = savedFlags | EF_XBOARD;
        EXPECT_EQ(Show(word),
                  "Error (needs board, rating, time, moves, escape, noncapture, capture, eval, score, game "
                  "or pin): show\n")
            << word;
    }
    EngineFlags = savedFlags;
}

TEST(ShowCommand, Rating) {
    const int savedMine = myRating, savedTheirs = opponentRating;
    myRating = 2100;
    opponentRating = 1850;
    EXPECT_EQ(Show("rating"), "My rating = 2100\nOpponent rating = 1850\n");
    myRating = savedMine;
    opponentRating = savedTheirs;
}

TEST(ShowCommand, PinShowsThePinnedPieces) {
    SetPosition("4r1k1/8/8/8/4N3/8/8/4K3 w - - 0 1");
    // Stale attack maps of another position must not matter.
    SetPosition(INITIAL);
    BuildAttackMaps();
    SetPosition("4r1k1/8/8/8/4N3/8/8/4K3 w - - 0 1");
    EXPECT_EQ(Show("pin"), Grid(Squares({E4})));
    SetPosition(INITIAL);
    EXPECT_EQ(Show("pin"), Grid(0));
}

// The count line closes the list of the generator's moves.
std::string CountLine(size_t n) { return "No. of moves generated = " + std::to_string(n) + "\n"; }

bool EndsWith(const std::string &s, const std::string &tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

TEST(ShowCommand, MoveListsEndWithTheirCount) {
    // White's king in a pin-rich position: pseudo-legal and legal lists differ.
    const char *fen = "4r1k1/8/8/8/4N3/8/3P4/4K3 w - - 0 1";
    SetPosition(fen);
    const size_t all = Generated(GenerateAllMoves, 1).size();
    EXPECT_TRUE(EndsWith(Show("moves"), CountLine(all)));
    SetPosition(fen);
    std::vector<MoveCode> quiet;
    for (MoveCode m : LegalMoves())
        if (!(pieceOn[MoveTo(m)]) && !MovePromotion(m)) quiet.push_back(m);
    EXPECT_TRUE(EndsWith(Show("noncapture"), CountLine(quiet.size())));
    SetPosition("4k3/8/8/3p4/4P3/8/8/4K3 w - - 0 1");
    EXPECT_TRUE(EndsWith(Show("capture"), CountLine(1)));
    SetPosition("4k3/8/8/8/8/8/8/r3K3 w - - 0 1");
    const size_t evasions = Generated(GenerateEvasions, 1).size();
    EXPECT_TRUE(EndsWith(Show("escape"), CountLine(evasions)));
}

TEST(ShowCommand, BoardGoesToTheReportStream) {
    SetPosition(INITIAL);
    FILE *saved = logFile;
    FILE *f = tmpfile();
    ASSERT_NE(f, nullptr);
    logFile = f;
    const std::string out = Show("board");
    logFile = saved;
    std::string text;
    rewind(f);
    for (int c; (c = fgetc(f)) != EOF;) text += (char)c;
    fclose(f);
    EXPECT_EQ(out, "");
    EXPECT_EQ(text.rfind("\nwhite  KQkq\n", 0), 0u) << text;
}

TEST(ShowCommand, GameListsTheMoves) {
    SetPosition(INITIAL);
    EXPECT_EQ(Show("game"), "");
    Play({"e2e4"});
    EXPECT_EQ(Show("game").rfind("      White   Black\n", 0), 0u);
}

}  // namespace

// The test and solve commands over small EPD files in a scratch directory.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/flags.h"
#include "engine/evaluate.h"
#include "engine/movegen.h"
#include "engine/search.h"
#include "records/epd.h"
#include "tests/support/engine_settings.h"
#include "tests/support/pgn_util.h"
#include "tests/support/session.h"
#include "tests/support/test_util.h"

namespace {

const char *const INITIAL = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

// The numbers that follow each occurrence of label in text.
std::vector<long> NumbersAfter(const std::string &text, const std::string &label) {
    std::vector<long> numbers;
    for (size_t at = text.find(label); at != std::string::npos; at = text.find(label, at + 1))
        numbers.push_back(std::stol(text.substr(at + label.size())));
    return numbers;
}

class Diagnostics : public EngineSettingsTest {
  protected:
    void SetUp() override {
        EngineSettingsTest::SetUp();
        ReadEpdPosition("", 1);
        SetPosition(INITIAL);
        // The commands read TEST/ below the run directory and ../test/ beside it.
        mkdir("run", 0755);
        mkdir("run/TEST", 0755);
        mkdir("test", 0755);
        WriteFileBytes("test/wac.epd", SUITE);
        EXPECT_EQ(chdir("run"), 0);
    }
    void TearDown() override {
        ReadEpdPosition("", 1);
        EngineSettingsTest::TearDown();
    }
    ScratchDirectory dir;
    const std::string SUITE =
        "2rr3k/pp3pp1/1nnqbN1p/3pN3/2pP4/2P3Q1/PPB4P/R4RK1 w - - bm Qg6; id \"WAC.001\";\n"
        "8/7p/5k2/5p2/p1p2P2/Pr1pPK2/1P1R3P/8 b - - bm Rxb2; id \"WAC.002\";\n";
};

TEST_F(Diagnostics, MoveListOfEveryPositionOfTheGamesFile) {
    const std::string games = ReadFileBytes(std::string(QUORN_SOURCE_DIR) + "/data/TEST/GMG1.epd");
    WriteFileBytes("TEST/GMG1.epd", games);
    const std::string out = RunLine("test movelist").out;
    // Each position's count is that of its legal moves.
    std::istringstream lines(games);
    std::vector<long> expected;
    for (std::string line; std::getline(lines, line);) {
        SetPosition(line);
        expected.push_back((long)LegalMoves().size());
    }
    EXPECT_EQ(expected.size(), 20u);
    EXPECT_EQ(NumbersAfter(out, "No. of moves generated = "), expected);
    EXPECT_EQ(NumbersAfter(out, "\"GMG1.0").size(), 20u);
    EXPECT_NE(out.find("\n\"GMG1.001\" : Best move = Bd3\n\nwhite  \nr . b q r . k . \n"), std::string::npos) << out;

    const std::string captures = RunLine("test capture").out;
    EXPECT_EQ(NumbersAfter(captures, "No. of moves generated = ").size(), 20u);
    EXPECT_NE(RunLine("test").out.find("Error (needs movelist, "), std::string::npos);
    EXPECT_NE(RunLine("test nothing").out.find("Error (needs movelist, "), std::string::npos);
}

TEST_F(Diagnostics, EvaluationOfTheSuite) {
    std::vector<long> scores;
    std::istringstream lines(SUITE);
    for (std::string line; std::getline(lines, line);) {
        SetPosition(line);
        RecordRootState();
        scores.push_back(Evaluate(-32767, 32767));
    }
    const std::string out = RunLine("test eval").out;
    EXPECT_EQ(NumbersAfter(out, "W : score = ").front(), scores[0]);
    EXPECT_EQ(NumbersAfter(out, "B : score = ").front(), scores[1]);
    EXPECT_EQ(EngineFlags & EF_BENCH, 0);

    const std::string speed = RunLine("test evalspeed").out;
    EXPECT_EQ(NumbersAfter(speed, "No. of positions evaluated = "), std::vector<long>{60000});
    EXPECT_EQ(NumbersAfter(speed, "Time = ").size(), 2u);
}

TEST_F(Diagnostics, GeneratorSpeedCounts) {
    const std::string out = RunLine("test movegenspeed").out;
    EXPECT_EQ(NumbersAfter(out, "No. of moves generated = "), std::vector<long>{40000000});
    EXPECT_NE(out.find("Time taken = "), std::string::npos);

    long captures = 0;
    std::istringstream lines(SUITE);
    for (std::string line; std::getline(lines, line);) {
        SetPosition(line);
        captures += (long)Generated(GenerateCaptures, 1).size();
    }
    const std::string speed = RunLine("test capturespeed").out;
    EXPECT_EQ(NumbersAfter(speed, "No. of moves generated = "), std::vector<long>{200000 * captures});
}

TEST_F(Diagnostics, SolveScoresTheMovesAgainstTheirBestMoves) {
    searchDepth = 2;
    WriteFileBytes("mates.epd",
                   "6k1/5ppp/8/8/8/8/5PPP/R5K1 w - - bm Rb1 Ra8#+; id \"back rank\";\n"
                   "not a position\n"
                   "6k1/5ppp/8/8/8/8/5PPP/R5K1 w - - bm Rb1; id \"wrong\";\n"
                   "r5k1/5ppp/8/8/8/8/5PPP/6K1 b - - bm Ra1#; id \"black\";\n");
    const std::string out = RunLine("solve mates.epd").out;
    EXPECT_NE(out.find("\"back rank\" : Correct:  Ra8# Rb1 Ra8#+\nCorrect=1 Total=1\n"), std::string::npos) << out;
    EXPECT_NE(out.find("\"wrong\" : Incorrect:  Ra8# Rb1\nCorrect=1 Total=2\n"), std::string::npos) << out;
    EXPECT_NE(out.find("\"black\" : Correct:  Ra1# Ra1#\nCorrect=2 Total=3\n\nTotal nodes = "), std::string::npos)
        << out;
    const std::vector<long> total = NumbersAfter(out, "Total nodes = ");
    ASSERT_EQ(total.size(), 1u);
    EXPECT_GT(total[0], 0);
    EXPECT_EQ(EngineFlags & EF_SOLVE, 0);

    // A single position: the total is that search's nodes.
    WriteFileBytes("one.epd", "6k1/5ppp/8/8/8/8/5PPP/R5K1 w - - bm Ra8#; id \"one\";\n");
    const std::string one = RunLine("solveepd one.epd").out;
    EXPECT_EQ(NumbersAfter(one, "Total nodes = "), std::vector<long>{(long)nodeCount + quiesceNodeCount});

    EXPECT_EQ(RunLine("solve missing.epd").out, "Error opening file missing.epd\n\nTotal nodes = 0\n");
}

// While solving, the search keeps to the solver's output (no thinking lines
// below its node threshold, no board after each move: the solver shows its
// own before each position) and asks no book; the total counts the
// quiescence search's nodes as well.
TEST_F(Diagnostics, SolvingIsQuietBooklessAndCountsEveryNode) {
    EngineFlags &= ~EF_XBOARD;
    EngineFlags |= EF_POST;
    // Each position is set up as a new game, which lifts a depth: a node
    // budget keeps the search short, below the solver's threshold for
    // thinking lines.
    searchNodeLimit = 200000;
    // A book whose only move here is not the best one.
    const char *fen = "rnb1kbnr/pppp1ppp/8/4p3/4P2q/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3";
    SetPosition(fen);
    WriteFileBytes("book.pgn", std::string("[White \"x\"]\n[WhiteTitle \"GM\"]\n[FEN \"") + fen +
                                   "\"]\n[SetUp \"1\"]\n[Result \"1-0\"]\n\n3. a3 1-0\n");
    RunLine("book add book.pgn");
    bookMode = 2;
    outOfBookCount = 0;
    WriteFileBytes("q.epd", std::string(fen) + " bm Nxh4; id \"q\";\n");
    const std::string out = RunLine("solve q.epd").out;
    EXPECT_NE(out.find("\"q\" : Correct:  Nxh4 Nxh4\n"), std::string::npos) << out;
    size_t boards = 0;
    for (size_t at = out.find("r n b . k b n r"); at != std::string::npos; at = out.find("r n b . k b n r", at + 1))
        boards++;
    EXPECT_EQ(boards, 1u) << out;
    EXPECT_EQ(out.find('\r'), std::string::npos) << out;
    EXPECT_GT(quiesceNodeCount, 0);
    EXPECT_EQ(NumbersAfter(out, "Total nodes = "), std::vector<long>{(long)nodeCount + quiesceNodeCount});
    bookMode = 0;
    searchNodeLimit = 0;
}

}  // namespace

// quornchess through files that are not what they seem and through limits: a
// read error, a FIFO, an endless device, a side flip that would expose a
// king, a player list in a pipe, a game longer than any played. Each
// session must answer the ping after the trouble: the engine goes on, and
// nothing it should not read is read. A hang shows as the ping not answered
// within the minute the process helper waits.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <csignal>
#include <string>

#include "engine/types.h"
#include "tests/support/pgn_util.h"
#include "tests/support/process_util.h"
#include "tests/support/session.h"
#include "tests/support/test_util.h"

namespace {

class BadFiles : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_EQ(mkfifo("fifo", 0600), 0); }
    ScratchDirectory dir;
};

// Sends the lines, then a ping; what came before the pong, or a note that
// none came. An engine that gave no pong is stopped, for it may be blocked
// where closing its input cannot reach it.
std::string Session(EngineProcess &e, const std::string &lines) {
    e.Send(lines + "ping 77");
    std::string passed;
    if (e.Until("pong 77", &passed) == "pong 77") return passed;
    kill(e.pid, SIGKILL);
    return passed + "<no pong>";
}

TEST_F(BadFiles, ReadersRefuseWhatIsNoRegularFileAndEndSoftlyOnAReadError) {
    const struct {
        const char *lines;
        const char *says;  // a line of standard output the command gives
    } cases[] = {
        {"pgnload /proc/self/mem\n", "Cannot read file /proc/self/mem"},
        {"book add /proc/self/mem\n", "The book was not changed."},
        {"pgnload fifo\n", "Cannot open file fifo"},
        {"book add fifo\n", ""},
        {"load fifo\n", "Error opening file fifo"},
        {"load /dev/zero\n", "Error opening file /dev/zero"},
        {"load /dev/urandom\n", "Error opening file /dev/urandom"},
        {"solve /dev/zero\n", "Error opening file /dev/zero"},
    };
    for (const auto &c : cases) {
        EngineProcess e;
        ASSERT_TRUE(e.Start());
        const std::string out = Session(e, std::string("xboard off\n") + c.lines);
        EXPECT_EQ(out.find("<no pong>"), std::string::npos) << c.lines << out;
        EXPECT_NE(out.find(c.says), std::string::npos) << c.lines << out;
        EXPECT_EQ(e.Stop(), 0) << c.lines;
    }
    // The failed builds left no book behind where there was none.
    EXPECT_FALSE(FileExists("book.dat"));
}

TEST_F(BadFiles, AFifoNamedBookDatIsPassedOverForTheBookBesideTheProgram) {
    ASSERT_EQ(rename("fifo", "book.dat"), 0);
    EngineProcess e;
    ASSERT_TRUE(e.Start());
    e.Send("xboard\nnew\nbook on\nsd 1\ngo");
    EXPECT_EQ(e.Until("move ").rfind("move ", 0), 0u);
    EXPECT_EQ(Session(e, "").find("<no pong>"), std::string::npos);
    EXPECT_EQ(e.Stop(), 0);
}

TEST_F(BadFiles, SwitchThatWouldLeaveAKingInCheckIsRefused) {
    EngineProcess e;
    ASSERT_TRUE(e.Start());
    // After Qh5 the black king is in check: with White to move again the
    // queen could take it.
    const std::string out = Session(e, "xboard\nforce\ne4\nf6\nQh5\nswitch\n");
    EXPECT_NE(out.find("tellusererror Illegal position"), std::string::npos) << out;
    EXPECT_EQ(out.find("White to move"), std::string::npos) << out;
    // Black is still to move, and the engine answers for Black.
    e.Send("go");
    const std::string move = e.Until("move ");
    EXPECT_EQ(move.rfind("move ", 0), 0u) << move;
    // A flip that exposes no king is made.
    e.Send("new\nforce\ne4\nswitch");
    EXPECT_EQ(e.Until("White to move"), "White to move");
    EXPECT_EQ(e.Stop(), 0);
}

TEST_F(BadFiles, PlayerListInAPipeDoesNotPauseOrEatCommands) {
    std::string rows;
    for (int i = 0; i < 25; i++) rows += "p" + std::to_string(i) + " 1 0 0\n";
    WriteFileBytes("players.dat", rows);
    EngineProcess e;
    ASSERT_TRUE(e.Start());
    const std::string out = Session(e, "xboard off\nlist\nxboard\nping 1\n");
    EXPECT_EQ(out.find("<no pong>"), std::string::npos) << out;
    EXPECT_NE(out.find("p24 100% 1 0 0\npong 1\n"), std::string::npos) << out;
    EXPECT_EQ(out.find("[Type a character to continue.]"), std::string::npos) << out;
    EXPECT_EQ(e.Stop(), 0);
}

TEST_F(BadFiles, AGameLongerThanTheRecordSaysSoPlainly) {
    EngineProcess e;
    ASSERT_TRUE(e.Start());
    // Knights out and back: a legal game of any length.
    const char *tour[] = {"g1f3", "g8f6", "f3g1", "f6g8"};
    std::string lines = "xboard\nforce\n";
    for (int i = 0; i < 1200; i++) lines += std::string(tour[i % 4]) + "\n";
    // The longest games played over the board fit, and more.
    std::string out = Session(e, lines);
    EXPECT_EQ(out.find("Illegal move"), std::string::npos) << out.substr(0, 200);
    EXPECT_EQ(out.find("<no pong>"), std::string::npos);
    lines.clear();
    for (int i = 1200; i <= HISTORY_SIZE; i++) lines += std::string(tour[i % 4]) + "\n";
    out = Session(e, lines);
    // Only the move beyond the record is refused, and as what it is.
    EXPECT_EQ(out, std::string("Error (game too long): ") + tour[HISTORY_SIZE % 4] + "\n");
    e.Send("go");
    EXPECT_EQ(e.Until("1/2-1/2"), "1/2-1/2 {Game too long}");
    EXPECT_EQ(e.Stop(), 0);
}

}  // namespace

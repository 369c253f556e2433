// quornchess end to end: lines on standard input, what it prints. Most
// sessions start with force, so that the engine does not answer the moves.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

const std::string BINARY = std::string(QUORN_BINARY_DIR) + "/quornchess";

// Runs quornchess with the arguments and the given standard input (a file,
// so not a terminal) and returns its standard output.
std::string RunQuornchess(const std::string &input, const std::string &arguments = "") {
    char path[] = "/tmp/quornchess_inputXXXXXX";
    const int fd = mkstemp(path);
    EXPECT_GE(fd, 0);
    EXPECT_EQ(write(fd, input.data(), input.size()), (ssize_t)input.size());
    close(fd);
    const std::string command = "'" + BINARY + "' " + arguments + " < " + path;
    FILE *p = popen(command.c_str(), "r");
    EXPECT_NE(p, nullptr);
    std::string out;
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, p)) > 0;) out.append(buffer, n);
    EXPECT_EQ(pclose(p), 0);
    unlink(path);
    return out;
}

// Lines typed ahead of solve wait for it: quit among them ends the program
// only after every position has been searched as far as it was asked. Each
// search is long enough to look at the input on its way.
TEST(Console, TypedAheadInputWaitsForSolve) {
    char path[] = "/tmp/quornchess_solveXXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    const std::string epd =
        "rnb1kbnr/pppp1ppp/8/4p3/4P2q/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3 bm Nxh4; id \"white\";\n"
        "rnbqkb1r/pppp1ppp/5n2/4p2Q/4P3/8/PPPP1PPP/RNB1KBNR b KQkq - 3 3 bm Nxh5; id \"black\";\n";
    EXPECT_EQ(write(fd, epd.data(), epd.size()), (ssize_t)epd.size());
    close(fd);
    const std::string out = RunQuornchess(std::string("xboard off\nbook off\nsd 4\nsolve ") + path + "\nquit\n");
    unlink(path);
    EXPECT_NE(out.find("\"white\" : Correct:  Nxh4 Nxh4\nCorrect=1 Total=1\n"), std::string::npos) << out;
    EXPECT_NE(out.find("\"black\" : Correct:  Nxh5 Nxh5\nCorrect=2 Total=2\n"), std::string::npos) << out;
}

TEST(Console, XboardModeByDefaultPrintsOnlyProtocolLines) {
    EXPECT_EQ(RunQuornchess("force\ne2e4\ne2e5\nfoo  bar \nnew\nforce\ne7e5\nundo\nundo\n"),
              "Illegal move: e2e5\n"
              "Illegal move: foo  bar\n"
              "Illegal move: e7e5\n");
}

TEST(Console, ConsoleModeShowsTheMessages) {
    EXPECT_EQ(RunQuornchess("force\nxboard off\ne2e4\ne7e5\nfoo\nNf3\n\n   \nundo\nundo\nundo\nundo\nGo\n"),
              "  1. e2e4\n"
              "  2. e7e5\n"
              "Illegal move foo\n"
              "  3. Nf3\n"
              "No moves to undo !\n"
              "Illegal move Go\n");
}

TEST(Console, SwitchesModeMidway) {
    EXPECT_EQ(RunQuornchess("force\nxboard off\ne2e4\nxboard\ne7e4\ne7e5\nxboard off\nd2d4\n"),
              "  1. e2e4\n"
              "Illegal move: e7e4\n"
              "  3. d2d4\n");
}

// The parser's reports are for a person at the console; in xboard mode every
// refused move is one "Illegal move:" line and nothing else.
TEST(Console, AmbiguityShowsTheBoardOnlyAtTheConsole) {
    EXPECT_EQ(RunQuornchess("force\nxboard off\nd4\nd5\nNf3\nNf6\nNd2\nQR\nxboard\nNd2\nQR\n"),
              "  1. d4\n"
              "  2. d5\n"
              "  3. Nf3\n"
              "  4. Nf6\n"
              "Ambiguous move: Nd2 Nd2\n"
              "\nwhite  KQkq"
              "\nr n b q k b . r "
              "\np p p . p p p p "
              "\n. . . . . n . . "
              "\n. . . p . . . . "
              "\n. . . P . . . . "
              "\n. . . . . N . . "
              "\nP P P . P P P P "
              "\nR N B Q K B . R "
              "\n\n"
              "Illegal move Nd2\n"
              "Trying d1a8: N  Trying d1h8: N  Illegal move QR\n"
              "Illegal move: Nd2\n"
              "Illegal move: QR\n");
}

// Bad input in the real loop: each line gets its answer and the next one works.
TEST(Console, BadInputIsAnsweredAndTheSessionGoesOn) {
    EXPECT_EQ(RunQuornchess("force\nlevel 40 nan 0\nping 1\nst abc\nping 2\ne2e4\nf7f6\nd1h5\nwhite\nping 3\n"
                            "setboard 4k3/8/4K3 w - - 0 1\nping 4\nQxe8\nping 5\ng7g6\nQxg6\nping 6\n"),
              "Error (bad number): level 40 nan 0\n"
              "pong 1\n"
              "Error (bad number): st abc\n"
              "pong 2\n"
              "tellusererror Illegal position\n"
              "pong 3\n"
              "tellusererror Illegal position\n"
              "pong 4\n"
              "Illegal move: Qxe8\n"
              "pong 5\n"
              "pong 6\n");
}

TEST(Console, LongLinesAreCutAndTheRestDropped) {
    const std::string longLine = std::string(300, 'z');
    EXPECT_EQ(RunQuornchess("force\n" + longLine + "\nxboard off\n" + "e2e4" + std::string(200, ' ') + "e7e5\ne7e5\n"),
              "Illegal move: " + std::string(127, 'z') + "\n" +
                  // the cut line is e2e4 and blanks only: it plays e2e4
                  "  1. e2e4\n"
                  "  2. e7e5\n");
}

TEST(Console, EndOfInputWithoutNewline) {
    EXPECT_EQ(RunQuornchess("force\nxboard off\ne2e4"), "  1. e2e4\n");
    EXPECT_EQ(RunQuornchess(""), "");
}

TEST(Console, PerftStillCounts) {
    const std::string out = RunQuornchess("", "perft 2");
    EXPECT_NE(out.find("e2e4: 20\n"), std::string::npos) << out;
    EXPECT_NE(out.find("\nNodes: 400\n"), std::string::npos) << out;
}

// With a terminal on standard input the program greets and starts with
// xboard mode off. Its output goes to a pipe so that the terminal's echo
// of the input stays out of it.
TEST(Console, TerminalGreetsAndTalks) {
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    const int slave = open(ptsname(master), O_RDWR | O_NOCTTY);
    ASSERT_GE(slave, 0);
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        dup2(slave, 0);
        dup2(out[1], 1);
        close(master);
        close(slave);
        close(out[0]);
        close(out[1]);
        execl(BINARY.c_str(), BINARY.c_str(), (char *)nullptr);
        _exit(127);
    }
    close(slave);
    close(out[1]);
    // The terminal's line discipline hands over each line; ^D at a line's
    // start is the end of input.
    const std::string input = "force\ne2e4\nfoo\n\x04";
    ASSERT_EQ(write(master, input.data(), input.size()), (ssize_t)input.size());
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, (size_t)n);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    close(out[0]);
    close(master);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const size_t greeting = text.find('\n');
    ASSERT_NE(greeting, std::string::npos) << text;
    EXPECT_EQ(text.rfind("Quorn Chess", 0), 0u) << text;
    EXPECT_EQ(text.substr(greeting + 1), "  1. e2e4\nIllegal move foo\n");
}

}  // namespace

// quornchess perft as a user runs it.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// The shell splits the arguments into words, and 2>&1 folds error output into the returned text.
// The status is the raw one from pclose: zero only for a normal exit with code 0.
std::string RunQuornchess(const std::string &arguments, int *status) {
    const std::string command = std::string(QUORN_BINARY_DIR) + "/quornchess " + arguments + " 2>&1";
    FILE *p = popen(command.c_str(), "r");
    std::string out;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
    *status = pclose(p);
    return out;
}

TEST(PerftCommand, InitialPositionDividedByRootMove) {
    int status;
    const std::string out = RunQuornchess("perft 3", &status);
    EXPECT_EQ(status, 0);
    // Thirteen characters cover the whole first line and the start of the second, so nothing may
    // be printed before the first root move.
    EXPECT_EQ(out.compare(0, 13, "b1a3: 400\nb1c"), 0) << out;
    EXPECT_NE(out.find("\ne2e4: 600\n"), std::string::npos) << out;
    EXPECT_NE(out.find("\nNodes: 8902\n"), std::string::npos) << out;
    EXPECT_NE(out.find("\nTime: "), std::string::npos);
    EXPECT_NE(out.find("\nNodes/second: "), std::string::npos);
}

TEST(PerftCommand, PositionFromFenWithPromotionLetters) {
    int status;
    // The FEN is not quoted, so its six fields reach the program as separate arguments.
    const std::string out = RunQuornchess("perft 2 n1n5/PPPk4/8/8/8/8/4Kppp/5N1N w - - 0 1", &status);
    EXPECT_EQ(status, 0);
    EXPECT_NE(out.find("\nb7c8q: "), std::string::npos) << out;
    EXPECT_NE(out.find("\nNodes: 496\n"), std::string::npos) << out;
}

TEST(PerftCommand, RefusesBadInput) {
    int status;
    RunQuornchess("perft 3 8/8/8/8/8/8/8/8 w - -", &status);
    EXPECT_NE(status, 0);
    // Depths are read whole: none wraps into the range.
    for (const char *bad : {"perft x", "perft 4294967297", "perft 3x", "perft 0", "perft 21"}) {
        // 4294967297 is 2^32 + 1 and would pass as depth 1 if cut to 32 bits.
        RunQuornchess(bad, &status);
        EXPECT_NE(status, 0) << bad;
    }
}

}  // namespace

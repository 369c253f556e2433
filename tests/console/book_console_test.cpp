// quornchess and its opening book: started in a directory of its own, it
// still finds the book built beside it, and a book in the directory it was
// started in comes first.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/pgn_util.h"
#include "tests/support/temp_dir.h"

namespace {

using BookConsole = InTempDir;

const std::string BINARY = std::string(QUORN_BINARY_DIR) + "/quornchess";

// quornchess in the current directory with the given standard input.
std::string RunHere(const std::string &input) {
    WriteFileBytes("input.txt", input);
    FILE *p = popen(("'" + BINARY + "' < input.txt").c_str(), "r");
    EXPECT_NE(p, nullptr);
    std::string out;
    char buffer[4096];
    for (size_t n; p && (n = fread(buffer, 1, sizeof buffer, p)) > 0;) out.append(buffer, n);
    if (p) {
        EXPECT_EQ(pclose(p), 0);
    }
    return out;
}

TEST_F(BookConsole, BookBesideTheProgramWhenNoneIsHere) {
    const std::string out = RunHere("xboard off\nbook best\ngo\nquit\n");
    EXPECT_NE(out.find("Looking for opening book in ./book.dat...\nLooking for opening book in " +
                       std::string(QUORN_BINARY_DIR) + "/book.dat...\n"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("Loading book from " + std::string(QUORN_BINARY_DIR) + "/book.dat.\n"), std::string::npos)
        << out;
    EXPECT_NE(out.find("My move is: e4\n"), std::string::npos) << out;
}

TEST_F(BookConsole, BookHereComesFirst) {
    // The book here knows one move, a rare one, for the position after 1. e4.
    const std::string games = "[WhiteTitle \"GM\"]\n[Result \"1-0\"]\n\n1. a3 1-0\n";
    WriteFileBytes("games.pgn", games);
    const std::string built = RunHere("book add games.pgn\nquit\n");
    EXPECT_NE(built.find("New & unique added: 1 positions\n"), std::string::npos) << built;
    const std::string out = RunHere("xboard off\nbook best\ngo\nquit\n");
    EXPECT_NE(out.find("Loading book from ./book.dat.\n"), std::string::npos) << out;
    EXPECT_NE(out.find("My move is: a3\n"), std::string::npos) << out;
}

}  // namespace

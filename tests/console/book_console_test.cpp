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

// Without a book command the engine opens from its book, choosing among the
// best moves; `book off` leaves it to the search.
TEST_F(BookConsole, OpensFromTheBookUnlessTurnedOff) {
    const std::string out = RunHere("xboard off\ngo\nquit\n");
    EXPECT_NE(out.find("Loading book from " + std::string(QUORN_BINARY_DIR) + "/book.dat.\n"), std::string::npos)
        << out;
    const size_t listed = out.find(" In this position, there are ");
    const size_t played = out.find("My move is: ");
    ASSERT_NE(listed, std::string::npos) << out;
    ASSERT_NE(played, std::string::npos) << out;
    const std::string move = out.substr(played + 12, out.find('\n', played) - played - 12);
    EXPECT_NE(out.substr(listed, played - listed).find(" " + move + "("), std::string::npos) << out;

    const std::string off = RunHere("xboard off\nbook off\nsd 3\ngo\n");
    EXPECT_EQ(off.find("Looking for opening book"), std::string::npos) << off;
    EXPECT_NE(off.find("My move is: "), std::string::npos) << off;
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

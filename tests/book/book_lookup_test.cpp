// Choosing and listing book moves with a fixture book, and the search driver
// playing from the book.
#include <gtest/gtest.h>

#include <cstdlib>

#include "book/book.h"
#include "commands/dispatch.h"
#include "engine/flags.h"
#include "engine/makemove.h"
#include "engine/position.h"
#include "engine/search.h"
#include "tests/support/pgn_util.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_util.h"

namespace {

// Checks how a move is picked from a book file, what is printed about it, and how the search
// driver and the typed commands make use of it. SetUp writes a small book.dat for the initial
// position; a test then calls Ask, which sets bookMode, runs BookLookup and gathers its result,
// its standard output and the move left in rootMove. A loaded book stays in memory, so a test that
// changes the file after a lookup needs ForgetBook or the book add command before the new one
// counts. The flags, the mode and the top-move count are globals that TearDown puts back.
class BookLookupTest : public InTempDir {
  protected:
    void SetUp() override {
        InTempDir::SetUp();
        savedFlags = EngineFlags;
        savedMode = bookMode;
        savedTop = bookTopMoves;
        EngineFlags = EF_XBOARD | EF_USE_HASH | EF_USE_NULL;
        NewGame();
        StartHistoryHere();
        // From the initial position: scores 67, 105, 50, 20 and 0.
        WriteFileBytes("book.dat", BookFileBytes({{3, 1, 2, KeyAfter("e2e4")},
                                                  {10, 0, 0, KeyAfter("d2d4")},
                                                  {1, 1, 0, KeyAfter("g1f3")},
                                                  {1, 4, 0, KeyAfter("c2c4")},
                                                  {0, 0, 0, KeyAfter("g2g3")},
                                                  {5, 5, 5, 0x0123456789ABCDEFull}}));
    }
    void TearDown() override {
        EngineFlags = savedFlags;
        bookMode = savedMode;
        bookTopMoves = savedTop;
        InTempDir::TearDown();
    }

    // The lookup's result, its report stream and the move it chose ("" for none).
    struct Answer {
        // In these tests 0 means the lookup went through, even with the book off and no move
        // chosen; 5 means no usable book file; 6 means a book that yields no move.
        int result;
        std::string shown;
        std::string move;
    };
    Answer Ask(int mode, int show = 1) {
        bookMode = (int16_t)mode;
        // Cleared first, so a move left by an earlier lookup cannot pass for this one's choice.
        rootMove = 0;
        testing::internal::CaptureStdout();
        const int result = BookLookup(show);
        const std::string out = testing::internal::GetCapturedStdout();
        return Answer{result, out, rootMove ? Coordinates(rootMove) : ""};
    }

  private:
    int32_t savedFlags = 0;
    int16_t savedMode = 0, savedTop = 0;
};

// The moves stand in the order the lookup finds them, not by score. The first number fits a
// percentage in which the record's third count weighs half: e4 with 3/1/2 gives (3 + 1) / 6 = 67,
// c4 with 1/4/0 gives 1 / 5 = 20. The sixth record's key belongs to no move here, hence 6
// positions but 5 moves.
const char LISTING[] =
    " Opening database: 6 book positions.\n"
    " In this position, there are 5 book moves:\n"
    " Nf3(50/1/1/0)  g3( 0/0/0/0)  c4(20/1/4/0)  d4(100/10/0/0) \n"
    " e4(67/3/1/2)  \n \n";

TEST_F(BookLookupTest, BestAndWorstAndTheListing) {
    const Answer best = Ask(2);
    EXPECT_EQ(best.result, 0);
    EXPECT_EQ(best.move, "d2d4");
    EXPECT_EQ(best.shown, LISTING);
    const Answer worst = Ask(3);
    EXPECT_EQ(worst.result, 0);
    EXPECT_EQ(worst.move, "g2g3");
    EXPECT_EQ(worst.shown, LISTING);
    // With the book off the moves are listed and nothing is chosen.
    const Answer off = Ask(0);
    EXPECT_EQ(off.result, 0);
    EXPECT_EQ(off.move, "");
    EXPECT_EQ(off.shown, LISTING);
}

TEST_F(BookLookupTest, FirstCallLoadsAndReportsOutsideXboardMode) {
    EngineFlags &= ~EF_XBOARD;
    // With show at 0 the report still appears, because EF_XBOARD is off; with the flag on, the
    // same call prints nothing.
    const Answer a = Ask(2, 0);
    EXPECT_EQ(a.shown, std::string("Looking for opening book in ./book.dat...\nRead opening book (./book.dat)...\n"
                                   "Loading book from ./book.dat.\n2 hash collisions... ") +
                           LISTING);
    EXPECT_EQ(bookBits, 4);  // 6 x 1.06 = 6, three bits
}

TEST_F(BookLookupTest, PreferDrawsFromTheBestMovesByScore) {
    // With no top moves to draw from, nothing can be chosen: the result is 6, though the moves are
    // still listed and then ranked by score.
    bookTopMoves = 0;
    const Answer none = Ask(4);
    EXPECT_EQ(none.result, 6);
    EXPECT_EQ(none.move, "");
    EXPECT_EQ(none.shown, std::string(LISTING) + " d4(105)  e4(67)  Nf3(50)  c4(20)  g3(0)  \n \n");

    bookTopMoves = 2;
    int d4 = 0;
    for (unsigned seed = 1; seed <= 60; seed++) {
        srand(seed);
        // Repeats the weighted draw among the two best: the scores 105 and 67 add up to 172, so a
        // remainder of 0 to 104 means d4 and 105 to 171 means e4. Seeding again with the same
        // value lets the lookup draw the same number, provided the pick is its first call of rand.
        const bool expectD4 = (unsigned)rand() % (105 + 67) < 105;
        srand(seed);
        const Answer a = Ask(4, 0);
        EXPECT_EQ(a.result, 0);
        EXPECT_EQ(a.move, expectD4 ? "d2d4" : "e2e4") << seed;
        d4 += a.move == "d2d4";
    }
    // Both moves must turn up over the 60 seeds, or the draw would not be one.
    EXPECT_GT(d4, 0);
    EXPECT_LT(d4, 60);
}

TEST_F(BookLookupTest, RandomPicksAnyFoundMove) {
    // Same order as in LISTING, since the random number is an index into the moves as found.
    const char *const found[] = {"g1f3", "g2g3", "c2c4", "d2d4", "e2e4"};
    EngineFlags &= ~EF_XBOARD;
    Ask(1);  // loads
    for (unsigned seed = 1; seed <= 20; seed++) {
        srand(seed);
        const int r = rand() % 5;
        srand(seed);
        const Answer a = Ask(1);
        EXPECT_EQ(a.move, found[r]);
        EXPECT_NE(a.shown.find("\n(Random picked move #" + std::to_string(r) + " " + found[r] + " from above list)\n"),
                  std::string::npos)
            << a.shown;
        // Index 1 is g3, whose record is 0/0/0 and so has no games to give a percentage.
        EXPECT_NE(a.shown.find(r == 1 ? "p=NO EXPERIENCES\n" : "B p="), std::string::npos) << a.shown;
    }
}

TEST_F(BookLookupTest, PositionWithoutBookMoves) {
    Play({"a2a3"});
    const Answer a = Ask(2);
    EXPECT_EQ(a.result, 6);
    EXPECT_EQ(a.shown, " Opening database: 6 book positions.\n In this position, there is no book move.\n\n");
    EXPECT_EQ(Ask(2, 0).shown, "");  // xboard mode, asked by the driver: silent
}

TEST_F(BookLookupTest, MissingAndMalformedBooks) {
    remove("book.dat");
    EXPECT_EQ(Ask(2).result, 5);
    // The flag is set even though no file was found: it records that the search was made, which is
    // why the book written next goes unseen until ForgetBook.
    EXPECT_EQ(bookLoaded, 1);
    // No second search until a build writes a new file.
    WriteFileBytes("book.dat", BookFileBytes({{1, 0, 0, KeyAfter("e2e4")}}));
    EXPECT_EQ(Ask(2).result, 5);
    ForgetBook();
    WriteFileBytes("book.dat", "BOOK!");
    testing::internal::CaptureStderr();
    const Answer malformed = Ask(2);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              " File ./book.dat does not conform to the current format.\n Consider rebuilding it.\n\n");
    EXPECT_EQ(malformed.result, 5);
    EXPECT_EQ(malformed.shown, " No book found.\n\n");
    // The complaint about the format comes once; the second lookup remembers the failure and does
    // not read the file again.
    testing::internal::CaptureStderr();
    EXPECT_EQ(Ask(2).result, 5);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(BookLookupTest, MissingBookIsReportedWhereverTheBookSpeaks) {
    remove("book.dat");
    // The driver asking in xboard mode: silent.
    EXPECT_EQ(Ask(2, 0).shown, "");
    ForgetBook();
    EngineFlags &= ~EF_XBOARD;
    EXPECT_EQ(Ask(2, 0).shown, "Looking for opening book in ./book.dat...\n No book found.\n\n");
}

TEST_F(BookLookupTest, BookBesideTheProgramIsTheSecondChoice) {
    ASSERT_EQ(system("mkdir -p elsewhere && mv book.dat elsewhere/"), 0);
    // The current directory no longer holds a book.dat, so the lookup has to fall back on this
    // path.
    snprintf(bookSecondPath, sizeof bookSecondPath, "%s/elsewhere/book.dat", dir.c_str());
    EXPECT_EQ(Ask(2).move, "d2d4");
}

TEST_F(BookLookupTest, ShippedBookKnowsTheMainOpenings) {
    // The build compiled it beside quornchess; here it is found there.
    remove("book.dat");
    snprintf(bookSecondPath, sizeof bookSecondPath, "%s/book.dat", QUORN_BINARY_DIR);
    const Answer a = Ask(2);
    ASSERT_EQ(a.result, 0) << a.shown;
    EXPECT_GT(bookCount, 10000);
    for (const char *move : {" e4(", " d4(", " c4(", " Nf3("}) EXPECT_NE(a.shown.find(move), std::string::npos) << move;
    Play({a.move});
    EXPECT_EQ(Ask(2).result, 0) << "a reply to the book's first move";
}

TEST_F(BookLookupTest, SignatureAloneIsAnEmptyBook) {
    WriteFileBytes("book.dat", std::string("\x42\x23\x08\x15\x03", 5));
    // A file with the signature and no records is a valid book, so the answer is 6 (no move) and
    // not 5 (no book).
    EXPECT_EQ(Ask(2).result, 6);
    EXPECT_EQ(bookBits, 1);
}

TEST_F(BookLookupTest, NoMoreThanAHundredMatches) {
    // 218 legal moves, every one of them in the book.
    SetPosition("R6R/3Q4/1Q4Q1/4Q3/2Q4Q/Q4Q2/pp1Q4/kBNN1KB1 w - - 0 1");
    std::vector<BookFixtureRecord> records;
    // One record for each legal move makes 218 matches; the list stops at 100 and the lookup still
    // succeeds.
    for (MoveCode m : LegalMoves()) records.push_back({1, 0, 0, KeyAfter(Coordinates(m))});
    ASSERT_EQ(records.size(), 218u);
    WriteFileBytes("book.dat", BookFileBytes(records));
    const Answer a = Ask(2);
    EXPECT_EQ(a.result, 0);
    EXPECT_NE(a.shown.find(" Too many matches in book.\n\n Opening database: 218 book positions.\n"
                           " In this position, there are 100 book moves:\n"),
              std::string::npos);
}

TEST_F(BookLookupTest, BkListsEvenInXboardMode) {
    bookMode = 2;
    snprintf(inputstr, sizeof inputstr, "bk");
    testing::internal::CaptureStdout();
    parse_input();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), std::string(LISTING) + "\n");
}

TEST_F(BookLookupTest, BookCommandSetsTheMode) {
    // The rows depend on their order: bookMode carries over, so the 3 expected from "book
    // sideways" on is the mode "book worst" left behind.
    struct {
        const char *line;
        int mode;
        const char *output;
    } const cases[] = {
        {"book off", 0, "book now off.\n"},
        {"book on", 4, "book now on.\n"},
        {"book random", 1, "book now random.\n"},
        {"book prefer", 4, "book now on.\n"},
        {"book best", 2, "book now best.\n"},
        {"book worst", 3, "book now worst.\n"},
        {"book sideways", 3, ""},
        {"book add", 3, "The syntax to add a new book is:\n\n\tbook add file.pgn\n"},
        {"book add missing.pgn", 3, "The syntax to add a new book is:\n\n\tbook add file.pgn\n"},
    };
    for (const auto &c : cases) {
        snprintf(inputstr, sizeof inputstr, "%s", c.line);
        testing::internal::CaptureStdout();
        parse_input();
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.output) << c.line;
        EXPECT_EQ(bookMode, c.mode) << c.line;
    }
    // The book in use before book add (d4 is its best move) gives way to the
    // new one in the same session.
    EXPECT_EQ(Ask(2).move, "d2d4");
    WriteFileBytes("my games.pgn", "[WhiteTitle \"GM\"]\n[Result \"1-0\"]\n1. e4 e5 1-0\n");
    // With the old file gone and d4 still the best move in memory, only a newly built and reloaded
    // book can answer e4. The file name also holds a space, which the command must accept.
    remove("book.dat");
    snprintf(inputstr, sizeof inputstr, "book add my games.pgn");
    testing::internal::CaptureStdout();
    parse_input();
    EXPECT_NE(testing::internal::GetCapturedStdout().find("New & unique added: 1 positions\n"), std::string::npos);
    EXPECT_EQ(Ask(2).move, "e2e4");
}

TEST_F(BookLookupTest, IteratePlaysFromTheBookWithoutSearching) {
    bookMode = 2;
    searchDepth = 2;
    testing::internal::CaptureStdout();
    // Still below the limit of four, so the book is asked, and the book move must set the count
    // back to 0.
    outOfBookCount = 3;
    Iterate();
    EXPECT_EQ(nodeCount, 0);
    EXPECT_EQ(playedFromBook, 1);
    EXPECT_EQ(outOfBookCount, 0);
    EXPECT_EQ(Coordinates(gameHistory[gameCount].move), "d2d4");
    EXPECT_EQ(std::string(gameHistory[gameCount].text), "d4");
    // Out of book: each search counts, and after four the book is not asked.
    for (int i = 1; i <= 4; i++) {
        Iterate();
        EXPECT_EQ(playedFromBook, 0);
        EXPECT_GT(nodeCount, 0);
        EXPECT_EQ(outOfBookCount, i);
    }
    // Back at a book position, but the book is no longer consulted.
    NewGame();
    // Set by hand after NewGame, to bring a position the book knows together with a count that has
    // reached the limit.
    outOfBookCount = 4;
    searchDepth = 2;
    Iterate();
    EXPECT_EQ(playedFromBook, 0);
    EXPECT_EQ(outOfBookCount, 5);
    // Solving and a book turned off never ask.
    for (const bool solving : {true, false}) {
        NewGame();
        StartHistoryHere();
        searchDepth = 2;
        // Each round has one reason to skip the book: the first solves with the book on, the
        // second has the book off without solving. A count of 1 shows that a search ran, as a book
        // move would leave 0.
        bookMode = solving ? 2 : 0;
        if (solving) EngineFlags |= EF_SOLVE;
        Iterate();
        EngineFlags &= ~EF_SOLVE;
        EXPECT_EQ(playedFromBook, 0) << solving;
        EXPECT_EQ(outOfBookCount, 1) << solving;
    }
    testing::internal::GetCapturedStdout();
    // TearDown does not restore the depth, so it is reset here.
    searchDepth = 0;
}

}  // namespace

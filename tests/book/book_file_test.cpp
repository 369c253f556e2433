// The book file and its table: the bytes written, reading back, the limits,
// and compiling PGN games into it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <map>

#include "book/book.h"
#include "engine/flags.h"
#include "engine/hashtable.h"
#include "engine/makemove.h"
#include "engine/position.h"
#include "engine/search.h"
#include "records/book_build.h"
#include "records/pgn.h"
#include "tests/support/file_limit.h"
#include "tests/support/pgn_util.h"
#include "tests/support/session.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_util.h"

namespace {

using BookFile = InTempDir;

struct Counts {
    // Kept in the order the file stores them. They are wider than the two bytes each has on disk,
    // so a wrong count above 65535 would show as such and not wrap round.
    unsigned wins, losses, draws;
    // Lets EXPECT_EQ compare two counts, and also two whole maps as ReadBook returns them.
    bool operator==(const Counts &o) const { return wins == o.wins && losses == o.losses && draws == o.draws; }
};

// Every record of book.dat by key, read by hand; the count field in *count.
std::map<HashKey, Counts> ReadBook(unsigned *count = nullptr) {
    const std::string bytes = ReadFileBytes("book.dat");
    std::map<HashKey, Counts> records;
    EXPECT_GE(bytes.size(), 9u);
    // EXPECT does not leave the function, and ASSERT cannot stand in a function that returns a
    // value, so the short file is turned away here, before the count field at bytes 5 to 8 is
    // read.
    if (bytes.size() < 9) return records;
    EXPECT_EQ(bytes.substr(0, 5), std::string("\x42\x23\x08\x15\x03", 5));
    // Reads n bytes as a big-endian number: the bytes 01 02 give (1 << 8) | 2 = 258. The cast to
    // unsigned char keeps a byte of 0x80 or more from being sign-extended over the bytes already
    // gathered.
    auto big = [&](size_t at, int n) {
        uint64_t v = 0;
        for (int i = 0; i < n; i++) v = (v << 8) | (unsigned char)bytes[at + i];
        return v;
    };
    if (count) *count = (unsigned)big(5, 4);
    // The header is 5 signature bytes and a 4-byte count, 9 in all. A record is three 2-byte
    // counts and an 8-byte key, 14 in all.
    EXPECT_EQ((bytes.size() - 9) % 14, 0u);
    // A tail shorter than a record is not read. Two records with the same key would leave one map
    // entry, the later one, so the map's size is the number of different keys.
    for (size_t at = 9; at + 14 <= bytes.size(); at += 14)
        records[big(at + 6, 8)] = Counts{(unsigned)big(at, 2), (unsigned)big(at + 2, 2), (unsigned)big(at + 4, 2)};
    return records;
}

// Runs f and returns what it printed on standard output. The return value of f is dropped, so a
// test that needs it captures the output itself.
std::string Quiet(int (*f)()) {
    testing::internal::CaptureStdout();
    f();
    return testing::internal::GetCapturedStdout();
}

// Writes the text over games.pgn and compiles it into the book.dat of the temporary directory,
// adding to one that is already there. Standard error is captured only to keep it out of the
// test's output.
std::string BuildFrom(const std::string &pgn) {
    WriteFileBytes("games.pgn", pgn);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_EQ(BuildBook("games.pgn"), 0);
    testing::internal::GetCapturedStderr();
    return testing::internal::GetCapturedStdout();
}

// Positions added as moves are played: ply by ply, with the mover's colour.
void AddAfter(const std::vector<std::string> &moves, int result) {
    for (const std::string &m : moves) {
        // Read before the move is played, since playing it passes the turn to the other side.
        const int mover = pos.sideToMove;
        Play({m});
        // The result is 1 when White won, 2 when Black won and 3 for a draw. A failed ASSERT
        // leaves only this helper; the test that called it goes on.
        ASSERT_EQ(BookAddPosition(result, mover), 0) << m;
    }
}

TEST_F(BookFile, WrittenBytesAreTheSignatureTheCountAndBigEndianRecords) {
    testing::internal::CaptureStdout();
    ASSERT_EQ(BookBuilderOpen(), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Created new book book.dat!\n");
    // Opening a new book writes the signature alone; the count field and the records come when it
    // is closed.
    EXPECT_EQ(ReadFileBytes("book.dat"), std::string("\x42\x23\x08\x15\x03", 5));

    NewGame();
    StartHistoryHere();
    // Taken while the starting position stands, for comparison with the bytes of the file further
    // down.
    const HashKey afterE4 = KeyAfter("e2e4");
    AddAfter({"e2e4", "e7e5"}, 1);  // White won: e4 a win for White, e5 a loss for Black
    NewGame();
    StartHistoryHere();
    // The same position as in the first game, so its record gets a loss beside the win and no
    // second record is made.
    AddAfter({"e2e4"}, 2);  // Black won
    // Goes on from the position after e4, as no new game is started in between: this is Black's
    // reply.
    AddAfter({"c7c5"}, 3);  // a draw counts for either colour
    const HashKey afterC5 = positionKey;
    EXPECT_EQ(Quiet(BookBuilderClose), "Got 0 hash collisions\n");
    EXPECT_EQ(bookTable, nullptr);

    const std::string bytes = ReadFileBytes("book.dat");
    // Three positions were reached, after e4, after e4 e5 and after e4 c5: 9 + 3 * 14 = 51 bytes.
    ASSERT_EQ(bytes.size(), 9u + 3 * 14);
    EXPECT_EQ(bytes.substr(0, 9), std::string("\x42\x23\x08\x15\x03\x00\x00\x00\x03", 9));
    // One win, one loss, no draw. The length must be given, for a string built from the bare
    // literal would end at its first zero byte.
    std::string e4record("\x00\x01\x00\x01\x00\x00", 6);
    // Appends the key from its highest byte (shift 56) to its lowest (shift 0).
    for (int i = 7; i >= 0; i--) e4record += (char)((afterE4 >> (8 * i)) & 0xFF);
    // Searched for in the whole file, so the test does not depend on the order in which the
    // records are written.
    EXPECT_NE(bytes.find(e4record), std::string::npos);
    const auto records = ReadBook();
    EXPECT_EQ(records.size(), 3u);
    EXPECT_EQ(records.at(afterC5), (Counts{0, 0, 1}));
}

TEST_F(BookFile, ReadingBackGivesTheSameCountsForEveryKey) {
    ASSERT_EQ(Quiet(BookBuilderOpen), "Created new book book.dat!\n");
    NewGame();
    StartHistoryHere();
    AddAfter({"d2d4", "g8f6", "c2c4", "e7e6", "b1c3", "f8b4"}, 3);
    NewGame();
    StartHistoryHere();
    AddAfter({"d2d4", "d7d5", "c2c4"}, 1);
    Quiet(BookBuilderClose);
    const auto written = ReadBook();
    // Six plies and three plies, with the position after d4 common to both: 6 + 3 - 1 = 8.
    EXPECT_EQ(written.size(), 8u);

    EXPECT_EQ(Quiet(BookBuilderOpen), "Opened existing book!\nRead 8 book positions\nGot 0 hash collisions\n");
    for (const auto &[key, counts] : written) {
        const BookEntry *e = BookProbe(key);
        // Shows that the probe found this key's own entry before its counts are compared.
        EXPECT_EQ(e->key, key);
        EXPECT_EQ((Counts{e->wins, e->losses, e->draws}), counts);
    }
    Quiet(BookBuilderClose);
    // Closing without adding anything writes the same counts again, whatever the order of the
    // records.
    EXPECT_EQ(ReadBook(), written);
}

TEST_F(BookFile, SignatureAloneIsAnEmptyBook) {
    WriteFileBytes("book.dat", std::string("\x42\x23\x08\x15\x03", 5));
    EXPECT_EQ(Quiet(BookBuilderOpen), "Opened existing book!\nRead 0 book positions\nGot 0 hash collisions\n");
    EXPECT_EQ(bookCount, 0);
    // Starts at a value the file should not hold, so the 0 checked below must have come from the
    // count field. That field exists only since the close: the file opened above had five bytes.
    unsigned count = 99;
    Quiet(BookBuilderClose);
    EXPECT_TRUE(ReadBook(&count).empty());
    EXPECT_EQ(count, 0u);
}

TEST_F(BookFile, WrongSignatureIsRefused) {
    // One signature has a wrong last byte, the other breaks off after two bytes.
    for (const std::string &bytes : {std::string("\x42\x23\x08\x15\x04", 5), std::string("\x42\x23", 2)}) {
        WriteFileBytes("book.dat", bytes);
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        EXPECT_EQ(BookBuilderOpen(), 1);
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "File book.dat does not conform to the current format.\nConsider rebuilding your book.\n");
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "Opened existing book!\n");
        // A refused file is left byte for byte as it was.
        EXPECT_EQ(ReadFileBytes("book.dat"), bytes);
    }
}

TEST_F(BookFile, NoPositionAfterTheTwentyFirstPly) {
    ASSERT_EQ(Quiet(BookBuilderOpen), "Created new book book.dat!\n");
    NewGame();
    StartHistoryHere();
    // These counters are global, so they are set to zero before the totals below are taken.
    bookNewCount = bookDupCount = 0;
    // Four plies that lead back to the starting position, so the 24 plies reach only four
    // different positions.
    const std::vector<std::string> shuffle = {"g1f3", "g8f6", "f3g1", "f6g8"};
    for (int ply = 0; ply < 24; ply++) {
        const int mover = pos.sideToMove;
        Play({shuffle[ply % 4]});
        // ply counts from 0, so plies 0 to 20 are the 21 that are accepted; 21, 22 and 23 return
        // 2.
        EXPECT_EQ(BookAddPosition(1, mover), ply <= 20 ? 0 : 2) << ply;
    }
    // The knights go round: the first four positions come back five times.
    EXPECT_EQ(bookCount, 4);
    EXPECT_EQ(bookNewCount, 4);
    // 21 accepted plies less the 4 new positions. The three refused plies are in neither counter.
    EXPECT_EQ(bookDupCount, 17);
    Quiet(BookBuilderClose);
}

// A game longer than the book keeps leaves the games after it to be
// compiled as well: the first one's 21 plies and the next one's move go in.
TEST_F(BookFile, GamesAfterALongOneAreCompiled) {
    // 28 plies of knight moves and then e4 e5, so the pawn moves lie beyond the 21 plies the book
    // takes.
    const std::string longGame =
        "1. Nf3 Nf6 2. Ng1 Ng8 3. Nf3 Nf6 4. Ng1 Ng8 5. Nf3 Nf6 6. Ng1 Ng8 7. Nf3 Nf6 8. Ng1 Ng8 "
        "9. Nf3 Nf6 10. Ng1 Ng8 11. Nf3 Nf6 12. Ng1 Ng8 13. Nf3 Nf6 14. Ng1 Ng8 15. e4 e5 1-0";
    const std::string out = BuildFrom("[WhiteTitle \"GM\"]\n[BlackTitle \"GM\"]\n[Result \"1-0\"]\n\n" + longGame +
                                      "\n\n[WhiteTitle \"GM\"]\n[Result \"1-0\"]\n\n1. d4 1-0\n");
    EXPECT_EQ(out.find("Illegal"), std::string::npos) << out;
    // 21 plies of the first game, where both sides hold a title, and the single move of the
    // second.
    EXPECT_NE(out.find("Positions scanned: 22\n"), std::string::npos) << out;
    NewGame();
    StartHistoryHere();
    const auto book = ReadBook();
    EXPECT_EQ(book.count(KeyAfter("d2d4")), 1u);
    EXPECT_EQ(book.size(), 5u) << "the knights' four positions, and d4";
}

TEST_F(BookFile, FillLimitRefusesNewPositionsButUpdatesKnownOnes) {
    ASSERT_EQ(Quiet(BookBuilderOpen), "Created new book book.dat!\n");
    NewGame();
    StartHistoryHere();
    Play({"e2e4"});
    ASSERT_EQ(BookAddPosition(1, WHITE), 0);
    // 0.95 x 2^20 = 996147.2: with that many stored a new one still fits.
    bookCount = 996147;
    Play({"e7e5"});
    // 996147 is still below 996147.2, so this position goes in and brings the count to 996148,
    // above the limit.
    EXPECT_EQ(BookAddPosition(1, BLACK), 0);
    EXPECT_EQ(bookCount, 996148);
    Play({"g1f3"});
    // The position after Nf3 is new and the table now counts as full: 4 is returned and the count
    // stays.
    EXPECT_EQ(BookAddPosition(1, WHITE), 4);
    EXPECT_EQ(bookCount, 996148);
    // Takes Nf3 back, so the position after e5, which is already stored, stands on the board
    // again.
    RetractMove(BLACK, &gameHistory[gameCount].move);
    EXPECT_EQ(BookAddPosition(3, BLACK), 0);
    EXPECT_EQ(BookProbe(positionKey)->draws, 1);
    // Freed by hand and not through BookBuilderClose, since bookCount was set above to a number
    // the table does not hold.
    free(bookTable);
    bookTable = nullptr;
}

TEST_F(BookFile, CountsStopAtTheirLargestValue) {
    ASSERT_EQ(Quiet(BookBuilderOpen), "Created new book book.dat!\n");
    NewGame();
    StartHistoryHere();
    Play({"d2d4"});
    // Five more than a two-byte count can hold.
    for (int i = 0; i < 65540; i++) ASSERT_EQ(BookAddPosition(1, WHITE), 0);
    // A game Black won is a loss for White: the losses still count when the wins have reached
    // their limit.
    BookAddPosition(2, WHITE);
    const HashKey key = positionKey;
    EXPECT_EQ(BookProbe(key)->wins, 65535);
    Quiet(BookBuilderClose);
    EXPECT_EQ(ReadBook().at(key), (Counts{65535, 1, 0}));
    // Records that add up past the limit when read stop there too.
    WriteFileBytes("book.dat", BookFileBytes({{65000, 1, 2, key}, {1000, 1, 65535, key}}));
    Quiet(BookBuilderOpen);
    // Wins 65000 + 1000 and draws 2 + 65535 both pass 65535 and stop there; losses are 1 + 1 = 2.
    EXPECT_EQ((Counts{BookProbe(key)->wins, BookProbe(key)->losses, BookProbe(key)->draws}), (Counts{65535, 2, 65535}));
    // Both records are counted, though they share one key.
    EXPECT_EQ(bookCount, 2);
    Quiet(BookBuilderClose);
}

TEST_F(BookFile, RecordsBeyondWhatTheTableCanTakeAreLeftOut) {
    std::vector<BookFixtureRecord> records;
    // The multiplier is odd, so the eight products are different keys even though they wrap at 64
    // bits.
    for (HashKey k = 1; k <= 8; k++) records.push_back({1, 0, 0, k * 0x9E3779B97F4A7C15ull});
    // BookLoadRecords starts at the first record, so the 9 bytes of the header are cut off.
    FILE *f = TextStream(BookFileBytes(records).substr(9));
    // Two bits make a table of four slots, too few for the eight records.
    bookBits = 2;
    ASSERT_EQ(BookLoadRecords(f), 0);
    fclose(f);
    EXPECT_EQ(bookCount, 3);
    int empty = 0;
    for (int i = 0; i < 4; i++) empty += BookSlotEmpty(bookTable[i]);
    // Loading stops short of a full table: three records are in and one slot stays empty.
    EXPECT_EQ(empty, 1);
}

// One side of each game qualifies: White in the first by name, Black in the second by title. That
// makes three of the six plies: e4, Nf3 and d5.
const char TWO_GAMES[] =
    "[White \"Carlsen, Magnus\"]\n[Black \"Doe, John\"]\n[Result \"1-0\"]\n\n1. e4 e5 2. Nf3 1-0\n\n"
    "[White \"Roe, Jane\"]\n[Black \"Doe, John\"]\n[BlackTitle \"IM\"]\n[Result \"1/2-1/2\"]\n\n1. d4 d5 2. c4 "
    "1/2-1/2\n";

TEST_F(BookFile, BuildingTwiceDoublesEveryCount) {
    const std::string first = BuildFrom(TWO_GAMES);
    EXPECT_NE(first.find("Created new book book.dat!\n"), std::string::npos);
    EXPECT_NE(first.find("Games compiled: 2\n"), std::string::npos);
    EXPECT_NE(first.find("Positions scanned: 3\n"), std::string::npos);
    EXPECT_NE(first.find("New & unique added: 3 positions\n"), std::string::npos);
    EXPECT_NE(first.find("Duplicates not added: 0 positions\n"), std::string::npos);
    const auto once = ReadBook();
    EXPECT_EQ(once.size(), 3u);

    const std::string second = BuildFrom(TWO_GAMES);
    EXPECT_NE(second.find("Opened existing book!\nRead 3 book positions\n"), std::string::npos);
    EXPECT_NE(second.find("New & unique added: 0 positions\n"), std::string::npos);
    // The message speaks of positions, not of results: the three known positions get no new
    // record, but their counts still grow.
    EXPECT_NE(second.find("Duplicates not added: 3 positions\n"), std::string::npos);
    const auto twice = ReadBook();
    // With a different size, at() in the loop below could throw for a missing key.
    ASSERT_EQ(twice.size(), once.size());
    for (const auto &[key, c] : once) EXPECT_EQ(twice.at(key), (Counts{2 * c.wins, 2 * c.losses, 2 * c.draws}));

    // Which moves went in: Carlsen's e4 and Nf3, a win each, and the IM's
    // d5, a draw; nobody else's.
    NewGame();
    StartHistoryHere();
    EXPECT_EQ(twice.at(KeyAfter("e2e4")), (Counts{2, 0, 0}));
    Play({"d2d4"});
    EXPECT_EQ(twice.at(KeyAfter("d7d5")), (Counts{0, 0, 2}));
    // The position after d4 stands here, a move by the player who does not qualify, so it has no
    // record.
    EXPECT_EQ(twice.count(positionKey), 0u);
}

// Compiling games searches nothing, so it leaves the search's tables as they
// were: clearing tables of millions of entries for every game took nearly all
// of its time.
TEST_F(BookFile, BuildingKeepsTheSearchTables) {
    NewGame();
    StartHistoryHere();
    const MoveCode e4 = FindMove("e2e4");
    TTStore(WHITE, 5, 1, -100, 100, 37, e4);
    BuildFrom(TWO_GAMES);
    // The build has played its own games on the board, so the starting position, under which the
    // entry was stored, is set up again.
    NewGame();
    int score = 0;
    MoveCode move = 0;
    // score and move start at 0, so the 37 and the move checked below can only come from the
    // table.
    EXPECT_EQ(TTProbe(WHITE, 5, 1, &score, &move), 1);
    EXPECT_EQ(score, 37);
    EXPECT_EQ(MoveKey(move), MoveKey(e4));
}

// A title makes a player strong for the book only when it is GM, IM or FM,
// written so: only a strong player's moves go in.
TEST_F(BookFile, OnlyGrandmasterInternationalAndFideMasterTitlesCount) {
    // WGM and GMX contain a valid title and gm differs only in case, so a match by substring, by
    // beginning or without regard to case would fail here.
    const struct {
        const char *title;
        bool strong;
    } cases[] = {{"GM", true},   {"IM", true},  {"FM", true},   {"CM", false}, {"WGM", false},
                 {"WIM", false}, {"gm", false}, {"GMX", false}, {"", false}};
    for (const auto &c : cases) {
        // A build adds to the book it finds, so the e4 of an earlier case would otherwise still be
        // there in the next one.
        remove("book.dat");
        BuildFrom(std::string("[White \"Roe, Jane\"]\n[WhiteTitle \"") + c.title +
                  "\"]\n[Black \"Doe, John\"]\n[Result \"1-0\"]\n\n1. e4 e5 1-0\n");
        NewGame();
        StartHistoryHere();
        const auto book = ReadBook();
        EXPECT_EQ(book.count(KeyAfter("e2e4")), c.strong ? 1u : 0u) << c.title;
        EXPECT_EQ(book.size(), c.strong ? 1u : 0u) << c.title << ": Black's move is nobody's";
    }
}

TEST_F(BookFile, BuildStatisticsAndStops) {
    // The two games give 3 positions. The illegal Qxh7 comes after c4, so 3 + 1 = 4, and the games
    // behind it are not reached. The game cut off adds g3 and Bg2, 3 + 2 = 5. Neither broken game
    // counts as compiled.
    struct {
        const char *name;
        std::string pgn;
        const char *games;
        const char *scanned;
    } const cases[] = {
        {"nobody qualifies", "[White \"A\"]\n[Black \"B\"]\n[Result \"1-0\"]\n1. e4 e5 1-0\n", "Games compiled: 1\n",
         "Positions scanned: 0\n"},
        {"an illegal move stops the build at its game",
         std::string(TWO_GAMES) + "[White \"Kasparov\"]\n[Result \"0-1\"]\n1. c4 e5 2. Qxh7 0-1\n" + TWO_GAMES,
         "Games compiled: 2\n", "Positions scanned: 4\n"},
        {"a last game cut off still adds", std::string(TWO_GAMES) + "[White \"Kasparov\"]\n1. g3 d5 2. Bg2",
         "Games compiled: 2\n", "Positions scanned: 5\n"},
    };
    for (const auto &c : cases) {
        remove("book.dat");
        const std::string out = BuildFrom(c.pgn);
        EXPECT_NE(out.find(c.games), std::string::npos) << c.name << "\n" << out;
        EXPECT_NE(out.find(c.scanned), std::string::npos) << c.name << "\n" << out;
        EXPECT_NE(out.find("Got 0 hash collisions\n"), std::string::npos) << c.name;
        // -1 means that no move stands in the game history: a build leaves no game behind, even
        // after an illegal move or a cut-off game.
        EXPECT_EQ(gameCount, -1) << c.name;
    }
    // The game without a Result tag registered its positions without counts.
    NewGame();
    StartHistoryHere();
    // book.dat is still the one of the last case, the game cut off.
    EXPECT_EQ(ReadBook().at(KeyAfter("g2g3")), (Counts{0, 0, 0}));
}

// A book that cannot be written whole (a full card) leaves the earlier
// book.dat as it was, and no half-written file beside it.
TEST_F(BookFile, FailedWriteKeepsTheEarlierBook) {
    // Both players are on the list of strong names, so all 20 plies go in: 9 + 20 * 14 = 289
    // bytes, well above the limit set below.
    const std::string games =
        "[White \"Kasparov\"]\n[Black \"Karpov\"]\n[Result \"1-0\"]\n\n1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 4. Ba4 Nf6 5. O-O "
        "Be7 6. Re1 b5 "
        "7. Bb3 d6 8. c3 O-O 9. h3 Nb8 10. d4 Nbd7 1-0\n\n";
    BuildFrom(games);
    const std::string earlier = ReadFileBytes("book.dat");
    // The limit cuts the new book short but leaves room for the message on
    // the captured standard error, which the limit binds as well.
    ASSERT_GT(earlier.size(), 200u);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    {
        // Holds only inside this block, so the output is collected and the files are read without
        // it.
        const FileSizeLimit limit(120);
        BuildBook("games.pgn");
    }
    testing::internal::GetCapturedStdout();
    const std::string errors = testing::internal::GetCapturedStderr();
    // rfind from position 0 matches only at the beginning: the message must start with these
    // words.
    EXPECT_EQ(errors.rfind("Error writing opening book during BookBuilderClose: ", 0), 0u) << errors;
    EXPECT_EQ(ReadFileBytes("book.dat"), earlier);
    // ls -A lists hidden files too, and grep counts each name that contains book.dat, so a
    // temporary file named after the book would make it two.
    EXPECT_EQ(system("test $(ls -A | grep -c book.dat) -eq 1"), 0);
}

TEST_F(BookFile, BuildReportsAMissingFile) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(BuildBook("absent.pgn"), 3);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Cannot open file absent.pgn: No such file or directory\n");
    // A directory cannot be read as games; no book is created for it.
    ASSERT_EQ(mkdir("games.pgn", 0700), 0);
    testing::internal::CaptureStderr();
    // Linux lets a directory be opened for reading and fails only at the read, so this case needs
    // more than a check that the file opens.
    EXPECT_EQ(BuildBook("games.pgn"), 3);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Cannot open file games.pgn: Is a directory\n");
    // Holds for both calls: neither the missing file nor the directory led to a new book.
    EXPECT_FALSE(FileExists("book.dat"));
}

TEST_F(BookFile, BuildRefusesABookOfAnotherFormat) {
    WriteFileBytes("book.dat", "not a book");
    WriteFileBytes("games.pgn", TWO_GAMES);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    // 1 stands for a book that cannot be used, where a games file that cannot be read gives 3.
    EXPECT_EQ(BuildBook("games.pgn"), 1);
    testing::internal::GetCapturedStderr();
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(ReadFileBytes("book.dat"), "not a book");
}

// The bytes of a book whose count field says `count`, over the records.
std::string WithCount(std::string bytes, unsigned count) {
    // Fills bytes 5 to 8, the highest byte first: a count of 3 gives 00 00 00 03. The string is
    // the function's own copy, so the caller's stays as it was.
    for (int i = 0; i < 4; i++) bytes[5 + i] = (char)(count >> (8 * (3 - i)));
    return bytes;
}

TEST_F(BookFile, CountFieldThatDisagreesWithTheRecordsIsRefused) {
    // 9 + 2 * 14 = 37 bytes with a count field of 2; each case below changes the count or the
    // length.
    const std::string two = BookFileBytes({{3, 1, 0, 0x1111}, {0, 2, 5, 0x2222}});
    const struct {
        const char *name;
        std::string bytes;
        bool refused;
    } cases[] = {
        {"count 0 over two records", WithCount(two, 0), true},
        {"count 1 over two records", WithCount(two, 1), true},
        {"count 3 over two records", WithCount(two, 3), true},
        {"count beyond any file", WithCount(two, 0xFFFFFFFFu), true},
        {"a record cut short", two.substr(0, two.size() - 3), true},
        {"bytes after the last record", two + "xyz", true},
        {"a count field cut short", two.substr(0, 7), true},
        {"count and records agree", two, false},
    };
    for (const auto &c : cases) {
        WriteFileBytes("book.dat", c.bytes);
        // The builder adds to the book it finds: it must not start from part.
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        // Kept in a variable so that both captures have ended before a failed check prints its
        // message.
        const int opened = BookBuilderOpen();
        const std::string errors = testing::internal::GetCapturedStderr();
        testing::internal::GetCapturedStdout();
        if (c.refused) {
            EXPECT_EQ(opened, 1) << c.name;
            EXPECT_NE(errors.find("File book.dat holds "), std::string::npos) << c.name << errors;
            EXPECT_NE(errors.find("Consider rebuilding your book."), std::string::npos) << c.name;
        } else {
            EXPECT_EQ(opened, 0) << c.name;
            EXPECT_EQ(bookCount, 2) << c.name;
        }
        // BookBuilderClose would write book.dat anew, and the lookup below and the last check need
        // the bytes of the case. After a refusal the pointer may be null, which free accepts.
        free(bookTable);
        bookTable = nullptr;
        // The lookup reads the same book the same way.
        bookLoaded = 0;
        bookMode = 2;
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        // With bookLoaded at 0 the lookup reads the file afresh. Its result is checked only for
        // the refused books, as the keys in the good one are made up and belong to no position set
        // up here.
        const int looked = BookLookup(1);
        const std::string lookupErrors = testing::internal::GetCapturedStderr();
        testing::internal::GetCapturedStdout();
        if (c.refused) {
            EXPECT_EQ(looked, 5) << c.name;
            EXPECT_EQ(bookTable, nullptr) << c.name;
            EXPECT_NE(lookupErrors.find("File ./book.dat holds "), std::string::npos) << c.name << lookupErrors;
        } else {
            ASSERT_NE(bookTable, nullptr) << c.name;
            EXPECT_EQ(bookCount, 2) << c.name;
            // The draws of the second record, so the whole file has been read.
            EXPECT_EQ(BookProbe(0x2222)->draws, 5) << c.name;
        }
        free(bookTable);
        bookTable = nullptr;
        bookLoaded = 0;
        EXPECT_EQ(ReadFileBytes("book.dat"), c.bytes) << c.name;
    }
}

TEST_F(BookFile, FailedBuildSaysTheBookWasNotChangedAndNothingWasAdded) {
    BuildFrom(
        "[White \"Kasparov\"]\n[Black \"Karpov\"]\n[Result \"1-0\"]\n\n1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 4. Ba4 Nf6 "
        "5. O-O Be7 6. Re1 b5 7. Bb3 d6 8. c3 O-O 9. h3 Nb8 10. d4 Nbd7 1-0\n\n");
    const std::string earlier = ReadFileBytes("book.dat");
    // Above the limit below, which still leaves room for the captured output.
    ASSERT_GT(earlier.size(), 200u);
    // Builds from the given file under the given limit, expects the result 3 and returns what was
    // printed on standard output.
    const auto failedBuild = [](const char *games, rlim_t limit) {
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        // Declared outside the block, so the limit is gone before the captured output is read.
        int result;
        {
            const FileSizeLimit l(limit);
            result = BuildBook(games);
        }
        testing::internal::GetCapturedStderr();
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(result, 3) << games;
        return out;
    };
    // A write cut short by a full card, and a card that cannot be read.
    for (const std::string &out : {failedBuild("games.pgn", 120), failedBuild("/proc/self/mem", RLIM_INFINITY)}) {
        EXPECT_NE(out.find("The book was not changed.\n"), std::string::npos) << out;
        // No statistics may appear, for they would speak of positions that never reached the file.
        EXPECT_EQ(out.find("added"), std::string::npos) << out;
        EXPECT_EQ(out.find("Games compiled"), std::string::npos) << out;
        EXPECT_EQ(ReadFileBytes("book.dat"), earlier);
    }
}

}  // namespace

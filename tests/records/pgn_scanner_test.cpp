// The PGN scanner: token classes, tags, comments and variations, both modes.
#include <gtest/gtest.h>

#include <cstring>

#include "book/book.h"
#include "engine/notation.h"
#include "engine/position.h"
#include "records/pgn.h"
#include "tests/support/pgn_util.h"
#include "tests/support/test_util.h"

namespace {

// The separator depends on the text so far being empty, so no space leads or trails: "e4" and "e5"
// give "e4 e5", and an empty list gives "". One string per game keeps the expected moves readable
// in the tables and in failure messages.
std::string Joined(const std::vector<std::string> &v) {
    std::string s;
    for (const std::string &t : v) s += (s.empty() ? "" : " ") + t;
    return s;
}

// Holds only what a test compares directly. The header and the move history stay in the engine's
// globals after the scan, and tests read them there before the next scan replaces them.
struct Scan {
    int result;
    std::string moves;
    std::string output;
};

// One call of the loader's kind on the text.
Scan ScanOnce(const std::string &pgn, int mode = 1) {
    FILE *f = TextStream(pgn);
    // The stream is set before the capture starts, so the output holds only what is printed from
    // the read onwards.
    ScanFrom(f, mode);
    testing::internal::CaptureStdout();
    const int result = ReadNextGame();
    // Braced initialisers run from left to right, so the moves are collected before the capture is
    // closed and its text taken.
    Scan s{result, Joined(MoveTexts()), testing::internal::GetCapturedStdout()};
    fclose(f);
    return s;
}

// In the rows, 0 means a game was read, 1 that an error or the end of the input stopped it midway,
// and 2 that there was no game at all. The moves column lists what was played up to that point:
// "1. e4 Z9 2. Nf3 *" gives 1 and "e4".
TEST(PgnScanner, ResultsMovesAndMessages) {
    // One letter more than the scanner takes: 79 letters are refused, and the row that drops one
    // with substr(1) passes with 78.
    const std::string longName(79, 'N');
    struct {
        const char *name;
        // A std::string, because some rows are built by concatenation and a plain pointer into
        // such a temporary would dangle.
        std::string pgn;
        int result;
        const char *moves;
        std::string output;
    } const cases[] = {
        {"four moves", "1. e4 e5 2. Nf3 Nc6 *", 0, "e4 e5 Nf3 Nc6", ""},
        {"draw token", "1. d4 d5 1/2-1/2\n", 0, "d4 d5", ""},
        {"white win token", "1. d4 1-0", 0, "d4", ""},
        {"black win token", "1. d4 0-1", 0, "d4", ""},
        {"suffixes kept", "1. e4!? e5 2. d3 Nc6 3. Nbd2+ Nf6?! 4. Ngf3!! *", 0, "e4!? e5 d3 Nc6 Nbd2+ Nf6?! Ngf3!!",
         ""},
        {"castling both ways of writing", "1. e4 e5 2. Nf3 Nc6 3. Bc4 Bc5 4. O-O Nf6 5. d3 0-0 *", 0,
         "e4 e5 Nf3 Nc6 Bc4 Bc5 O-O Nf6 d3 0-0", ""},
        {"numbers without dots", "1 e4 e5 2 Nf3 *", 0, "e4 e5 Nf3", ""},
        {"illegal move", "1. e4 Z9 2. Nf3 *", 1, "e4", "Illegal move: Z9\n"},
        {"move too long", "1. e4 Nbd7xe5qq *", 1, "e4", "Error: move too long: Nbd7xe5qq\n"},
        {"seven characters is a move", "1. e4 e5!?!?! *", 0, "e4 e5!?!?!", ""},
        {"illegal character", "1. e4 & e5 *", 1, "e4", "Illegal character & in input stream.\n"},
        {"percent line skipped", "% e4 is not read\n1. d4 *", 0, "d4", ""},
        {"input ends inside a game", "1. e4 e5", 1, "e4 e5", ""},
        {"tags without moves at the end", "[Event \"x\"]\n", 1, "", ""},
        {"whitespace only", " \t\r\n\f\n", 2, "", ""},
        {"nothing", "", 2, "", ""},
        {"tag name too long", "[" + longName + " \"v\"]\n1. e4 *", 1, "", "Error, tagname too long: " + longName},
        {"longest tag name", "[" + longName.substr(1) + " \"v\"]\n1. e4 *", 0, "e4", ""},
        {"bad tag name", "[#Event \"v\"]\n1. e4 *", 1, "", "Bad character as tag name: #\n"},
        {"bad tag separator", "[Event:\"v\"]\n1. e4 *", 1, "", "Bad character as tag separator: :\n"},
        {"empty tag", "[]\n[\n1. e4 *", 0, "e4", ""},
        {"tag without value", "[Event]\n1. e4 *", 1, "", "Bad character as tag separator: ]\n"},
        {"FEN too long", "[FEN \"" + std::string(83, '8') + "\"]\n1. e4 *", 1, "",
         "Error: FEN too long: " + std::string(83, '8') + "\n"},
        {"FEN not a position", "[FEN \"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkX -\"]\n1. e4 *", 1, "",
         "Error: bad FEN: rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkX -\n"},
        // "..." names Black's move: where White is to move it is refused.
        {"FEN with White to move and 1... e5",
         "[FEN \"rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 0 1\"]\n\n1... e5 2. Nf3 Nc6 *", 1, "",
         "Illegal move: e5\n"},
        {"dots apart from the move number",
         "[FEN \"rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1\"]\n1. ... e5 2. Nf3 *", 0, "e5 Nf3", ""},
        {"any run of dots", "[FEN \"rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1\"]\n1.... e5 2. Nf3 *",
         0, "e5 Nf3", ""},
        {"Black first from the initial position", "1... e5 2. e4 *", 1, "", "Illegal move: e5\n"},
        {"Black's number before Black's move", "1. e4 e5 2. Nf3 2... Nc6 *", 0, "e4 e5 Nf3 Nc6", ""},
        {"White's move numbered as Black's", "1. e4 e5 2... Nf3 *", 1, "e4 e5", "Illegal move: Nf3\n"},
        {"FEN with Black to move", "[FEN \"4k3/8/8/8/8/8/8/4K2R b K - 0 1\"]\n1... Kd7 2. O-O *", 0, "Kd7 O-O", ""},
        {"variation not played", "1. e4 e5 (1... c5 2. Nf3) 2. Nf3 *", 0, "e4 e5 Nf3", ""},
        {"nested variation", "1. e4 (1. d4 d5 (1... Nf6)) e5 *", 0, "e4 e5", ""},
        {"White tag line inside an open variation", "1. e4 (1. d4\n[White \"A\"]\n1. d4 *", 0, "e4", ""},
        {"tag line inside a closed game starts the next", "1. e4 e5\n[Event \"B\"]\n1. d4 *", 0, "e4 e5", ""},
    };
    for (const auto &c : cases) {
        // The rows share the engine's state and run in order, so each also shows that nothing is
        // left from the one before. "Black first from the initial position" follows a FEN with
        // Black to move, and its 1... e5 must still be refused.
        const Scan s = ScanOnce(c.pgn);
        EXPECT_EQ(s.result, c.result) << c.name;
        EXPECT_EQ(s.moves, c.moves) << c.name;
        EXPECT_EQ(s.output, c.output) << c.name;
        // Checked after refused moves and bad FENs too: a scan that stops midway must still leave
        // a consistent position.
        EXPECT_EQ(CheckPosition(), nullptr) << c.name;
    }
}

TEST(PgnScanner, FenSetsUpThePositionAndItsMover) {
    const Scan s = ScanOnce("[FEN \"rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1\"]\n1... e5 2. Nf3 *");
    // Stops here on failure, since the history entries read below would not come from this game.
    ASSERT_EQ(s.result, 0);
    // Entry 0 is the first move played, whoever makes it: here Black's e7e5, then White's g1f3.
    EXPECT_EQ(CoordinateList({gameHistory[0].move, gameHistory[1].move}), (std::vector<std::string>{"e7e5", "g1f3"}));
    EXPECT_EQ(pos.sideToMove, BLACK);
    EXPECT_EQ(OrNull(pgnHeader.otherTags), "[FEN \"rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1\"]\n");
}

TEST(PgnScanner, HeaderFieldsAndOtherTags) {
    // Tag names match in any case, as "date" and "BLACKELO" show, but only as whole names:
    // "Whitey" must not be taken for White.
    const Scan s = ScanOnce(
        "[Event \"Ch\"]\n[Site \"Here\"]\n[date \"2020.01.02\"]\n[Round \"3\"]\n[White \"A, B\"]\n[Black \"C\"]\n"
        "[Result \"1-0\"]\n[WhiteElo \"2700\"]\n[BLACKELO \"2600\"]\n[ECO \"C20\"]\n[WhiteTitle \"GM\"]\n"
        "[BlackTitle \"IM\"]\n[Annotator_2 \"me\"]\n[Whitey \"x\"]\n\n1. e4 1-0\n");
    ASSERT_EQ(s.result, 0);
    EXPECT_EQ(OrNull(pgnHeader.event), "Ch");
    EXPECT_EQ(OrNull(pgnHeader.site), "Here");
    EXPECT_EQ(OrNull(pgnHeader.date), "2020.01.02");
    EXPECT_EQ(OrNull(pgnHeader.round), "3");
    EXPECT_EQ(OrNull(pgnHeader.white), "A, B");
    EXPECT_EQ(OrNull(pgnHeader.black), "C");
    EXPECT_EQ(OrNull(pgnHeader.result), "1-0");
    EXPECT_EQ(OrNull(pgnHeader.whiteElo), "2700");
    EXPECT_EQ(OrNull(pgnHeader.blackElo), "2600");
    // Tags without a field of their own are kept in file order, one to a line, with their spelling
    // unchanged.
    EXPECT_EQ(OrNull(pgnHeader.otherTags),
              "[ECO \"C20\"]\n[WhiteTitle \"GM\"]\n[BlackTitle \"IM\"]\n[Annotator_2 \"me\"]\n[Whitey \"x\"]\n");
    EXPECT_EQ(OrNull(pgnHeader.gameComment), "(null)");
}

TEST(PgnScanner, EmptyEventValueLeavesEventNull) {
    // Both line endings are tried, because the carriage return comes right after the tag's closing
    // bracket.
    for (const char *pgn : {"[Event \"\"]\n1. e4 *", "[Event \"\"]\r\n1. e4 *"}) {
        const Scan s = ScanOnce(pgn);
        EXPECT_EQ(s.result, 0);
        EXPECT_EQ(OrNull(pgnHeader.event), "(null)");
        EXPECT_EQ(s.moves, "e4");
    }
}

TEST(PgnScanner, CommentsGoToTheGameOrTheMoveBeforeThem) {
    const Scan s = ScanOnce(
        "{before} 1. e4 {after e4} e5 {after e5} $1 2. Nf3 ; rest of line\nNc6 (2... d6 {why} 3. d4) {a\r\nb\rc\n\rd"
        "\ne} 3. Bb5 *");
    ASSERT_EQ(s.result, 0);
    EXPECT_EQ(s.moves, "e4 e5 Nf3 Nc6 Bb5");
    // A comment after the very first move still joins the game's comment, so entry 0 has none.
    EXPECT_EQ(OrNull(pgnHeader.gameComment), "{before}{after e4}");
    EXPECT_EQ(OrNull(gameHistory[0].comment), "(null)");
    // Successive comments on one move are joined without the blank between them.
    EXPECT_EQ(OrNull(gameHistory[1].comment), "{after e5}$1");
    // The newline is part of the text, as it is what ends a semicolon comment.
    EXPECT_EQ(OrNull(gameHistory[2].comment), "; rest of line\n");
    // A variation is kept whole, braces included. In the comment after it, \r\n, \r, \n\r and \n
    // each become a single \n.
    EXPECT_EQ(OrNull(gameHistory[3].comment), "(2... d6 {why} 3. d4){a\nb\nc\nd\ne}");
    EXPECT_EQ(OrNull(gameHistory[4].comment), "(null)");
}

TEST(PgnScanner, NothingIsKeptWhileBuildingTheBook) {
    // Mode 2 still plays the moves and skips the variation, but stores no tags or comments.
    const Scan s = ScanOnce("[Event \"E\"]\n[ECO \"A00\"]\n{c} 1. e4 {d} e5 (1... c5) {e} *", 2);
    ASSERT_EQ(s.result, 0);
    EXPECT_EQ(s.moves, "e4 e5");
    EXPECT_EQ(OrNull(pgnHeader.event), "(null)");
    EXPECT_EQ(OrNull(pgnHeader.otherTags), "(null)");
    EXPECT_EQ(OrNull(pgnHeader.gameComment), "(null)");
    EXPECT_EQ(OrNull(gameHistory[1].comment), "(null)");
}

TEST(PgnScanner, GamesFollowEachOther) {
    FILE *f =
        TextStream("[Event \"A\"]\n\n1. e4 e5\n\n[Event \"B\"]\n\n1. d4 (1. c4\n[White \"W\"]\n1. c4 c5 *\n\n  \n");
    // Set once: each later call goes on where the last one stopped. Game A has no result and ends
    // at B's Event tag, which must still reach B's header. B ends at the White tag, although its
    // variation was never closed.
    ScanFrom(f, 1);
    EXPECT_EQ(ReadNextGame(), 0);
    EXPECT_EQ(OrNull(pgnHeader.event), "A");
    EXPECT_EQ(Joined(MoveTexts()), "e4 e5");
    EXPECT_EQ(ReadNextGame(), 0);
    EXPECT_EQ(OrNull(pgnHeader.event), "B");
    EXPECT_EQ(Joined(MoveTexts()), "d4");
    EXPECT_EQ(ReadNextGame(), 0);
    EXPECT_EQ(OrNull(pgnHeader.white), "W");
    EXPECT_EQ(Joined(MoveTexts()), "c4 c5");
    // The blank lines at the end are not a game, and asking again gives the same answer.
    EXPECT_EQ(ReadNextGame(), 2);
    EXPECT_EQ(ReadNextGame(), 2);
    fclose(f);
}

TEST(PgnScanner, AnotherStreamStartsAfresh) {
    FILE *first = TextStream("1. e4 e5 *\n1. d4 d5 *\n");
    ScanFrom(first, 1);
    EXPECT_EQ(ReadNextGame(), 0);
    FILE *second = TextStream("1. c4 *\n");
    // The stream is swapped without ScanFrom, while the first still has a game unread. The scanner
    // has to notice and drop what it had buffered, so the next move is c4 and not d4.
    pgnInput = second;
    EXPECT_EQ(ReadNextGame(), 0);
    EXPECT_EQ(Joined(MoveTexts()), "c4");
    EXPECT_EQ(ReadNextGame(), 2);
    // With no stream there is nothing to read, which counts as the end of input. Clearing it also
    // means the scanner no longer points at the streams closed below.
    pgnInput = nullptr;
    EXPECT_EQ(ReadNextGame(), 2);
    fclose(first);
    fclose(second);
}

TEST(PgnScanner, StrongPlayersAreFoundBySubstring) {
    // The part matched may stand anywhere in the name, but its case must agree.
    EXPECT_EQ(IsStrongPlayer("Carlsen, Magnus"), 1);
    EXPECT_EQ(IsStrongPlayer("Magnus Carlsen"), 1);
    EXPECT_EQ(IsStrongPlayer("carlsen, magnus"), 0);
    EXPECT_EQ(IsStrongPlayer("Stockfish 15"), 1);
    EXPECT_EQ(IsStrongPlayer("Doe, John"), 0);
    // Since any substring counts, a very short entry would match inside unrelated names, so each
    // needs at least four characters.
    for (const char *name : STRONG_PLAYER_NAMES) EXPECT_GT(strlen(name), 3u) << name;
}

}  // namespace

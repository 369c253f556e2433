// Move text: the parser's forms, the printers, and round trips over perft trees.
#include "engine/notation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/flags.h"
#include "engine/attacks.h"
#include "engine/makemove.h"
#include "engine/movegen.h"
#include "tests/support/test_util.h"

namespace {

// Six-field FEN with the two move counters; rows in both tables below start from it.
const char *const INITIAL = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

// ParseMove's answer as coordinates, "" for none.
std::string Parsed(const std::string &text) {
    // The answer points into the ply-1 move list, which the next parse rebuilds, so its text is
    // taken at once.
    MoveEntry *m = ParseMove(text.c_str());
    return m ? Coordinates(m->move) : "";
}

// The short text of a legal move given in coordinates.
std::string Notation(const std::string &coordinates) {
    const MoveCode m = FindMove(coordinates);
    EXPECT_NE(m, 0) << coordinates;
    LegalMoves();  // the ply-0 list is the disambiguation list
    // The second argument names the ply whose list is searched for rivals of the same kind. The
    // text lands in the global notationText; returning it as a std::string copies it before
    // another call can overwrite it.
    MoveToNotation(m, 0);
    return notationText;
}

// One row of the parser table. The text is parsed in the position reached from fen after the
// before moves, so those decide the side to move and the en passant square. In printed, "" demands
// silence, null skips the comparison, and a text beginning with "Ambiguous" is matched only as the
// start of the output.
struct ParseCase {
    const char *fen;
    std::vector<std::string> before;  // moves played first, in coordinates
    const char *text;
    const char *expected;  // coordinates, "" for none
    const char *printed;   // what goes to standard output; null: nothing checked
};

// The knights on b1 and f3 both reach d2 and differ in file and in rank, so a file letter or a
// rank digit alone settles which one is meant.
const char *const KNIGHTS = "rnbqkbnr/pppppppp/8/8/3P4/5N2/PPP1PPPP/RNBQKB1R w KQkq - 0 1";
const char *const CASTLES = "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1";
const char *const PROMOTION = "2k5/4P3/8/8/8/8/8/4K3 w - - 0 1";
// White can play e4xd5 and e5xd6. Naming the target square settles the choice, while the bare
// files "ed" fit both captures.
const char *const TWO_CAPTURES = "4k3/8/3p4/3pP3/4P3/8/8/4K3 w - - 0 1";
const char *const BISHOP_TAKES = "4k3/8/8/3p4/4B3/8/8/4K3 w - - 0 1";

// Some rows fix how one letter is read: "nf3" is a knight move since no file is called n, but
// "bf3" starts with the b-file and finds nothing. The ambiguity report gives the text as typed and
// then with the x dropped, as in "exd ed". The piece-takes-piece form prints a "Trying" line per
// candidate: a rook on e4 with pawns on d5 and f5 yields two, both answered N because it reaches
// neither.
const ParseCase PARSE_CASES[] = {
    {INITIAL, {}, "e4", "e2e4", ""},
    {INITIAL, {}, "e2e4", "e2e4", ""},
    {INITIAL, {}, "Pe4", "e2e4", ""},
    {INITIAL, {}, "e2xe4", "e2e4", ""},
    {INITIAL, {}, " e2e4 \t", "e2e4", ""},
    {INITIAL, {}, "e2-e4", "", ""},
    {INITIAL, {}, "e3", "e2e3", ""},
    {INITIAL, {}, "e5", "", ""},
    {INITIAL, {}, "e4Q", "", ""},
    {INITIAL, {}, "Nf3", "g1f3", ""},
    {INITIAL, {}, "g1f3", "g1f3", ""},
    {INITIAL, {}, "N1f3", "g1f3", ""},
    {INITIAL, {}, "Ngf3", "g1f3", ""},
    {INITIAL, {}, "Ng1f3", "", ""},
    {INITIAL, {}, "Nf3abc", "", ""},
    {INITIAL, {}, "nf3", "g1f3", ""},
    {INITIAL, {}, "bf3", "", ""},
    {INITIAL, {}, "Nc3!?", "b1c3", ""},
    {INITIAL, {}, "e4!", "e2e4", ""},
    {INITIAL, {}, "O-O", "", ""},
    {INITIAL, {}, "", "", ""},
    {INITIAL, {}, "xxx+==", "", ""},
    {INITIAL, {}, "Z9", "", ""},
    {INITIAL, {}, "i2i4", "", ""},
    {INITIAL, {}, "e2e9", "", ""},
    {INITIAL, {"e2e4"}, "e5", "e7e5", ""},
    {INITIAL, {"e2e4"}, "Nf6", "g8f6", ""},
    {INITIAL, {"e2e4"}, "e2e4", "", ""},
    {KNIGHTS, {}, "Nd2", "", "Ambiguous move: Nd2 Nd2\n"},
    {KNIGHTS, {}, "Nbd2", "b1d2", ""},
    {KNIGHTS, {}, "Nfd2", "f3d2", ""},
    {KNIGHTS, {}, "N1d2", "b1d2", ""},
    {KNIGHTS, {}, "N3d2", "f3d2", ""},
    {CASTLES, {}, "O-O", "e1g1", ""},
    {CASTLES, {}, "0-0", "e1g1", ""},
    {CASTLES, {}, "o-o", "e1g1", ""},
    {CASTLES, {}, "O-O+", "e1g1", ""},
    {CASTLES, {}, "O-O-O", "e1c1", ""},
    {CASTLES, {}, "0-0-0#", "e1c1", ""},
    {CASTLES, {}, "O-O-O-O", "", ""},
    {CASTLES, {"a1a2"}, "O-O", "e8g8", ""},
    {CASTLES, {"a1a2"}, "O-O-O", "e8c8", ""},
    // f1 is attacked: king-side castling is illegal, the queen side is not.
    {"4k3/8/8/8/8/8/5r2/R3K2R w KQ - 0 1", {}, "O-O", "", ""},
    {"4k3/8/8/8/8/8/5r2/R3K2R w KQ - 0 1", {}, "O-O-O", "e1c1", ""},
    // A rook on the king's home square is not castling.
    {"3k4/8/8/8/8/8/7K/4R3 w - - 0 1", {}, "O-O", "", ""},
    // The pawn step form never takes a1 as the origin; the coordinate form does.
    {"4k3/8/8/8/8/8/8/P3K3 w - - 0 1", {}, "a2", "", ""},
    {"4k3/8/8/8/8/8/8/P3K3 w - - 0 1", {}, "a1a2", "a1a2", ""},
    {"4k3/8/8/8/8/8/1P6/P3K3 w - - 0 1", {}, "b3", "b2b3", ""},
    {PROMOTION, {}, "e8", "", ""},
    {PROMOTION, {}, "e8Q", "e7e8q", ""},
    {PROMOTION, {}, "e8=Q", "e7e8q", ""},
    {PROMOTION, {}, "e8q", "e7e8q", ""},
    {PROMOTION, {}, "e8=Q+", "e7e8q", ""},
    {PROMOTION, {}, "e8N", "e7e8n", ""},
    {PROMOTION, {}, "e7e8q", "e7e8q", ""},
    {PROMOTION, {}, "e7e8Q", "e7e8q", ""},
    {PROMOTION, {}, "e7e8", "", ""},
    {PROMOTION, {}, "e8K", "", ""},
    {PROMOTION, {}, "Pe8", "", ""},
    {INITIAL, {"e2e4", "g8f6", "e4e5", "d7d5"}, "exd6", "e5d6", ""},
    {INITIAL, {"e2e4", "g8f6", "e4e5", "d7d5"}, "ed6", "e5d6", ""},
    {INITIAL, {"e2e4", "g8f6", "e4e5", "d7d5"}, "ed", "e5d6", ""},
    {INITIAL, {"e2e4", "g8f6", "e4e5", "d7d5"}, "ef", "e5f6", ""},
    {TWO_CAPTURES, {}, "exd5", "e4d5", ""},
    {TWO_CAPTURES, {}, "exd6", "e5d6", ""},
    {TWO_CAPTURES, {}, "ed", "", "Ambiguous move: ed ed\n"},
    {TWO_CAPTURES, {}, "exd", "", "Ambiguous move: exd ed\n"},
    {TWO_CAPTURES, {}, "ea", "", ""},
    {TWO_CAPTURES, {}, "ee", "", ""},
    // A bishop standing where the pawn would is not a pawn capture.
    {BISHOP_TAKES, {}, "ed5", "", ""},
    {BISHOP_TAKES, {}, "Bxd5", "e4d5", ""},
    {BISHOP_TAKES, {}, "BP", "e4d5", "Trying e4d5: Y  "},
    {BISHOP_TAKES, {}, "BxP", "e4d5", "Trying e4d5: Y  "},
    {BISHOP_TAKES, {}, "BPQ", "", "Trying e4d5: N  "},
    {BISHOP_TAKES, {}, "BPe", "", ""},
    {BISHOP_TAKES, {}, "KP", "", "Trying e1d5: N  "},
    {BISHOP_TAKES, {}, "NP", "", ""},
    {"3k4/8/8/3p1p2/4R3/8/8/4K3 w - - 0 1", {}, "RP", "", "Trying e4d5: N  Trying e4f5: N  "},
    {"4k3/8/8/3p1p2/4N3/8/3R4/4K3 w - - 0 1", {}, "RP", "d2d5", nullptr},
};

// Empty fixture: it only ties the row type to the TEST_P body, which fetches its row with
// GetParam.
class ParseMoveTable : public ::testing::TestWithParam<ParseCase> {};

// Parses the same text twice in the same position, first with the xboard bit set and then with it
// cleared. The move found must be the same both times; only the printed diagnostics may differ.
TEST_P(ParseMoveTable, FindsTheMoveOrNone) {
    const ParseCase &c = GetParam();
    SetPositionUnchecked(c.fen);
    Play(c.before);
    // Taken after the before moves, so the comparison at the end covers the parsing alone.
    const Snapshot before = TakeSnapshot();
    // The diagnostics are the console's; an interface in xboard mode sees none.
    const int32_t flags = EngineFlags;
    // Only the xboard bit changes; the remaining flags keep their values. The checks up to the
    // restoring line are EXPECTs, which do not leave the function, so the saved flags are put back
    // even when a row fails.
    EngineFlags = flags | EF_XBOARD;
    testing::internal::CaptureStdout();
    EXPECT_EQ(Parsed(c.text), c.expected) << c.fen << " text '" << c.text << "'";
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << c.text;
    EngineFlags = flags & ~EF_XBOARD;
    testing::internal::CaptureStdout();
    // The answer is held until the capture has ended. A gtest failure message printed during the
    // capture would become part of the text compared below.
    const std::string got = Parsed(c.text);
    const std::string out = testing::internal::GetCapturedStdout();
    EngineFlags = flags;
    EXPECT_EQ(got, c.expected) << c.fen << " text '" << c.text << "'";
    if (c.printed) {
        // The ambiguity line is followed by the board display.
        if (std::string(c.printed).rfind("Ambiguous", 0) == 0) {
            // rfind with start position 0 can match only at index 0, so this is a prefix test; the
            // board that follows is checked separately.
            EXPECT_EQ(out.rfind(c.printed, 0), 0u) << out;
        } else {
            // An exact comparison, so a row with "" fails on a single stray character.
            EXPECT_EQ(out, c.printed);
        }
    }
    // Null is replaced by "" first, because building a std::string from a null pointer is
    // undefined.
    if (std::string(c.printed ? c.printed : "").rfind("Ambiguous", 0) == 0) {
        // The first newline ends the ambiguity line and the second opens the board display. The
        // fixed word "white" works because the ambiguous rows all have White to move; a row with
        // Black to move would need its own text here.
        EXPECT_NE(out.find("\n\nwhite  "), std::string::npos) << out;
    }
    EXPECT_EQ(Difference(before, TakeSnapshot()), "");
}

// Each row becomes a test of its own, numbered by its place in the array, so a row inserted in the
// middle shifts the numbers of those after it.
INSTANTIATE_TEST_SUITE_P(Forms, ParseMoveTable, ::testing::ValuesIn(PARSE_CASES));

// Provokes the same ambiguity twice, once towards standard output and once towards the log file,
// and requires identical bytes from both before comparing them with the full expected text.
TEST(ParseMove, AmbiguityShowsTheBoard) {
    SetPosition(KNIGHTS);
    const int32_t flags = EngineFlags;
    EngineFlags = flags & ~EF_XBOARD;
    testing::internal::CaptureStdout();
    EXPECT_EQ(ParseMove("Nd2"), nullptr);
    std::string out = testing::internal::GetCapturedStdout();
    // In xboard mode the report goes to an open log file, with the board.
    FILE *log = tmpfile();
    // Checked before logFile is redirected, so a failed tmpfile cannot leave the global pointing
    // at null.
    ASSERT_NE(log, nullptr);
    FILE *savedLog = logFile;
    logFile = log;
    EngineFlags = flags | EF_XBOARD;
    testing::internal::CaptureStdout();
    EXPECT_EQ(ParseMove("Nd2"), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    // The global gets its old stream back before the temporary one is closed, so it never refers
    // to a closed file.
    logFile = savedLog;
    EngineFlags = flags;
    // Besides going back to the start, this is the repositioning C requires between writing a
    // stream and reading it.
    rewind(log);
    std::string logged;
    // ch is an int so that EOF stays distinct from a byte of value 255.
    for (int ch; (ch = fgetc(log)) != EOF;) logged += (char)ch;
    fclose(log);
    EXPECT_EQ(logged, out);
    // The display starts each line with its newline: side to move and castling rights first, then
    // the ranks from 8 down to 1, with a dot for an empty square and a blank after each square.
    EXPECT_EQ(out,
              "Ambiguous move: Nd2 Nd2\n"
              "\nwhite  KQkq"
              "\nr n b q k b n r "
              "\np p p p p p p p "
              "\n. . . . . . . . "
              "\n. . . . . . . . "
              "\n. . . P . . . . "
              "\n. . . . . N . . "
              "\nP P P . P P P P "
              "\nR N B Q K B . R "
              "\n\n");
}

// Pins down where the answer lives: ParseMove fills the ply-1 list with legal moves and returns an
// entry of it, so callers may rely on that list after a parse.
TEST(ParseMove, RebuildsTheLegalListOfPlyOne) {
    SetPosition(INITIAL);
    MoveEntry *m = ParseMove("e4");
    ASSERT_NE(m, nullptr);
    // The list is the half-open range from plyStart[1] up to but excluding plyStart[2].
    EXPECT_GE(m, plyStart[1]);
    EXPECT_LT(m, plyStart[2]);
    // Sixteen pawn moves and four knight moves.
    EXPECT_EQ(PlyMoveCount(1), 20);
    // A pinned piece's move is in the pseudo-legal list but not in this one.
    SetPosition("4k3/4r3/8/8/8/8/4N3/4K3 w - - 0 1");
    // The rook on e7 pins the knight on e2 to its king, so Nc3 is not legal.
    EXPECT_EQ(ParseMove("Nc3"), nullptr);
    // A failed parse still leaves the list built. It holds the king's steps to d1, f1, d2 and f2;
    // e2 is taken by the pinned knight.
    EXPECT_EQ(PlyMoveCount(1), 4);
}

TEST(ParseMove, JunkOfAFullLine) {
    SetPosition(INITIAL);
    const Snapshot before = TakeSnapshot();
    // Six of the lines are 127 characters long, the last 123. The table accepts "Nc3!?" and "e4!",
    // but a valid move followed by 124 marks must be refused, as must "e2e4" with 123 promotion
    // letters behind it.
    const std::vector<std::string> lines = {
        std::string(127, 'z'),
        std::string(127, 'x'),
        std::string(127, '#'),
        std::string(127, ' '),
        std::string("e2e4") + std::string(123, 'Q'),
        std::string("Nf3") + std::string(124, '!'),
        std::string(120, 'N') + "1f3",
    };
    for (const std::string &line : lines) {
        testing::internal::CaptureStdout();
        EXPECT_EQ(ParseMove(line.c_str()), nullptr) << line;
        // The text is dropped, but the call is needed to end the capture, since gtest permits only
        // one at a time.
        testing::internal::GetCapturedStdout();
    }
    // Blanks are dropped wherever they are, so a move padded to the full line still reads.
    EXPECT_EQ(Parsed(std::string("e2e4") + std::string(123, ' ')), "e2e4");
    // Every byte value in every position of a short text: no crash, only legal answers.
    for (int b = 1; b < 256; b++) {
        for (int at = 0; at < 4; at++) {
            std::string text = "e2e4";
            text[at] = (char)b;
            testing::internal::CaptureStdout();
            MoveEntry *m = ParseMove(text.c_str());
            testing::internal::GetCapturedStdout();
            if (m) {
                // Some substitutions form real moves, for instance '3' in the last place gives
                // e2e3. No particular answer is demanded, only that a move returned is the legal
                // one with those coordinates.
                EXPECT_EQ(FindMove(Coordinates(m->move)), m->move) << text;
            }
        }
    }
    EXPECT_EQ(Difference(before, TakeSnapshot()), "");
}

struct NotationCase {
    const char *fen;
    std::vector<std::string> before;
    const char *move;
    const char *expected;
};

// The origin rows follow one rule: the file letter comes first, the rank digit replaces it when a
// rival shares the file, and both appear when one rival shares the file and another the rank. With
// queens on a1, a3 and c1, the one on a1 therefore needs "a1", the one on a3 "3" and the one on c1
// "c". In the a1d1 row the king on e1 blocks the h1 rook, so no origin is written.
const NotationCase NOTATION_CASES[] = {
    {INITIAL, {}, "e2e4", "e4"},
    {INITIAL, {}, "g1f3", "Nf3"},
    {"4k3/8/8/8/8/8/8/R3K3 w Q - 0 1", {}, "a1a8", "Ra8+"},
    {"6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1", {}, "a1a8", "Ra8#"},
    {"6rk/6pp/8/6N1/8/8/8/6K1 w - - 0 1", {}, "g5f7", "Nf7#"},
    {"6rk/6p1/8/6N1/8/8/8/6K1 w - - 0 1", {}, "g5f7", "Nf7+"},
    // Castling that gives check carries no sign.
    {"5k2/8/8/8/8/8/8/4K2R w K - 0 1", {}, "e1g1", "O-O"},
    {"r3k3/8/8/8/8/8/8/3K4 b q - 0 1", {}, "e8c8", "O-O-O"},
    {CASTLES, {}, "e1c1", "O-O-O"},
    {KNIGHTS, {}, "b1d2", "Nbd2"},
    {KNIGHTS, {}, "f3d2", "Nfd2"},
    {KNIGHTS, {}, "b1c3", "Nc3"},
    {"4k3/8/8/R7/8/8/8/R3K3 w - - 0 1", {}, "a1a3", "R1a3"},
    {"4k3/8/8/R7/8/8/8/R3K3 w - - 0 1", {}, "a5a3", "R5a3"},
    {"4k3/8/8/R7/8/n7/8/R3K3 w - - 0 1", {}, "a1a3", "R1xa3"},
    {"4k3/8/8/8/8/8/8/R3K2R w KQ - 0 1", {}, "a1d1", "Rd1"},
    {"4k3/8/8/8/8/8/8/R4RK1 w - - 0 1", {}, "a1e1", "Rae1+"},
    {"4k3/8/8/8/8/8/8/R4RK1 w - - 0 1", {}, "f1e1", "Rfe1+"},
    // Three queens reach b2: one rival shares the file, another the rank.
    {"4k3/8/8/8/8/Q7/8/Q1Q1K3 w - - 0 1", {}, "a1b2", "Qa1b2"},
    {"4k3/8/8/8/8/Q7/8/Q1Q1K3 w - - 0 1", {}, "a3b2", "Q3b2"},
    {"4k3/8/8/8/8/Q7/8/Q1Q1K3 w - - 0 1", {}, "c1b2", "Qcb2"},
    {INITIAL, {"e2e4", "g8f6", "e4e5", "d7d5"}, "e5d6", "exd6"},
    {INITIAL, {"e2e4", "d7d5"}, "e4d5", "exd5"},
    {PROMOTION, {}, "e7e8q", "e8=Q+"},
    {PROMOTION, {}, "e7e8n", "e8=N"},
    {"3rk3/4P3/8/8/8/8/8/4K3 w - - 0 1", {}, "e7d8q", "exd8=Q+"},
    {"3r4/4P1k1/8/8/8/8/8/4K3 w - - 0 1", {}, "e7d8r", "exd8=R"},
    {"k7/6P1/8/8/8/8/8/4K3 w - - 0 1", {}, "g7g8q", "g8=Q+"},
    {"k7/8/1K6/8/8/8/7Q/8 w - - 0 1", {}, "h2h8", "Qh8#"},
};

class NotationTable : public ::testing::TestWithParam<NotationCase> {};

TEST_P(NotationTable, Text) {
    const NotationCase &c = GetParam();
    SetPosition(c.fen);
    Play(c.before);
    if (!*c.expected) {
        EXPECT_EQ(FindMove(c.move), 0);
        return;
    }
    const Snapshot before = TakeSnapshot();
    // Choosing between no sign, + and # must leave the position as it was, which the next line
    // checks.
    EXPECT_EQ(Notation(c.move), c.expected) << c.fen;
    EXPECT_EQ(Difference(before, TakeSnapshot()), "");
}

INSTANTIATE_TEST_SUITE_P(Cases, NotationTable, ::testing::ValuesIn(NOTATION_CASES));

// Ra8 gives check, so the text depends on whether Black has a reply. That search for replies must
// not show up in generatedCount.
TEST(MoveToNotation, MateTestLeavesTheCountOfGeneratedMovesAlone) {
    SetPosition("4k3/8/8/8/8/8/8/R3K3 w Q - 0 1");
    const MoveCode m = FindMove("a1a8");
    LegalMoves();
    // Read after LegalMoves, whose own generating may change the counter, so the comparison covers
    // MoveToNotation alone.
    const int32_t count = generatedCount;
    MoveToNotation(m, 0);
    EXPECT_STREQ(notationText, "Ra8+");
    EXPECT_EQ(generatedCount, count);
}

TEST(MoveToCoordinates, PromotionLetterFollowsXboardMode) {
    const int32_t saved = EngineFlags;
    // The code is assembled by hand, with the promotion kind from bit 12 up, so no position is
    // needed.
    const MoveCode m = MakeMoveCode(A7, A8) | (KNIGHT << 12);
    EngineFlags |= EF_XBOARD;
    EXPECT_STREQ(MoveToCoordinates(m), "a7a8n");
    EngineFlags &= ~EF_XBOARD;
    EXPECT_STREQ(MoveToCoordinates(m), "a7a8N");
    EXPECT_STREQ(MoveToCoordinates(MakeMoveCode(E2, E4)), "e2e4");
    // Castling is written as the king's own two squares; the flag adds nothing to the text.
    EXPECT_STREQ(MoveToCoordinates(MakeMoveCode(E1, G1) | MOVE_CASTLE), "e1g1");
    EngineFlags = saved;
}

// A move code holds the target in its low six bits and the origin in the next six: e1g1 is 4 * 64
// + 6 = 0x106. The promotion kind starts at bit 12 and the captured kind at bit 15, which is how
// the codes here are put together.
TEST(MoveToLongText, CaptureAndPromotionMarks) {
    EXPECT_STREQ(MoveToLongText(MakeMoveCode(E2, E4)), "e2e4");
    EXPECT_STREQ(MoveToLongText(MakeMoveCode(D4, E5) | (PAWN << 15)), "d4e5 xP");
    EXPECT_STREQ(MoveToLongText(MakeMoveCode(A7, A8) | (QUEEN << 12)), "a7a8 ^Q");
    EXPECT_STREQ(MoveToLongText(MakeMoveCode(B7, A8) | (QUEEN << 12) | (ROOK << 15)), "b7a8 xR ^Q");
    // The captured kind is what ApplyMove filled in.
    SetPosition(INITIAL);
    Play({"e2e4", "d7d5"});
    MoveCode m = FindMove("e4d5");
    ASSERT_EQ(ApplyMove(pos.sideToMove, &m), 1);
    EXPECT_STREQ(MoveToLongText(m), "e4d5 xP");
}

// Both cases of a letter name a piece except b, where the small letter is left to the b-file. The
// capital O and the zero of castling texts name no piece either.
TEST(PieceKindFromLetter, Letters) {
    const struct {
        char c;
        int kind;
    } cases[] = {{'B', BISHOP}, {'b', EMPTY}, {'K', KING},  {'k', KING},  {'N', KNIGHT}, {'n', KNIGHT},
                 {'P', PAWN},   {'p', PAWN},  {'Q', QUEEN}, {'q', QUEEN}, {'R', ROOK},   {'r', ROOK},
                 {'x', EMPTY},  {' ', EMPTY}, {'0', EMPTY}, {0, EMPTY},   {'O', EMPTY}};
    for (const auto &c : cases) EXPECT_EQ(PieceKindFromLetter(c.c), c.kind) << c.c;
}

// Move codes found earlier are tested again after the position has moved on. IsMoveValid has to
// judge them against the current board and side to move, not the position they came from.
TEST(IsMoveValid, StoredMovesThatNoLongerFit) {
    SetPosition(INITIAL);
    const MoveCode e2e4 = FindMove("e2e4"), g1f3 = FindMove("g1f3");
    EXPECT_EQ(IsMoveValid(e2e4), 1);
    EXPECT_EQ(IsMoveValid(g1f3), 1);
    // Read as squares, a code of 0 would be a move from a1 to a1.
    EXPECT_EQ(IsMoveValid(0), 0);
    EXPECT_EQ(IsMoveValid(MOVE_NULL), 0);
    EXPECT_EQ(IsMoveValid(MakeMoveCode(E2, E5)), 0);
    EXPECT_EQ(IsMoveValid(MakeMoveCode(F1, C4)), 0);  // blocked by the own pawn
    Play({"e2e4"});
    // The origin is empty now; then it holds the opponent's piece.
    EXPECT_EQ(IsMoveValid(e2e4), 0);
    EXPECT_EQ(IsMoveValid(MakeMoveCode(E7, E5)), 1);
    EXPECT_EQ(IsMoveValid(g1f3), 0);  // Black to move: g1 holds the opponent's knight
    Play({"e7e5"});
    // The same code was refused at the start; the e-pawn's departure has opened e2, and d3 is
    // still empty.
    EXPECT_EQ(IsMoveValid(MakeMoveCode(F1, C4)), 1);
    EXPECT_EQ(IsMoveValid(MakeMoveCode(D1, H5)), 1);
    EXPECT_EQ(IsMoveValid(MakeMoveCode(G1, E2)), 1);
    EXPECT_EQ(IsMoveValid(MakeMoveCode(G1, E3)), 0);
    // The diagonal f1-c4 becomes blocked on d3.
    Play({"d2d3", "b8c6"});
    // b8c6 was played as well so that White is to move again; the refusal then comes from the pawn
    // on d3 and not from the side.
    EXPECT_EQ(IsMoveValid(MakeMoveCode(F1, C4)), 0);
    EXPECT_EQ(IsMoveValid(MakeMoveCode(F1, E2)), 1);
    EXPECT_EQ(IsMoveValid(MakeMoveCode(E1, E2)), 1);
    EXPECT_EQ(IsMoveValid(MakeMoveCode(D3, D5)), 0);  // no double step off the home rank
    EXPECT_EQ(IsMoveValid(MakeMoveCode(E4, E5)), 0);  // blocked by the pawn on e5
}

TEST(IsMoveValid, EnPassantOnlyWhileTheSquareStands) {
    SetPosition(INITIAL);
    Play({"e2e4", "g8f6", "e4e5", "d7d5"});
    const MoveCode ep = FindMove("e5d6");
    ASSERT_TRUE(ep & MOVE_EP);
    EXPECT_EQ(IsMoveValid(ep), 1);
    EXPECT_EQ(IsMoveValid(ep & ~MOVE_EP), 0);  // without the flag d6 is just an empty square
    // One move by each side gives the turn back to White with the pawns still on e5 and d5, so
    // only the vanished en passant square can make the code invalid.
    Play({"b1c3", "b8c6"});
    EXPECT_EQ(IsMoveValid(ep), 0);
}

TEST(IsMoveValid, Castling) {
    SetPosition(CASTLES);
    // The codes hold just squares and a flag, so the same two values serve for the positions that
    // follow.
    const MoveCode ks = MakeMoveCode(E1, G1) | MOVE_CASTLE, qs = MakeMoveCode(E1, C1) | MOVE_CASTLE;
    EXPECT_EQ(IsMoveValid(ks), 1);
    EXPECT_EQ(IsMoveValid(qs), 1);
    EXPECT_EQ(IsMoveValid(MakeMoveCode(E1, G1)), 0);  // two files without the flag is no king move
    // The flag does not make an arbitrary king step a castling move; the target has to fit too.
    EXPECT_EQ(IsMoveValid(MakeMoveCode(E1, F1) | MOVE_CASTLE), 0);
    SetPosition("r3k2r/8/8/8/8/8/5r2/R3K2R w Kkq - 0 1");
    EXPECT_EQ(IsMoveValid(ks), 0);  // f1 is attacked
    EXPECT_EQ(IsMoveValid(qs), 0);  // no right
    SetPosition("r3k2r/8/8/8/8/8/8/RN2K1NR w KQkq - 0 1");
    // King side fails on the knight on g1, queen side on the one on b1, a square the rook has to
    // cross though the king does not.
    EXPECT_EQ(IsMoveValid(ks), 0);
    EXPECT_EQ(IsMoveValid(qs), 0);
    // The destination's safety is the legality filter's business.
    SetPosition("r3k2r/8/8/8/8/8/6r1/R3K2R w KQkq - 0 1");
    // The move generator leaves out the same castling when g1 is attacked, so this function is the
    // more lenient of the two.
    EXPECT_EQ(IsMoveValid(ks), 1);
}

// Walks the legal tree to depth and checks every move's texts at every node.
struct RoundTrip {
    // Counts moves that got through their checks without a fatal failure; the caller compares it
    // with a floor.
    int checked = 0;
    // At each node, writes every legal move as text, compares the sign with the result of playing
    // it, reads both text forms back and then descends. The moves are held in a vector of their
    // own because LegalMoves, ParseMove and the recursion keep rewriting the shared lists.
    void Walk(int depth) {
        const std::vector<MoveCode> moves = LegalMoves();
        // The ply-1 list holds the position's legal moves for the disambiguation.
        plyStart[2] = plyStart[1];
        GenerateLegalMoves(1);
        const Snapshot before = TakeSnapshot();
        for (MoveCode m : moves) {
            // Repeated for each move, since the previous round's parsing and child positions have
            // overwritten the lists. Setting the end equal to the start empties the list before it
            // is filled.
            plyStart[2] = plyStart[1];
            GenerateLegalMoves(1);
            MoveToNotation(m, 1);
            const std::string san = notationText;
            ASSERT_EQ(Difference(before, TakeSnapshot()), "") << san;
            // Seven characters is the longest form, as in "exd8=Q+" or "Qa1xb2+".
            ASSERT_LE(san.size(), 7u);

            // The sign agrees with what the move does.
            MoveCode played = m;
            // Works on a copy because ApplyMove writes the captured kind into the code, while m
            // must stay equal to the entry ParseMove returns.
            ASSERT_EQ(ApplyMove(pos.sideToMove, &played), 1);
            // The side to move has already changed, so this asks whether the opponent's king is
            // attacked by the side that just moved.
            const bool check = SquareAttacked(pos.kingSquare[pos.sideToMove], pos.sideToMove ^ 1);
            // Without the check condition a stalemate would count as mate.
            const bool mate = check && LegalMoves().empty();
            // The side passed is the one now to move, not the one that made the move being taken
            // back.
            RetractMove(pos.sideToMove, &played);
            const char last = san.back();
            if (m & MOVE_CASTLE) {
                EXPECT_TRUE(san == "O-O" || san == "O-O-O") << san;
            } else {
                EXPECT_EQ(last == '#', mate) << san;
                EXPECT_EQ(last == '+', check && !mate) << san;
            }

            // An ambiguity would print; it also returns none, which fails below.
            MoveEntry *back = ParseMove(san.c_str());
            // Only with three pieces of a kind on one square's lines does the text need a full origin.
            const bool fullOrigin = san.size() >= 5 && san[0] >= 'B' && san[0] <= 'R' && san[1] >= 'a' &&
                                    san[1] <= 'h' && san[2] >= '1' && san[2] <= '8' &&
                                    (san[3] == 'x' || (san[3] >= 'a' && san[3] <= 'h'));
            // A text such as "Qa1b2" is exempt: the short form takes one origin character, and the
            // parser table expects "Ng1f3" to find nothing. The coordinate text below must still
            // read back for these moves.
            if (!fullOrigin) {
                ASSERT_NE(back, nullptr) << san << " " << Coordinates(m);
                EXPECT_EQ(back->move, m) << san;
            }
            const std::string coordinates = MoveToCoordinates(m);
            back = ParseMove(coordinates.c_str());
            ASSERT_NE(back, nullptr) << coordinates;
            EXPECT_EQ(back->move, m) << coordinates;
            EXPECT_EQ(IsMoveValid(m), 1) << coordinates;
            checked++;

            if (depth > 1) {
                played = m;
                ApplyMove(pos.sideToMove, &played);
                Walk(depth - 1);
                RetractMove(pos.sideToMove, &played);
                // A failed ASSERT leaves only the Walk it occurs in, so each caller has to look
                // for it. The test comes after RetractMove, so the position is unwound on the way
                // out.
                if (HasFatalFailure()) return;
            }
        }
    }
    // RoundTrip is not a test fixture, so the check is forwarded to the running gtest test.
    static bool HasFatalFailure() { return ::testing::Test::HasFatalFailure(); }
};

TEST(Notation, RoundTripOverPerftTrees) {
    const auto cases = ReadPerftFile(FixturePath("perft/positions.txt"));
    // With no cases the loop would do nothing, so an empty file stops the test here.
    ASSERT_FALSE(cases.empty());
    const int32_t saved = EngineFlags;
    RoundTrip walk;
    int index = 0;
    for (const PerftCase &c : cases) {
        SetPosition(c.fen);
        // Both promotion letter cases of the coordinate text read back.
        if (index++ % 2)
            EngineFlags |= EF_XBOARD;
        else
            EngineFlags &= ~EF_XBOARD;
        // From the initial position, depth 3 checks 20 + 400 + 8902 = 9322 moves. Sanitized builds
        // go one ply less deep.
        walk.Walk(SANITIZED ? 2 : 3);
        // A break and not a return, so that the flags are still restored below.
        if (HasFatalFailure()) break;
    }
    EngineFlags = saved;
    // Guards against a walk that passes by doing too little: more than 100000 moves are required,
    // or more than 5000 in a sanitized build.
    EXPECT_GT(walk.checked, 100000 / (SANITIZED ? 20 : 1));
}

}  // namespace

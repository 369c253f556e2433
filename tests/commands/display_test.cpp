// The text displays, byte for byte.
#include "engine/display.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "commands/dispatch.h"
#include "engine/flags.h"
#include "engine/makemove.h"
#include "engine/movegen.h"
#include "tests/support/test_util.h"

namespace {

const char *const INITIAL = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

// What WriteBoard writes to the report stream.
std::string Board() {
    // WriteBoard prints to the global logFile, so a temporary file stands in for it during the
    // call. The old stream is put back before anything is read, so later output goes where it did
    // before.
    FILE *saved = logFile;
    FILE *f = tmpfile();
    EXPECT_NE(f, nullptr);
    logFile = f;
    WriteBoard();
    logFile = saved;
    std::string text;
    // A stream that was just written has to be repositioned before it can be read; this also goes
    // back to the first byte. Closing the file then deletes it.
    rewind(f);
    for (int c; (c = fgetc(f)) != EOF;) text += (char)c;
    fclose(f);
    return text;
}

std::string Game() {
    // ShowGame prints to standard output rather than to logFile, so the capture is done
    // differently from the board's.
    testing::internal::CaptureStdout();
    ShowGame();
    return testing::internal::GetCapturedStdout();
}

// Plays moves through the dispatcher's path, so the history holds their text.
void PlayText(const std::vector<std::string> &moves) {
    // Commands such as undo can be mixed in with moves, since both return 0. A failed assertion
    // leaves only this helper, and the calling test runs on.
    for (const std::string &m : moves) {
        snprintf(inputstr, sizeof inputstr, "%s", m.c_str());
        ASSERT_EQ(parse_input(), 0) << m;
    }
}

TEST(WriteBoard, InitialPosition) {
    SetPosition(INITIAL);
    // Rank 8 comes first, and every square is followed by a space, including the last in a row, so
    // the trailing blanks in the expected text matter.
    EXPECT_EQ(Board(),
              "\nwhite  KQkq"
              "\nr n b q k b n r "
              "\np p p p p p p p "
              "\n. . . . . . . . "
              "\n. . . . . . . . "
              "\n. . . . . . . . "
              "\n. . . . . . . . "
              "\nP P P P P P P P "
              "\nR N B Q K B N R "
              "\n\n");
}

TEST(WriteBoard, SideCastlingAndEnPassantHeader) {
    SetPosition(INITIAL);
    Play({"e2e4"});
    // The en passant square is shown after any double step, even though no black pawn could
    // capture on e3 here.
    EXPECT_EQ(Board(),
              "\nblack  KQkq  e3"
              "\nr n b q k b n r "
              "\np p p p p p p p "
              "\n. . . . . . . . "
              "\n. . . . . . . . "
              "\n. . . . P . . . "
              "\n. . . . . . . . "
              "\nP P P P . P P P "
              "\nR N B Q K B N R "
              "\n\n");
    SetPosition("4k3/8/8/8/8/8/8/4K3 w - - 0 1");
    // With no castling rights the header shows nothing in their place, not the dash of a FEN. Nine
    // characters cover the newline, the side, two spaces and the closing newline.
    EXPECT_EQ(Board().substr(0, 9), "\nwhite  \n");
    SetPosition("4k3/8/8/8/8/8/8/4K3 b - - 0 1");
    EXPECT_EQ(Board().substr(0, 9), "\nblack  \n");
    SetPosition("r3k2r/8/8/8/8/8/8/R3K2R b Kq - 0 1");
    EXPECT_EQ(Board().substr(0, 11), "\nblack  Kq\n");
}

TEST(ShowGame, MovePairs) {
    // Playing moves through the parser changes EngineFlags, and no fixture restores them here, so
    // the test saves and restores them itself.
    const int32_t flags = EngineFlags;
    SetPosition(INITIAL);
    // An empty history prints nothing at all, not even the column heading.
    EXPECT_EQ(Game(), "");
    PlayText({"e2e4", "e7e5", "g1f3"});
    // A row without a reply is padded to the full width, so rows have equal length whether or not
    // Black has moved.
    EXPECT_EQ(Game(),
              "      White   Black\n"
              "  1.  e4      e5     \n"
              "  2.  Nf3            \n"
              "\n");
    PlayText({"b8c6"});
    EXPECT_EQ(Game(),
              "      White   Black\n"
              "  1.  e4      e5     \n"
              "  2.  Nf3     Nc6    \n"
              "\n");
    // A takeback leaves the move out.
    PlayText({"undo", "undo"});
    EXPECT_EQ(Game(),
              "      White   Black\n"
              "  1.  e4      e5     \n"
              "\n");
    EngineFlags = flags;
}

TEST(ShowGame, BlackMovedFirst) {
    const int32_t flags = EngineFlags;
    // When Black starts, history index 0 belongs to Black: the first row leaves White's column
    // blank, and White's next move opens row 2 instead of filling row 1.
    SetPosition("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1");
    PlayText({"e7e5"});
    EXPECT_EQ(Game(),
              "      White   Black\n"
              "  1.          e5     \n"
              "\n");
    PlayText({"g1f3", "b8c6", "f1b5"});
    EXPECT_EQ(Game(),
              "      White   Black\n"
              "  1.          e5     \n"
              "  2.  Nf3     Nc6    \n"
              "  3.  Bb5            \n"
              "\n");
    EngineFlags = flags;
}

TEST(ShowBitboard, Grid) {
    testing::internal::CaptureStdout();
    // The three squares fix the orientation: A1 is printed bottom left, H8 top right, and E4 in
    // the fifth row from the top and the fifth column, so a flip in either direction would fail.
    ShowBitboard(Squares({A1, H8, E4}));
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "\n"
              ". . . . . . . 1 \n"
              ". . . . . . . . \n"
              ". . . . . . . . \n"
              ". . . . . . . . \n"
              ". . . . 1 . . . \n"
              ". . . . . . . . \n"
              ". . . . . . . . \n"
              "1 . . . . . . . \n"
              "\n");
}

}  // namespace

namespace {

// The generated list of ply 1 as ShowMoveList prints it; the position must not change.
std::string MoveList(const char *fen) {
    SetPosition(fen);
    const Snapshot before = TakeSnapshot();
    // The list of ply 1 runs from plyStart[1] to plyStart[2]. Making them equal empties it before
    // the generator fills it.
    plyStart[2] = plyStart[1];
    GenerateAllMoves(1);
    testing::internal::CaptureStdout();
    ShowMoveList(1);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(Difference(before, TakeSnapshot()), "");
    return out;
}

TEST(ShowMoveList, TextsAndExchangeValues) {
    // Five moves go on a line, each with its text right-aligned in five columns. The value is what
    // the exchange wins: taking the undefended pawn gives 100, and quiet moves give 0.
    EXPECT_EQ(MoveList("4k3/8/8/3p4/4P3/8/8/4K3 w - - 0 1"),
              "  Kd1   0\t  Kf1   0\t  Kd2   0\t  Ke2   0\t  Kf2   0\t\n"
              "   e5   0\t exd5 100\t\n");
    // The queen takes a pawn for 100 and is lost to the c6 pawn, for a total of -1000. That is
    // wider than its column, so the entry grows instead of being cut. A check sign counts towards
    // the width of the text.
    EXPECT_EQ(MoveList("4k3/8/2p5/3p4/8/8/8/3QK2R w K - 0 1"),
              "  Kf1   0\t  Kd2   0\t  Ke2   0\t  Kf2   0\t  Rf1   0\t\n"
              "  Rg1   0\t  Rh2   0\t  Rh3   0\t  Rh4   0\t  Rh5   0\t\n"
              "  Rh6   0\t  Rh7   0\t Rh8+   0\t  Qa1   0\t  Qb1   0\t\n"
              "  Qc1   0\t  Qc2   0\t  Qd2   0\t Qe2+   0\t  Qb3   0\t\n"
              "  Qd3   0\t  Qf3   0\t  Qa4   0\t  Qd4   0\t  Qg4   0\t\n"
              " Qxd5 -1000\t Qh5+   0\t  O-O   0\t\n");
    // Five moves end with the line's newline and then the closing one.
    EXPECT_EQ(MoveList("7k/8/8/8/8/8/8/4K3 w - - 0 1"), "  Kd1   0\t  Kf1   0\t  Kd2   0\t  Ke2   0\t  Kf2   0\t\n\n");
    // Three moves leave the line unfinished, so the closing newline ends it and no blank line
    // follows, unlike the full line of five above.
    EXPECT_EQ(MoveList("7k/8/8/8/8/8/8/K7 w - - 0 1"), "  Kb1   0\t  Ka2   0\t  Kb2   0\t\n");
    SetPosition("7k/8/8/8/8/8/8/K7 w - - 0 1");
    // Here the generator is not run, so the list stays empty and only the closing newline is
    // printed.
    plyStart[2] = plyStart[1];
    testing::internal::CaptureStdout();
    ShowMoveList(1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "\n");
}

}  // namespace

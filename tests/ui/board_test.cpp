// The game screen: squares, pieces, coordinates and marks in both
// orientations, and picking moves with SelectSquare.
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "commands/dispatch.h"
#include "engine/flags.h"
#include "engine/host.h"
#include "engine/position.h"
#include "records/epd.h"
#include "shell/shell.h"
#include "tests/ui/support/handheld.h"
#include "ui/app_state.h"
#include "ui/font.h"
#include "ui/game_screen.h"
#include "ui/screen.h"
#include "ui/skin.h"

namespace {

class BoardTest : public ::testing::Test {
  protected:
    void SetUp() override {
        StartHandheld();
        appState.settings.gameMode = 1;  // nobody thinks unless asked
    }
    static void Play(const char *move) {
        snprintf(inputstr, sizeof inputstr, "%s", move);
        ASSERT_EQ(parse_input(), 0) << move;
    }
    // Every square but the cursor's shows its colour and its piece (the
    // file letters, drawn into the bottom row, are left out for this).
    static void ExpectSquares(int skipColumn, int skipRow) {
        appState.settings.showCoordinates = 0;
        DrawBoard();
        appState.settings.showCoordinates = 1;
        for (int r = 0; r < 8; r++)
            for (int c = 0; c < 8; c++) {
                if (c == skipColumn && r == skipRow) continue;
                const int sq = SquareAtCursor(c, r);
                const int colour = ((c ^ r) & 1) ? skin.black_color : skin.white_color;
                const int kind = PieceKindAt(sq);
                EXPECT_EQ(CompareSquare(c, r, colour, kind ? ColourOn(sq) : 0, kind), "");
            }
    }
    // Whether the cell outline of (c, r) and the inner outline are in this pixel.
    static bool Marked(int c, int r, int pixel) {
        const int x = 80 + 30 * c, y = 30 * r;
        return ScreenPixel(x + 15, y) == pixel && ScreenPixel(x, y + 15) == pixel &&
               ScreenPixel(x + 15, y + 1) == pixel && ScreenPixel(x + 29, y + 15) == pixel;
    }
    // The glyph at (x, y) drawn in `pixel`: every bit of the font's glyph,
    // and (as a piece's edge may share the colour) hardly anything else.
    static bool GlyphAt(int x, int y, int code, int pixel) {
        int stray = 0;
        for (int i = 0; i < FONT_HEIGHT; i++)
            for (int j = 0; j < FONT_WIDTH; j++) {
                const bool set = FONT_6X10[code * FONT_HEIGHT + i] & (0x20 >> j);
                const bool drawn = ScreenPixel(x + j, y + i) == pixel;
                if (set && !drawn) return false;
                if (!set && drawn) stray++;
            }
        return stray < 3;
    }
    // The same over the status panel's fill.
    static bool GlyphAtOver(int x, int y, int code, int pixel) {
        for (int i = 0; i < FONT_HEIGHT; i++)
            for (int j = 0; j < FONT_WIDTH; j++) {
                const bool set = FONT_6X10[code * FONT_HEIGHT + i] & (0x20 >> j);
                if (ScreenPixel(x + j, y + i) != (set ? pixel : skin.black_color)) return false;
            }
        return true;
    }
};

TEST_F(BoardTest, WhiteAtTheBottom) {
    ExpectSquares(0, 7);
    DrawBoard();
    EXPECT_EQ(SquareAtCursor(0, 0), A8);
    EXPECT_EQ(SquareAtCursor(4, 6), E2);
    EXPECT_TRUE(Marked(0, 7, skin.select_color));  // the cursor after a new game
    for (int r = 0; r < 8; r++) EXPECT_TRUE(GlyphAt(70, 11 + 30 * r, '8' - r, skin.digit_color)) << r;
    for (int c = 0; c < 8; c++) EXPECT_TRUE(GlyphAt(103 + 30 * c, 210, 'a' + c, skin.letter_color)) << c;
}

TEST_F(BoardTest, BlackAtTheBottom) {
    appState.settings.bottomColour = 1;
    ExpectSquares(0, 7);
    appState.cursorRow[0] = 0;  // off the bottom row, where the letters are
    DrawBoard();
    EXPECT_EQ(SquareAtCursor(0, 0), H1);
    EXPECT_EQ(SquareAtCursor(4, 6), D7);
    EXPECT_EQ(PieceKindAt(SquareAtCursor(4, 7)), QUEEN);
    for (int r = 0; r < 8; r++) EXPECT_TRUE(GlyphAt(70, 11 + 30 * r, '1' + r, skin.digit_color)) << r;
    for (int c = 0; c < 8; c++) EXPECT_TRUE(GlyphAt(103 + 30 * c, 210, 'h' - c, skin.letter_color)) << c;
}

TEST_F(BoardTest, CoordinatesCanBeSwitchedOff) {
    appState.settings.showCoordinates = 0;
    DrawBoard();
    EXPECT_FALSE(GlyphAt(70, 11, '8', skin.digit_color));
    EXPECT_FALSE(GlyphAt(103, 210, 'a', skin.letter_color));
}

TEST_F(BoardTest, ChosenSquareAndLastMove) {
    appState.cursorFile[0] = 4, appState.cursorRow[0] = 6;
    SelectSquare();  // e2 chosen
    ASSERT_EQ(appState.cursorPhase, 1);
    DrawBoard();
    EXPECT_EQ(CompareSquare(4, 6, skin.valid_color, WHITE, PAWN), "");

    Play("e2e4");
    DrawBoard();
    EXPECT_FALSE(Marked(4, 4, skin.last_color)) << "not after the first half-move";
    Play("e7e5");
    appState.cursorFile[0] = 0, appState.cursorRow[0] = 7;
    DrawBoard();
    EXPECT_TRUE(Marked(4, 3, skin.last_color));  // e5
    appState.settings.bottomColour = 1;
    DrawBoard();
    EXPECT_TRUE(Marked(3, 4, skin.last_color));  // e5 seen from black
    appState.settings.showLastMove = 0;
    DrawBoard();
    EXPECT_FALSE(Marked(3, 4, skin.last_color));
}

TEST_F(BoardTest, NoCursorWhileTheComputerIsToMove) {
    appState.settings.gameMode = 0;
    Play("e2e4");
    DrawBoard();
    EXPECT_FALSE(Marked(0, 7, skin.select_color));
    autoPlay = 0;  // paused: the player may look around
    DrawBoard();
    EXPECT_TRUE(Marked(0, 7, skin.select_color));
}

// The board image shows through where the skin paints no squares.
TEST_F(BoardTest, UnpaintedSquaresShowTheBoardImage) {
    struct Case {
        int drawBoard, whiteColour;
    } cases[] = {{0, MapColour(1, 2, 3)}, {1, -1}};
    for (const Case &k : cases) {
        skin.draw_board = k.drawBoard;
        skin.draw_grid = 0;
        skin.white_color = k.whiteColour;
        ClearScreen(0);
        DrawBoard();
        SDL_Surface *board = skin.board;
        ASSERT_NE(board, nullptr);
        // Screen square (2, 2) is light and empty: its inside is the image.
        ClearScreen(0);
        DrawBoardBackground();
        const uint16_t image = ScreenPixel(80 + 60 + 14, 60 + 14);
        DrawBoard();
        EXPECT_EQ(ScreenPixel(80 + 60 + 14, 60 + 14), image) << k.drawBoard;
        if (k.drawBoard) {
            EXPECT_EQ(CompareSquare(3, 2, skin.black_color, 0, EMPTY), "");
        }
    }
    // Without draw_board the chosen square is only outlined.
    skin.draw_board = 0;
    appState.cursorFile[0] = 4, appState.cursorRow[0] = 6;
    SelectSquare();
    appState.cursorFile[1] = 0;  // the destination cursor elsewhere
    DrawBoard();
    EXPECT_EQ(ScreenPixel(81 + 120, 1 + 180 + 14), skin.valid_color);
    EXPECT_NE(ScreenPixel(81 + 120 + 14, 1 + 180 + 28 - 1), skin.valid_color);
}

struct SelectCase {
    const char *name;
    int bottom;
    int from[2], to[2];
    const char *sent;  // the move text, or null for no move
};

// Moves picked on the screen: the cursor walks to the piece, then to the target.
TEST_F(BoardTest, SelectSquareSendsTheMoveText) {
    const SelectCase cases[] = {
        {"e2e4 white at the bottom", 0, {4, 6}, {4, 4}, "e2e4"},
        {"d7d5 black at the bottom", 1, {4, 6}, {4, 4}, "d7d5"},
    };
    for (const SelectCase &k : cases) {
        StartHandheld();
        appState.settings.gameMode = 1;
        appState.settings.bottomColour = k.bottom;
        if (k.bottom) Play("a2a3");
        appState.cursorFile[0] = k.from[0], appState.cursorRow[0] = k.from[1];
        SelectSquare();
        appState.cursorFile[1] = k.to[0], appState.cursorRow[1] = k.to[1];
        SelectSquare();
        EXPECT_STREQ(inputstr, k.sent) << k.name;
        EXPECT_EQ(appState.cursorPhase, 0);
        EXPECT_EQ(appState.cursorFile[0], k.to[0]);
        EXPECT_EQ(appState.cursorRow[0], k.to[1]);
        EXPECT_EQ(PieceKindAt(SquareAtCursor(k.to[0], k.to[1])), PAWN) << k.name;
    }
}

TEST_F(BoardTest, PawnToTheLastRowPromotesToAQueen) {
    StartHandheld();
    appState.settings.gameMode = 1;
    for (const char *m : {"e2e4", "f7f5", "e4f5", "g7g6", "f5g6", "g8f6", "g6g7", "a7a6"}) Play(m);
    appState.cursorFile[0] = 6, appState.cursorRow[0] = 1;  // g7
    SelectSquare();
    appState.cursorFile[1] = 7, appState.cursorRow[1] = 0;  // h8, taking the rook
    EXPECT_TRUE(IsPromotionMove());
    SelectSquare();
    EXPECT_STREQ(inputstr, "g7h8q");
    EXPECT_EQ(PieceKindAt(H8), QUEEN);
}

TEST_F(BoardTest, PawnOnE7GoesToE8AsAQueen) {
    ASSERT_EQ(SetupFromEpd("3k4/4P3/8/8/8/8/8/4K3 w - - 0 1"), 0);
    StartHistoryHere();
    appState.cursorFile[0] = 4, appState.cursorRow[0] = 1;
    SelectSquare();
    appState.cursorFile[1] = 4, appState.cursorRow[1] = 0;
    SelectSquare();
    EXPECT_STREQ(inputstr, "e7e8q");
    EXPECT_EQ(PieceKindAt(E8), QUEEN);
    // Black at the bottom: the same move from the other side of the screen.
    ASSERT_EQ(SetupFromEpd("3k4/4P3/8/8/8/8/8/4K3 w - - 0 1"), 0);
    StartHistoryHere();
    appState.settings.bottomColour = 1;
    appState.cursorFile[0] = 3, appState.cursorRow[0] = 6;
    SelectSquare();
    appState.cursorFile[1] = 3, appState.cursorRow[1] = 7;
    SelectSquare();
    EXPECT_STREQ(inputstr, "e7e8q");
}

TEST_F(BoardTest, IsPromotionMoveOnlyForPawnsOnTheEdgeRows) {
    appState.cursorFile[0] = 4, appState.cursorRow[0] = 6;  // e2 pawn
    appState.cursorRow[1] = 7;
    EXPECT_TRUE(IsPromotionMove());
    appState.cursorRow[1] = 0;
    EXPECT_TRUE(IsPromotionMove());
    appState.cursorRow[1] = 5;
    EXPECT_FALSE(IsPromotionMove());
    appState.cursorFile[0] = 4, appState.cursorRow[0] = 7;  // e1 king
    appState.cursorRow[1] = 0;
    EXPECT_FALSE(IsPromotionMove());
}

TEST_F(BoardTest, SelectingTheChosenSquareAgainCancels) {
    appState.cursorFile[0] = 6, appState.cursorRow[0] = 7;  // g1 knight
    SelectSquare();
    inputstr[0] = 0;
    SelectSquare();
    EXPECT_EQ(appState.cursorPhase, 0);
    EXPECT_STREQ(inputstr, "");
    EXPECT_EQ(gameCount, -1);
}

TEST_F(BoardTest, AnotherOwnPieceBecomesTheChoice) {
    appState.cursorFile[0] = 6, appState.cursorRow[0] = 7;  // g1 knight
    SelectSquare();
    appState.cursorFile[1] = 4, appState.cursorRow[1] = 6;  // e2 pawn
    SelectSquare();
    EXPECT_EQ(appState.cursorPhase, 1);
    EXPECT_EQ(appState.cursorFile[0], 4);
    EXPECT_EQ(appState.cursorRow[0], 6);
    appState.cursorRow[1] = 4;
    SelectSquare();
    EXPECT_STREQ(inputstr, "e2e4");
}

TEST_F(BoardTest, NothingToChooseOnEmptyOrForeignSquares) {
    for (int row : {4, 1}) {  // an empty square, a black pawn
        appState.cursorFile[0] = 4, appState.cursorRow[0] = row;
        SelectSquare();
        EXPECT_EQ(appState.cursorPhase, 0) << row;
    }
}

TEST_F(BoardTest, IllegalMoveLeavesThePositionAndSaysSo) {
    appState.cursorFile[0] = 4, appState.cursorRow[0] = 6;
    SelectSquare();
    appState.cursorRow[1] = 3;  // e2e5
    SelectSquare();
    EXPECT_STREQ(lastComment, "Illegal move e2e5");
    EXPECT_EQ(gameCount, -1);
    EXPECT_EQ(appState.cursorPhase, 0);
    EXPECT_EQ(appState.cursorRow[0], 3);  // the cursor stays on the attempted square
}

// Two players: the move that mates or stalemates ends the game and says so.
TEST_F(BoardTest, TwoPlayerGameEndsOnTheBoard) {
    for (const char *move : {"f2f3", "e7e5", "g2g4"}) Play(move);
    appState.cursorFile[0] = 3, appState.cursorRow[0] = 0;  // d8
    SelectSquare();
    appState.cursorFile[1] = 7, appState.cursorRow[1] = 4;  // h4
    SelectSquare();
    EXPECT_STREQ(inputstr, "d8h4");
    EXPECT_STREQ(lastComment, "Black wins");
    EXPECT_TRUE(EngineFlags & EF_ENDED);

    StartHandheld();
    appState.settings.gameMode = 1;
    ASSERT_EQ(SetupFromEpd("k7/8/8/1Q6/8/8/8/K7 w - - 0 1"), 0);
    StartHistoryHere();
    appState.cursorFile[0] = 1, appState.cursorRow[0] = 3;  // b5
    SelectSquare();
    appState.cursorFile[1] = 1, appState.cursorRow[1] = 2;  // b6
    SelectSquare();
    EXPECT_STREQ(lastComment, "Stalemate");
    EXPECT_TRUE(EngineFlags & EF_ENDED);

    StartHandheld();
    appState.settings.gameMode = 1;
    appState.cursorFile[0] = 4, appState.cursorRow[0] = 6;
    SelectSquare();
    appState.cursorFile[1] = 4, appState.cursorRow[1] = 4;
    SelectSquare();
    EXPECT_FALSE(EngineFlags & EF_ENDED) << "an ordinary move goes on";
}

TEST_F(BoardTest, NoSelectionAfterTheEndOrInComputerGames) {
    EngineFlags |= EF_ENDED;
    appState.cursorFile[0] = 4, appState.cursorRow[0] = 6;
    SelectSquare();
    EXPECT_EQ(appState.cursorPhase, 0);
    EngineFlags &= ~EF_ENDED;
    appState.settings.gameMode = 2;
    SelectSquare();
    EXPECT_EQ(appState.cursorPhase, 0);
}

TEST_F(BoardTest, StatusPanelLines) {
    Play("e2e4");
    Play("e7e5");
    SetComment("%s", "a long message that is cut at nineteen");
    showStatusPanel = 1;
    DrawGameScreen();
    // Side to move, the comment cut to 19 characters, the newest move first.
    char comment[21] = " a long message tha";
    const struct {
        int y;
        const char *text;
        int pixel;
    } lines[] = {
        {30, "White to play", skin.menu_white_color}, {50, " Select your move", skin.select_color},
        {90, comment, skin.menu_white_color},         {130, "   2. e7e5", MapColour(0, 0, 0)},
        {140, "   1. e2e4", skin.menu_white_color},   {150, "    .", MapColour(0, 0, 0)},  // index -1 counts as odd
        {160, "    .", skin.menu_white_color}};
    for (const auto &l : lines)
        for (int i = 0; l.text[i]; i++)
            EXPECT_TRUE(GlyphAtOver(5 + 6 * i, l.y, (unsigned char)l.text[i], l.pixel)) << l.y << " " << i;
    // Nothing of the comment shows past its 19 characters: the line looks as
    // it does for the comment cut there by hand.
    std::vector<int> longLine, cutLine;
    for (int y = 90; y < 100; y++)
        for (int x = 0; x < 400; x++) longLine.push_back(ScreenPixel(x, y));
    SetComment("%s", "a long message tha");
    DrawGameScreen();
    for (int y = 90; y < 100; y++)
        for (int x = 0; x < 400; x++) cutLine.push_back(ScreenPixel(x, y));
    EXPECT_TRUE(longLine == cutLine);
    EngineFlags |= EF_ENDED;
    DrawStatusPanel();
    for (int i = 0; i < 14; i++)
        EXPECT_TRUE(GlyphAtOver(5 + 6 * i, 50, (unsigned char)" Game over ..."[i], skin.select_color));
    // The computer's turn, while it thinks.
    EngineFlags &= ~EF_ENDED;
    appState.settings.gameMode = 0;
    appState.settings.playerColour = BLACK;
    autoPlay = 1;
    ASSERT_TRUE(ComputerToMove());
    DrawStatusPanel();
    for (int i = 0; i < 16; i++)
        EXPECT_TRUE(GlyphAtOver(5 + 6 * i, 50, (unsigned char)" CPU is thinking"[i], skin.select_color)) << i;
}

}  // namespace

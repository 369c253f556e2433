// The game screen: squares, pieces, coordinates and marks in both
// orientations, and picking moves with SelectSquare.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "commands/dispatch.h"
#include "engine/flags.h"
#include "engine/host.h"
#include "engine/position.h"
#include "records/epd.h"
#include "shell/shell.h"
#include "tests/ui/support/handheld.h"
#include "tests/ui/support/screen_text.h"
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

    // Both squares of the latest move, from the first half-move on, in
    // either orientation; the move before is no longer marked.
    const struct {
        const char *move;
        int bottom;
        int from[2], to[2], before[2];
    } cases[] = {
        {"e2e4", 0, {4, 6}, {4, 4}, {-1, -1}},
        {nullptr, 1, {3, 1}, {3, 3}, {-1, -1}},
        {"e7e5", 0, {4, 1}, {4, 3}, {4, 6}},
        {nullptr, 1, {3, 6}, {3, 4}, {3, 1}},
    };
    appState.cursorPhase = 0;
    appState.cursorFile[0] = 0, appState.cursorRow[0] = 7;
    for (const auto &k : cases) {
        if (k.move) Play(k.move);
        appState.settings.bottomColour = k.bottom;
        DrawBoard();
        EXPECT_TRUE(Marked(k.from[0], k.from[1], skin.last_color)) << gameCount << " " << k.bottom;
        EXPECT_TRUE(Marked(k.to[0], k.to[1], skin.last_color)) << gameCount << " " << k.bottom;
        if (k.before[0] >= 0) {
            EXPECT_FALSE(Marked(k.before[0], k.before[1], skin.last_color));
        }
    }
    appState.settings.showLastMove = 0;
    DrawBoard();
    EXPECT_FALSE(Marked(3, 4, skin.last_color));
    EXPECT_FALSE(Marked(3, 6, skin.last_color));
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
    UseTestPad(Tap(PAD_ALT, 10));  // the picker's queen, confirmed at once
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
    UseTestPad(Tap(PAD_ALT, 10));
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
    UseTestPad(Tap(PAD_ALT, 10));
    SelectSquare();
    EXPECT_STREQ(inputstr, "e7e8q");
}

// The picker: the queen first, the pad walks to the others (wrapping), B or
// A takes the piece, Y backs out and leaves the pawn chosen.
TEST_F(BoardTest, PromotionPickerChoosesThePiece) {
    const struct {
        std::vector<uint32_t> buttons;
        const char *sent;  // null: nothing sent
        int kind;
    } cases[] = {
        {{PAD_ALT}, "e7e8q", QUEEN},
        {{PAD_DOWN, PAD_CTRL}, "e7e8r", ROOK},
        {{PAD_RIGHT, PAD_DOWN, PAD_ALT}, "e7e8b", BISHOP},
        {{PAD_DOWN, PAD_DOWN, PAD_DOWN, PAD_ALT}, "e7e8n", KNIGHT},
        {{PAD_UP, PAD_ALT}, "e7e8n", KNIGHT},
        {{PAD_DOWN, PAD_SHIFT}, nullptr, EMPTY},
    };
    for (const auto &k : cases) {
        StartHandheld();
        appState.settings.gameMode = 1;
        ASSERT_EQ(SetupFromEpd("3k4/4P3/8/8/8/8/8/4K3 w - - 0 1"), 0);
        StartHistoryHere();
        appState.cursorFile[0] = 4, appState.cursorRow[0] = 1;
        SelectSquare();
        appState.cursorFile[1] = 4, appState.cursorRow[1] = 0;
        std::vector<TimedKey> keys;
        uint32_t at = 10;
        for (uint32_t b : k.buttons) {
            for (const TimedKey &t : Tap(b, at)) keys.push_back(t);
            at += 230;
        }
        UseTestPad(keys);
        inputstr[0] = 0;
        SelectSquare();
        if (k.sent) {
            EXPECT_STREQ(inputstr, k.sent);
            EXPECT_EQ(PieceKindAt(E8), k.kind) << k.sent;
            EXPECT_EQ(appState.cursorPhase, 0);
        } else {
            EXPECT_EQ(gameCount, -1) << "backed out: no move";
            EXPECT_EQ(PieceKindAt(E7), PAWN);
            EXPECT_EQ(appState.cursorPhase, 1) << "the pawn stays chosen";
        }
    }
}

// A promotion the engine would refuse opens no picker: the pawn is blocked.
TEST_F(BoardTest, BlockedPawnOpensNoPicker) {
    ASSERT_EQ(SetupFromEpd("4k3/4P3/8/8/8/8/8/4K3 w - - 0 1"), 0);
    StartHistoryHere();
    appState.cursorFile[0] = 4, appState.cursorRow[0] = 1;
    SelectSquare();
    appState.cursorFile[1] = 4, appState.cursorRow[1] = 0;
    UseTestPad({});
    SelectSquare();
    EXPECT_STREQ(inputstr, "e7e8q");
    EXPECT_EQ(gameCount, -1);
    EXPECT_NE(std::string(lastComment).find("Illegal move"), std::string::npos) << lastComment;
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

// The column left of the board: whose move, what is going on, the message
// line broken at blanks; the column right of it: the moves in algebraic
// notation with their numbers. Tab and Backspace hide the extra part.
TEST_F(BoardTest, StatusColumnsBesideTheBoard) {
    Play("e2e4");
    Play("e7e5");
    Play("g1f3");
    SetComment("%s", "a long message that is broken at blanks");
    showStatusPanel = 1;
    DrawGameScreen();
    const struct {
        int x, y;
        const char *text;
        int pixel;
    } lines[] = {
        {1, 3, "Black moves", skin.panel_text_color},  {1, 15, "Your move", skin.select_color},
        {1, 77, "a long", skin.panel_text_color},      {1, 87, "message", skin.panel_text_color},
        {1, 97, "that is", skin.panel_text_color},     {1, 107, "broken at", skin.panel_text_color},
        {1, 117, "blanks", skin.panel_text_color},     {322, 3, "Moves", skin.panel_text_color},
        {322, 15, "1. e4 e5 ", skin.panel_text_color}, {322, 25, "2. Nf3 ", skin.panel_text_color},
    };
    for (const auto &l : lines) EXPECT_EQ(ScreenText(l.x, l.y, (int)strlen(l.text), l.pixel), l.text) << l.y;
    showStatusPanel = 0;
    DrawGameScreen();
    EXPECT_EQ(ScreenText(1, 3, 11, skin.panel_text_color), "Black moves") << "always shown";
    EXPECT_NE(ScreenText(322, 3, 5, skin.panel_text_color), "Moves") << "hidden with the extra information";
    EXPECT_NE(ScreenText(1, 77, 6, skin.panel_text_color), "a long");
    // The computer's turn, while it thinks.
    appState.settings.gameMode = 0;
    appState.settings.playerColour = WHITE;
    autoPlay = 1;
    ASSERT_TRUE(ComputerToMove());
    DrawGameScreen();
    EXPECT_EQ(ScreenText(1, 15, 11, skin.select_color), "Thinking...");
    autoPlay = 0;  // paused by the player
    DrawGameScreen();
    EXPECT_EQ(ScreenText(1, 15, 6, skin.select_color), "Paused");
}

// Nothing beside the board reaches onto it, in either orientation, with the
// extra information shown or not.
TEST_F(BoardTest, TheColumnsCoverNoSquare) {
    Play("e2e4");
    appState.settings.showCoordinates = 0;
    appState.settings.showLastMove = 0;
    for (int bottom = 0; bottom < 2; bottom++)
        for (int shown = 0; shown < 2; shown++) {
            appState.settings.bottomColour = bottom;
            showStatusPanel = shown;
            DrawGameScreen();
            for (int r = 0; r < 8; r++)
                for (int c = 0; c < 8; c++) {
                    if (c == 0 && r == 7) continue;  // the cursor
                    const int sq = SquareAtCursor(c, r);
                    const int colour = ((c ^ r) & 1) ? skin.black_color : skin.white_color;
                    const int kind = PieceKindAt(sq);
                    EXPECT_EQ(CompareSquare(c, r, colour, kind ? ColourOn(sq) : 0, kind), "")
                        << c << "," << r << " bottom " << bottom << " shown " << shown;
                }
        }
}

// The king in check stands on the skin's check colour, and the column says so.
TEST_F(BoardTest, CheckIsMarkedOnTheKingsSquare) {
    const struct {
        const char *fen;
        int column, row;  // the king of the side to move, white at the bottom
        bool check;
    } cases[] = {
        {"4k3/8/8/8/8/8/8/4R1K1 b - - 0 1", 4, 0, true},
        {"4k3/8/8/8/8/8/8/3R2K1 b - - 0 1", 4, 0, false},
        {"4k3/b7/8/8/8/8/8/6K1 w - - 0 1", 6, 7, true},
    };
    for (const auto &k : cases) {
        snprintf(inputstr, sizeof inputstr, "setboard %s", k.fen);
        ASSERT_EQ(parse_input(), 0) << k.fen;
        appState.cursorFile[0] = 0, appState.cursorRow[0] = 3;
        DrawGameScreen();
        // A corner of the square's inside, where the king's image leaves it bare.
        const uint16_t corner = ScreenPixel(80 + 30 * k.column + 1, 30 * k.row + 1);
        EXPECT_EQ(corner == skin.check_color, k.check) << k.fen;
        EXPECT_EQ(ScreenText(1, 27, 6, skin.select_color) == "Check!", k.check) << k.fen;
    }
}

// A finished game says so on the board: who won and why, what can be done;
// the cursor is gone and a selection says what the player can do.
TEST_F(BoardTest, FinishedGamesSayHowTheyEnded) {
    const struct {
        const char *fen;  // null: the initial position
        std::vector<const char *> moves;
        const char *reason;
        bool takeBack;
    } cases[] = {
        {nullptr, {"f2f3", "e7e5", "g2g4", "d8h4"}, "Checkmate - Black wins", true},
        {"k7/8/8/1Q6/8/8/8/K7 w - - 0 1", {"b5b6"}, "Stalemate - draw", true},
        {nullptr, {"g1f3", "g8f6", "f3g1", "f6g8", "g1f3", "g8f6", "f3g1", "f6g8"}, "Draw by repetition", true},
        {"k7/8/8/8/8/8/1R6/K7 w - - 99 80", {"b2c2", "a8a7", "c2b2"}, "Draw - fifty moves", true},
        {"k7/8/8/8/8/8/1r6/K7 w - - 0 1",
         {"a1b2", "a8b8", "b2c2", "b8a8", "c2b2", "a8b8"},
         "Draw - insufficient material",
         true},
        {nullptr, {"e2e4"}, "White resigns", false},
    };
    for (const auto &k : cases) {
        StartHandheld();
        appState.settings.gameMode = 0;
        autoPlay = 0;
        if (k.fen) {
            snprintf(inputstr, sizeof inputstr, "setboard %s", k.fen);
            ASSERT_EQ(parse_input(), 0) << k.fen;
        }
        for (const char *m : k.moves) Play(m);
        EngineFlags |= EF_ENDED;  // as the computer's search or the menu's resignation leaves it
        showStatusPanel = 1;
        appState.cursorFile[0] = 0, appState.cursorRow[0] = 6;  // clear of the banner
        DrawGameScreen();
        const int n = (int)strlen(k.reason);
        EXPECT_EQ(ScreenText(200 - 3 * n, 97, n, skin.select_color), k.reason);
        const std::string takeBack = "Y: take back the last move";
        EXPECT_EQ(
            ScreenText(200 - 3 * (int)takeBack.size(), 111, (int)takeBack.size(), skin.panel_text_color) == takeBack,
            k.takeBack)
            << k.reason;
        EXPECT_EQ(ScreenText(1, 3, 9, skin.panel_text_color), "Game over") << k.reason;
        EXPECT_FALSE(Marked(0, 6, skin.select_color)) << "no cursor on a finished board: " << k.reason;
        showStatusPanel = 0;
        SelectSquare();
        EXPECT_EQ(appState.cursorPhase, 0);
        EXPECT_EQ(showStatusPanel, 1) << "the selection shows what to do";
        const std::string said = lastComment;
        EXPECT_EQ(said.find(k.reason), 0u) << said;
        EXPECT_EQ(said.find("Y takes the move back") != std::string::npos, k.takeBack) << said;
        EXPECT_NE(said.find("new game"), std::string::npos) << said;
    }
}

}  // namespace

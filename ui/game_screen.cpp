#include "ui/game_screen.h"

#include <SDL.h>

#include <cassert>
#include <cstdio>
#include <cstring>

#include "commands/dispatch.h"
#include "engine/flags.h"
#include "engine/host.h"
#include "engine/notation.h"
#include "engine/search.h"
#include "engine/position.h"
#include "ui/app_state.h"
#include "ui/operations.h"
#include "ui/screen.h"
#include "ui/skin.h"

namespace {

constexpr int BOARD_X = 80;
constexpr int SQUARE = 30;

int PieceKindOn(int square) {
    for (int kind = PAWN; kind <= KING; kind++)
        if ((pos.pieces[WHITE][kind] | pos.pieces[BLACK][kind]) & bitMask[square]) return kind;
    return EMPTY;
}

// With two players no search judges the position after a move, so the
// board itself says when the game is over, as it would for the computer.
void JudgeTwoPlayerGame() {
    switch (JudgeBoard()) {
        case BOARD_PLAYS_ON: return;
        case BOARD_MATE: SetComment("%s wins", pos.sideToMove == WHITE ? "Black" : "White"); break;
        case BOARD_STALEMATE: SetComment("Stalemate"); break;
        case BOARD_DRAW: SetComment("Draw"); break;
    }
    EngineFlags |= EF_ENDED;
}

void BlitPiece(int colour, int kind, int column, int row) {
    SDL_Surface *image = skin.pieces[colour][kind];
    if (image) BlitImagePart(image, 0, 0, 29, 29, BOARD_X + SQUARE * column, SQUARE * row);
}

// The two outlines of a marked square: the cell and the square inside it.
void MarkSquare(int column, int row, int pixel) {
    DrawRectOutline(BOARD_X + SQUARE * column, SQUARE * row, SQUARE, SQUARE, pixel);
    DrawRectOutline(BOARD_X + 1 + SQUARE * column, 1 + SQUARE * row, 28, 28, pixel);
}

void PanelLine(int y, const char *text, int pixel) { DrawTextTransparent(5, y, text, pixel); }

}  // namespace

int SquareAtCursor(int column, int row) {
    assert(column >= 0 && column < 8 && row >= 0 && row < 8);
    if (appState.settings.bottomColour == 0) return (7 - row) * 8 + column;
    return row * 8 + (7 - column);
}

void ScreenOfSquare(int square, int *column, int *row) {
    assert(square >= 0 && square < 64);
    if (appState.settings.bottomColour == 0) {
        *column = FileOf(square);
        *row = 7 - RankOf(square);
    } else {
        *column = 7 - FileOf(square);
        *row = RankOf(square);
    }
}

void DrawBoard() {
    DrawBoardBackground();
    if (skin.draw_grid) DrawRectOutline(BOARD_X, 0, 240, 240, skin.grid_color);
    for (int r = 0; r < 8; r++)
        for (int c = 0; c < 8; c++) {
            const bool chosen = appState.cursorPhase == 1 && c == appState.cursorFile[0] && r == appState.cursorRow[0];
            int colour = ((c ^ r) & 1) == 0 ? skin.white_color : skin.black_color;
            if (chosen) colour = skin.valid_color;
            if (skin.draw_grid) DrawRectOutline(BOARD_X + SQUARE * c, SQUARE * r, SQUARE, SQUARE, skin.grid_color);
            if (skin.draw_board) {
                if (colour != -1) FillRect(BOARD_X + 1 + SQUARE * c, 1 + SQUARE * r, 28, 28, colour);
            } else if (chosen) {
                DrawRectOutline(BOARD_X + 1 + SQUARE * c, 1 + SQUARE * r, 28, 28, skin.valid_color);
            }
            const int square = SquareAtCursor(c, r);
            const int kind = PieceKindOn(square);
            if (kind != EMPTY) BlitPiece(ColourOn(square), kind, c, r);
        }
    const bool whiteBottom = appState.settings.bottomColour == 0;
    if (appState.settings.showCoordinates) {
        for (int r = 0; r < 8; r++)
            DrawGlyphOverBoard(70, 11 + SQUARE * r, skin.digit_color, whiteBottom ? '8' - r : '1' + r);
        for (int c = 0; c < 8; c++)
            DrawGlyph(103 + SQUARE * c, 210, skin.letter_color, 0, whiteBottom ? 'a' + c : 'h' - c, 1, 0);
    }
    if (appState.settings.showLastMove && gameCount > 0) {
        int c, r;
        ScreenOfSquare(MoveTo(gameHistory[gameCount].move), &c, &r);
        MarkSquare(c, r, skin.last_color);
    }
    if (!ComputerToMove()) {
        const int phase = appState.cursorPhase;
        MarkSquare(appState.cursorFile[phase], appState.cursorRow[phase], skin.select_color);
    }
}

void DrawStatusPanel() {
    DrawRectOutline(0, 20, 120, 200, 0);
    FillRect(1, 21, 118, 198, skin.black_color);
    if (pos.sideToMove == BLACK)
        PanelLine(30, "Black to play", MapColour(0, 0, 0));
    else
        PanelLine(30, "White to play", skin.menu_white_color);
    const char *status = " Select your move";
    if (EngineFlags & EF_ENDED)
        status = " Game over ...";
    else if (ComputerToMove())
        status = " CPU is thinking";
    PanelLine(50, status, skin.select_color);
    PanelLine(70, "Last comment :", skin.menu_white_color);
    char line[64];
    snprintf(line, 20, " %.18s", lastComment);
    PadText(line, 20);
    PanelLine(90, line, skin.menu_white_color);
    PanelLine(110, "Last moves :", skin.menu_white_color);
    for (int k = 0; k < 8; k++) {
        const int j = gameCount - k;
        if (j >= 0)
            snprintf(line, sizeof line, " %3d. %s", j + 1, MoveToLongText(gameHistory[j].move));
        else
            snprintf(line, sizeof line, "    .");
        PadText(line, 18);
        PanelLine(130 + 10 * k, line, (j & 1) == 0 ? skin.menu_white_color : MapColour(0, 0, 0));
    }
}

void DrawGameScreen() {
    DrawBoard();
    if (showStatusPanel) DrawStatusPanel();
}

int IsPromotionMove() {
    const int kind = PieceKindOn(SquareAtCursor(appState.cursorFile[0], appState.cursorRow[0]));
    return kind == PAWN && (appState.cursorRow[1] == 0 || appState.cursorRow[1] == 7);
}

void SelectSquare() {
    assert(appState.cursorPhase == 0 || appState.cursorPhase == 1);
    if ((EngineFlags & EF_ENDED) || appState.settings.gameMode == 2) return;
    const int phase = appState.cursorPhase;
    const int square = SquareAtCursor(appState.cursorFile[phase], appState.cursorRow[phase]);
    const bool occupied = PieceKindOn(square) != EMPTY;
    const bool own = occupied && ColourOn(square) == pos.sideToMove;
    redrawPending = 1;
    if (phase == 0) {
        if (!own) return;
        appState.cursorFile[1] = appState.cursorFile[0];
        appState.cursorRow[1] = appState.cursorRow[0];
        appState.cursorPhase = 1;
        return;
    }
    const bool same =
        appState.cursorFile[1] == appState.cursorFile[0] && appState.cursorRow[1] == appState.cursorRow[0];
    if (occupied && !same && own) {
        appState.cursorFile[0] = appState.cursorFile[1];
        appState.cursorRow[0] = appState.cursorRow[1];
        return;
    }
    if (!same) {
        const int *f = appState.cursorFile, *r = appState.cursorRow;
        if (appState.settings.bottomColour == 0)
            snprintf(inputstr, sizeof inputstr, "%c%d%c%d", 'a' + f[0], 8 - r[0], 'a' + f[1], 8 - r[1]);
        else
            snprintf(inputstr, sizeof inputstr, "%c%d%c%d", 'h' - f[0], r[0] + 1, 'h' - f[1], r[1] + 1);
        if (IsPromotionMove()) strncat(inputstr, "q", sizeof inputstr - strlen(inputstr) - 1);
        lastComment[0] = 0;
        const int before = gameCount;
        parse_input();
        if (appState.settings.gameMode == 1 && gameCount > before) JudgeTwoPlayerGame();
        DrawGameScreen();
        PresentScreen();
    }
    appState.cursorFile[0] = appState.cursorFile[1];
    appState.cursorRow[0] = appState.cursorRow[1];
    appState.cursorPhase = 0;
    redrawPending = 1;
}

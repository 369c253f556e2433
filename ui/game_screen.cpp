/*
 * Draws the playing screen from the engine's position and the shell's state, and turns the board
 * cursor into moves. DrawGameScreen judges once whether the game is over, then lays the board, the
 * left column and, when the panel is on, the move list over one another; presenting the result is
 * left to the caller. The search reports into a shared thinking sign between BeginThinking and
 * EndThinking, while a finished hint is kept with the position it belongs to. SelectSquare works
 * in two phases through appState.cursorPhase and hands the engine a move as text in inputstr. The
 * promotion picker and the full move list run their own input loops until a button ends them.
 */
#include "ui/game_screen.h"

#include <SDL.h>

#include <cassert>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "commands/dispatch.h"
#include "engine/attacks.h"
#include "engine/flags.h"
#include "engine/host.h"
#include "engine/notation.h"
#include "engine/position.h"
#include "engine/search.h"
#include "platform/pad.h"
#include "ui/app_state.h"
#include "ui/menu.h"
#include "ui/operations.h"
#include "ui/screen.h"
#include "ui/skin.h"

// Read by the drawing code only while active is set; BeginThinking resets it and ShowIteration
// fills it in.
ThinkingSign thinkingSign;
// Nothing here clears it after a move: HintShown compares the stored gameCount and key with the
// present ones, so an outdated hint simply stops showing.
HintState hint;

namespace {

// Eight squares of 30 make the board 240 wide, from x 80 to 319, starting at y 0.
constexpr int BOARD_X = 80;
constexpr int SQUARE = 30;
// The columns beside the board: left of the rank digits (x 70) and right of
// the board's last column (x 320).
constexpr int LEFT_X = 1, LEFT_FILL_W = 67;
constexpr int RIGHT_FILL_X = 321, RIGHT_X = 322;
constexpr int LINE = 10;

// Looks through both colours' bitboards for the square's bit, so the answer says nothing of the
// owner; callers ask ColourOn for that, and only once the kind is not EMPTY.
int PieceKindOn(int square) {
    for (int kind = PAWN; kind <= KING; kind++)
        if ((pos.pieces[WHITE][kind] | pos.pieces[BLACK][kind]) & bitMask[square]) return kind;
    return EMPTY;
}

const char *ColourName(int colour) { return colour == WHITE ? "White" : "Black"; }

// With two players no search judges the position after a move, so the
// board itself says when the game is over, as it would for the computer.
void JudgeTwoPlayerGame() {
    switch (JudgeBoard()) {
        case BOARD_PLAYS_ON: return;
        case BOARD_MATE: SetComment("%s wins", pos.sideToMove == WHITE ? "Black" : "White"); break;
        case BOARD_STALEMATE: SetComment("Stalemate"); break;
        case BOARD_DRAW: SetComment("Draw"); break;
    }
    // Reached for mate, stalemate and draw alike. The flag is what the cursor, the hints and
    // JudgeGameEnd go by afterwards.
    EngineFlags |= EF_ENDED;
}

void BlitPiece(int colour, int kind, int column, int row) {
    SDL_Surface *image = skin.pieces[colour][kind];
    // A skin without this image leaves the piece undrawn.
    if (image) BlitImagePart(image, 0, 0, 29, 29, BOARD_X + SQUARE * column, SQUARE * row);
}

// The two outlines of a marked square: the cell and the square inside it.
void MarkSquare(int column, int row, int pixel) {
    DrawRectOutline(BOARD_X + SQUARE * column, SQUARE * row, SQUARE, SQUARE, pixel);
    DrawRectOutline(BOARD_X + 1 + SQUARE * column, 1 + SQUARE * row, 28, 28, pixel);
}

void MarkBoardSquare(int square, int pixel) {
    int c, r;
    ScreenOfSquare(square, &c, &r);
    MarkSquare(c, r, pixel);
}

void Text(int x, int y, const char *text, int pixel) { DrawTextTransparent(x, y, text, pixel); }

// Centres on x 200, the middle of the board, taking 3 pixels off per character, half of a 6-pixel
// glyph: a text of 10 characters starts at 170.
void CentredText(int y, const char *text, int pixel) { Text(200 - 3 * (int)strlen(text), y, text, pixel); }

bool SideInCheck() {
    const int side = pos.sideToMove;
    return SquareAttacked(pos.kingSquare[side], side ^ 1);
}

// Both gameCount and the position key must match, so a hint vanishes after a move or a take back.
// A move of 0 means there is no hint.
bool HintShown() {
    return hint.move != 0 && hint.gameCount == gameCount && hint.key == positionKey && !(EngineFlags & EF_ENDED);
}

// The button hints of the board, one per line in the left column: what the
// buttons do now, named as the README names them.
void DrawBoardButtonHints(const GameEnd &end) {
    // Six is the most that can be needed: five lines when the player is to move, plus the "L/R
    // info" line added in every case. A new hint in that branch needs a larger array.
    const char *lines[6];
    int n = 0;
    if (end.over) {
        if (end.takeBackAllowed) lines[n++] = "Y take back";
        lines[n++] = "SELECT menu";
        lines[n++] = " (new game)";
    } else if (thinkingSign.active && thinkingSign.hint) {
        // X ends the hint's search, as the computer's, with what it has found.
        lines[n++] = "X ends hint";
    } else if (ComputerToMove()) {
        lines[n++] = "X move now";
        lines[n++] = "SELECT menu";
    } else {
        lines[n++] = appState.cursorPhase == 1 ? "B/A put" : "B/A pick";
        lines[n++] = "Y take back";
        lines[n++] = "X pause";
        lines[n++] = "START hint";
        lines[n++] = "SELECT menu";
    }
    lines[n++] = "L/R info";
    // Stacked upwards from the bottom edge: the last line is at y 228 whatever n is, and with six
    // lines the first is at 178.
    for (int i = 0; i < n; i++) Text(LEFT_X, 240 - LINE * (n - i) - 2, lines[i], skin.panel_text_color);
}

// Scores beyond 32512 either way are shown as moves to mate, the rest as hundredths. 32766 gives
// (3 + 1) / 2, so "+M2", and -32767 gives "-M1". The sign is printed apart from the number because
// -5 / 100 is 0 and would lose it: -5 comes out as "-0.05".
void ScoreText(char *out, size_t size, int score) {
    if (score > 32512)
        snprintf(out, size, "Eval +M%d", (32769 - score + 1) / 2);
    else if (score < -32512)
        snprintf(out, size, "Eval -M%d", (score + 32769 + 1) / 2);
    else
        snprintf(out, size, "Eval %c%d.%02d", score < 0 ? '-' : '+', abs(score) / 100, abs(score) % 100);
}

// The message line in pieces of the column's width, broken at the last
// blank that fits; a word longer than the column is cut.
void DrawWrapped(int x, int y, int width, int lines, const char *text, int pixel) {
    // Text left over after the given number of lines is not shown. The width must stay below the
    // 32 bytes of the line buffer.
    const char *p = text;
    for (int i = 0; i < lines && *p; i++) {
        while (*p == ' ') p++;
        int n = (int)strlen(p);
        if (n > width) {
            n = width;
            // The search starts one past the last column, so a word that ends exactly at the edge
            // stays whole: at width 11, "Y takes the move" breaks after "Y takes the".
            for (int k = width; k > 0; k--)
                if (p[k] == ' ') {
                    n = k;
                    break;
                }
        }
        char line[32];
        snprintf(line, sizeof line, "%.*s", n, p);
        Text(x, y + LINE * i, line, pixel);
        p += n;
    }
}

void DrawStatusColumn(const GameEnd &end) {
    // The text is drawn without a background, so the fill is what removes the previous frame's. It
    // ends before the rank digits at x 70.
    FillRect(0, 0, LEFT_FILL_W, 239, skin.panel_color);
    char line[32];
    if (end.over) {
        Text(LEFT_X, 3, "Game over", skin.panel_text_color);
        Text(LEFT_X, 15, end.shortReason, skin.select_color);
        Text(LEFT_X, 27, end.shortResult, skin.select_color);
    } else {
        snprintf(line, sizeof line, "%s moves", ColourName(pos.sideToMove));
        Text(LEFT_X, 3, line, skin.panel_text_color);
        // The order of the tests matters: a running search comes first, then a computer about to
        // move. "Paused" is what remains when the mode gives this side to the computer but
        // ComputerToMove says no.
        const char *status = "Your move";
        if (thinkingSign.active)
            status = thinkingSign.hint ? "Hint..." : "Thinking...";
        else if (ComputerToMove())
            status = "Thinking...";
        else if (appState.settings.gameMode == 2 ||
                 (appState.settings.gameMode == 0 && pos.sideToMove != appState.settings.playerColour))
            status = "Paused";
        Text(LEFT_X, 15, status, skin.select_color);
        if (SideInCheck()) Text(LEFT_X, 27, "Check!", skin.select_color);
    }
    // The depth is 0 until the first iteration has been reported; before that there is no move or
    // score to show, and a hint that still holds may take the space.
    if (thinkingSign.active && thinkingSign.depth > 0) {
        snprintf(line, sizeof line, "Depth %d", thinkingSign.depth);
        Text(LEFT_X, 41, line, skin.panel_text_color);
        snprintf(line, sizeof line, "Best %s", thinkingSign.move);
        Text(LEFT_X, 51, line, skin.panel_text_color);
        ScoreText(line, sizeof line, thinkingSign.score);
        Text(LEFT_X, 61, line, skin.panel_text_color);
    } else if (HintShown()) {
        snprintf(line, sizeof line, "Hint %s", hint.text);
        Text(LEFT_X, 41, line, skin.select_color);
    }
    DrawBoardButtonHints(end);
}

// The box spans x 92 to 307, so its middle is the x 200 that CentredText uses. Without a take back
// its second line stays blank.
void DrawEndBanner(const GameEnd &end) {
    const int x = 92, y = 92, w = 216, h = 46;
    FillRect(x, y, w, h, skin.panel_color);
    DrawRectOutline(x, y, w, h, skin.select_color);
    CentredText(y + 5, end.reason, skin.select_color);
    CentredText(y + 19, end.takeBackAllowed ? "Y: take back the last move" : "", skin.panel_text_color);
    CentredText(y + 31, "SELECT: menu, for a new game", skin.panel_text_color);
}

}  // namespace

// Squares count from a1 = 0, file by file within a rank. Column 4, row 6 is 1 * 8 + 4 = 12, e2,
// with White at the bottom; turned round it is 6 * 8 + 3 = 51, d7.
int SquareAtCursor(int column, int row) {
    assert(column >= 0 && column < 8 && row >= 0 && row < 8);
    if (appState.settings.bottomColour == 0) return (7 - row) * 8 + column;
    return row * 8 + (7 - column);
}

// The inverse of SquareAtCursor; the two must change together, or the marks would land on other
// squares than the cursor picks.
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

GameEnd JudgeGameEnd() {
    // All fields start false or empty, so a game still going returns over = false and each later
    // case sets only what applies.
    GameEnd end = {};
    if (!(EngineFlags & EF_ENDED)) return end;
    end.over = true;
    const int mover = pos.sideToMove;
    switch (JudgeBoard()) {
        case BOARD_MATE:
            // In a mate the side to move is the loser, hence the other colour wins.
            snprintf(end.reason, sizeof end.reason, "Checkmate - %s wins", ColourName(mover ^ 1));
            snprintf(end.shortReason, sizeof end.shortReason, "Checkmate");
            snprintf(end.shortResult, sizeof end.shortResult, "%s wins", ColourName(mover ^ 1));
            end.takeBackAllowed = true;
            return end;
        case BOARD_STALEMATE:
            snprintf(end.reason, sizeof end.reason, "Stalemate - draw");
            snprintf(end.shortReason, sizeof end.shortReason, "Stalemate");
            snprintf(end.shortResult, sizeof end.shortResult, "Draw");
            end.takeBackAllowed = true;
            return end;
        case BOARD_DRAW:
            // JudgeBoard reports only that it is a draw; the cause is worked out here. Repetition
            // is tried first, then the count of half-moves since irreversibleAt, and material is
            // what is left.
            if (RepetitionCount() >= 2) {
                snprintf(end.reason, sizeof end.reason, "Draw by repetition");
                snprintf(end.shortReason, sizeof end.shortReason, "Repetition");
            } else if (gameCount - irreversibleAt > 100) {
                snprintf(end.reason, sizeof end.reason, "Draw - fifty moves");
                snprintf(end.shortReason, sizeof end.shortReason, "Fifty moves");
            } else {
                snprintf(end.reason, sizeof end.reason, "Draw - insufficient material");
                snprintf(end.shortReason, sizeof end.shortReason, "No material");
            }
            snprintf(end.shortResult, sizeof end.shortResult, "Draw");
            end.takeBackAllowed = true;
            return end;
        case BOARD_PLAYS_ON: break;
    }
    // Over with the board playing on: a resignation, from the menu, by the
    // player (or by the side to move when two play). A game record full to
    // its end says "Draw" in the message line instead.
    if (strcmp(lastComment, "Draw") == 0) {
        // shortResult stays empty and takeBackAllowed false, so the column's third line is blank
        // and only the menu is offered.
        snprintf(end.reason, sizeof end.reason, "Draw");
        snprintf(end.shortReason, sizeof end.shortReason, "Draw");
        return end;
    }
    const int resigner = appState.settings.gameMode == 0 ? appState.settings.playerColour : mover;
    snprintf(end.reason, sizeof end.reason, "%s resigns", ColourName(resigner));
    // Split over two fields because "White resigns" is 13 characters and the left column holds
    // about 11.
    snprintf(end.shortReason, sizeof end.shortReason, "%s", ColourName(resigner));
    snprintf(end.shortResult, sizeof end.shortResult, "resigns");
    return end;
}

// Writes at most capacity lines and returns how many. gameCount is the index of the last half-move
// in gameHistory, -1 before the first, so the loops run up to and including it.
int BuildMoveList(MoveListLine *lines, int capacity) {
    int n = 0;
    if (gameCount < 0) return 0;
    // Who made the first move of the record: the side to move now, or the
    // other, by the parity of the moves played.
    const int firstMover = pos.sideToMove ^ ((gameCount + 1) & 1);
    int j = 0, number = 1;
    while (j <= gameCount && n < capacity) {
        const char *white = "...";
        const char *black = "";
        // A record that Black starts, as from a set-up position, opens with "1. ..." and uses up a
        // single half-move, so that the pairs after it begin with White.
        if (j == 0 && firstMover == BLACK) {
            black = gameHistory[0].text;
            j = 1;
        } else {
            white = gameHistory[j].text;
            black = j + 1 <= gameCount ? gameHistory[j + 1].text : "";
            j += 2;
        }
        char full[40];
        snprintf(full, sizeof full, "%d. %s%s%s", number, white, *black ? " " : "", black);
        const size_t length = strlen(full);
        // The line must fit both the column and the buffer; length + 1 takes the terminator along.
        if (length <= MOVE_LINE_WIDTH && length < sizeof lines[0].text) {
            memcpy(lines[n++].text, full, length + 1);
        } else {
            // Too long for one line of the column: the black move goes on
            // the next, under the white one.
            snprintf(lines[n++].text, sizeof lines[0].text, "%d. %s", number, white);
            // When the table is full after the white move, the black one is left out.
            if (n < capacity) {
                // Printing to nothing gives the width of the number alone, 4 for "12. ", and the
                // next line starts with that many blanks.
                const int indent = snprintf(nullptr, 0, "%d. ", number);
                snprintf(lines[n++].text, sizeof lines[0].text, "%*s%s", indent, "", black);
            }
        }
        number++;
    }
    return n;
}

// Paints in layers, each over the last: background, square, check colour, piece, coordinates, then
// the outlines of the last move, the hint and the cursor. Where two outlines meet on a square the
// later one shows.
void DrawBoard() {
    DrawBoardBackground();
    if (skin.draw_grid) DrawRectOutline(BOARD_X, 0, 240, 240, skin.grid_color);
    const bool check = SideInCheck();
    const int checkedKing = pos.kingSquare[pos.sideToMove];
    for (int r = 0; r < 8; r++)
        for (int c = 0; c < 8; c++) {
            const bool chosen = appState.cursorPhase == 1 && c == appState.cursorFile[0] && r == appState.cursorRow[0];
            const int square = SquareAtCursor(c, r);
            // The top left square is light from either side, so the colour follows from the screen
            // position without regard to bottomColour.
            int colour = ((c ^ r) & 1) == 0 ? skin.white_color : skin.black_color;
            if (chosen) colour = skin.valid_color;
            if (skin.draw_grid) DrawRectOutline(BOARD_X + SQUARE * c, SQUARE * r, SQUARE, SQUARE, skin.grid_color);
            if (skin.draw_board) {
                // A colour of -1 leaves the skin's background showing in the square.
                if (colour != -1) FillRect(BOARD_X + 1 + SQUARE * c, 1 + SQUARE * r, 28, 28, colour);
            } else if (chosen) {
                DrawRectOutline(BOARD_X + 1 + SQUARE * c, 1 + SQUARE * r, 28, 28, skin.valid_color);
            }
            // The king in check stands on the skin's check colour, whether
            // or not the skin paints its squares.
            if (check && square == checkedKing && !chosen)
                FillRect(BOARD_X + 1 + SQUARE * c, 1 + SQUARE * r, 28, 28, skin.check_color);
            // The piece comes after the fills, which would otherwise cover it.
            const int kind = PieceKindOn(square);
            if (kind != EMPTY) BlitPiece(ColourOn(square), kind, c, r);
        }
    const bool whiteBottom = appState.settings.bottomColour == 0;
    if (appState.settings.showCoordinates) {
        for (int r = 0; r < 8; r++)
            DrawGlyphOverBoard(70, 11 + SQUARE * r, skin.digit_color, whiteBottom ? '8' - r : '1' + r);
        // On a cell of the panel colour: no one colour reads well on both
        // the light and the dark squares.
        for (int c = 0; c < 8; c++)
            DrawGlyph(103 + SQUARE * c, 210, skin.letter_color, skin.panel_color, whiteBottom ? 'a' + c : 'h' - c, 1,
                      1);
    }
    // Both squares of the latest move, from the first half-move on.
    if (appState.settings.showLastMove && gameCount >= 0) {
        const MoveCode last = gameHistory[gameCount].move;
        MarkBoardSquare(MoveFrom(last), skin.last_color);
        MarkBoardSquare(MoveTo(last), skin.last_color);
    }
    if (HintShown()) {
        MarkBoardSquare(MoveFrom(hint.move), skin.valid_color);
        MarkBoardSquare(MoveTo(hint.move), skin.valid_color);
    }
    // The cursor is hidden when the player cannot use it. In phase 1 this marks the destination,
    // while the chosen piece keeps its own colour in the loop above.
    if (!ComputerToMove() && !(EngineFlags & EF_ENDED)) {
        const int phase = appState.cursorPhase;
        MarkSquare(appState.cursorFile[phase], appState.cursorRow[phase], skin.select_color);
    }
}

// Also writes the message line into the left column, so it has to run after DrawStatusColumn,
// whose fill would wipe it out.
void DrawStatusPanel() {
    static MoveListLine lines[HISTORY_SIZE];
    FillRect(RIGHT_FILL_X, 0, 399 - RIGHT_FILL_X, 239, skin.panel_color);
    Text(RIGHT_X, 3, "Moves", skin.panel_text_color);
    const int n = BuildMoveList(lines, HISTORY_SIZE);
    // Only the last MOVE_LINES_SHOWN lines are drawn, so the latest move is in view.
    const int first = n > MOVE_LINES_SHOWN ? n - MOVE_LINES_SHOWN : 0;
    for (int i = first; i < n; i++) Text(RIGHT_X, 15 + LINE * (i - first), lines[i].text, skin.panel_text_color);
    DrawWrapped(LEFT_X, 77, 11, 8, lastComment, skin.panel_text_color);
}

void DrawGameScreen() {
    const GameEnd end = JudgeGameEnd();
    DrawBoard();
    DrawStatusColumn(end);
    if (showStatusPanel) {
        DrawStatusPanel();
        // The banner covers part of the board; switching the panel off uncovers the final
        // position.
        if (end.over) DrawEndBanner(end);
    }
}

// The score is not reset: nothing shows it until ShowIteration has set a depth above 0, and it
// sets the score too. forHint chooses between the "Hint..." and "Thinking..." texts.
void BeginThinking(int forHint) {
    thinkingSign.active = 1;
    thinkingSign.hint = forHint;
    thinkingSign.depth = 0;
    thinkingSign.move[0] = 0;
}

void EndThinking() { thinkingSign.active = 0; }

// Publishes the search's latest depth, score and best move and presents a whole frame. It does
// nothing outside BeginThinking and EndThinking.
void ShowIteration() {
    if (!thinkingSign.active) return;
    thinkingSign.depth = iterationDepth;
    // The score is the thinking side's; the sign shows it as White sees it.
    thinkingSign.score = pos.sideToMove == WHITE ? rootScore : -rootScore;
    // Between iterations the root's list holds the position's moves and the
    // plies above it are free, as the notation needs them.
    MoveToNotation(rootMove, 1);
    snprintf(thinkingSign.move, sizeof thinkingSign.move, "%s", notationText);
    DrawGameScreen();
    PresentScreen();
}

// Runs a limited search for the player and keeps its best move. It refuses when the game is over,
// when the computer is to move and when two engines play.
void ShowHint() {
    if ((EngineFlags & EF_ENDED) || ComputerToMove() || appState.settings.gameMode == 2) return;
    // Only presses made during the hint count for it (X ends it early).
    WaitPadRelease();
    TakePadPresses(nullptr, 0);
    // The message line is put back at the end, so whatever is written to it during the search does
    // not replace what the player was reading.
    char comment[sizeof lastComment];
    snprintf(comment, sizeof comment, "%s", lastComment);
    BeginThinking(1);
    // Shown before the search starts, since this function does not get control back to draw until
    // Ponder returns.
    DrawGameScreen();
    PresentScreen();
    const int32_t savedLimit = searchNodeLimit;
    searchNodeLimit = HINT_NODES;
    // A search that plays nothing: the game, its record and its clocks stay.
    Ponder();
    // The X that ended it, if any, is spent: it must not pause the game too.
    TakePadPresses(nullptr, 0);
    searchNodeLimit = savedLimit;
    EndThinking();
    // The move is stored with the count and key of the position it was found for, the pair that
    // HintShown checks.
    hint.move = rootMove;
    hint.gameCount = gameCount;
    hint.key = positionKey;
    JudgeBoard();
    MoveToNotation(hint.move, 1);
    snprintf(hint.text, sizeof hint.text, "%s", notationText);
    snprintf(lastComment, sizeof lastComment, "%s", comment);
    redrawPending = 1;
}

namespace {

// 22 rows in 3 columns make 66 lines a page.
constexpr int VIEW_ROWS = 22, VIEW_COLUMNS = 3, VIEW_PAGE = VIEW_ROWS * VIEW_COLUMNS;

void DrawMoveListPage(const MoveListLine *lines, int n, int page) {
    // Rounds up, with at least one page for an empty game: 66 lines give 1 page, 67 give 2.
    const int pages = n > 0 ? (n + VIEW_PAGE - 1) / VIEW_PAGE : 1;
    DrawHelpBackground();
    char text[64];
    snprintf(text, sizeof text, "Moves of the game, page %d of %d", page + 1, pages);
    DrawText(0, 0, text, skin.menu_help_color);
    for (int i = page * VIEW_PAGE; i < n && i < (page + 1) * VIEW_PAGE; i++) {
        // Fills each column downwards before the next: k = 25 is column 1, row 3, drawn at x 138,
        // y 40.
        const int k = i - page * VIEW_PAGE;
        DrawText(6 + 132 * (k / VIEW_ROWS), 10 + LINE * (k % VIEW_ROWS), lines[i].text, skin.menu_help_color);
    }
    DrawButtonHints("LEFT/RIGHT or UP/DOWN page  SELECT back");
}

}  // namespace

// Runs until a button closes it and returns 1 on every way out, including a negative result from
// the pad. The list is built once, as nothing in the loop changes the game.
int ShowMoveList() {
    static MoveListLine lines[HISTORY_SIZE];
    const int n = BuildMoveList(lines, HISTORY_SIZE);
    const int last = n > 0 ? (n - 1) / VIEW_PAGE : 0;
    int page = last;  // the latest moves first, as on the board
    WaitPadRelease();
    RepeatState repeat = {0, 0};
    for (;;) {
        DrawMoveListPage(lines, n, page);
        PresentScreen();
        uint32_t word;
        const int got = ReadRepeatedWord(&repeat, &word);
        if (got < 0) return 1;
        if (got == 0 || word == 0) continue;
        if (word & (PAD_UP | PAD_LEFT)) {
            if (page > 0) page--;
        } else if (word & (PAD_DOWN | PAD_RIGHT)) {
            if (page < last) page++;
        } else if (word & (PAD_ESC | PAD_SHIFT | PAD_ALT | PAD_CTRL)) {
            WaitPadRelease();
            return 1;
        }
    }
}

// Looks only at the chosen piece and the destination row. Rows 0 and 7 are the two end ranks
// whichever colour is at the bottom; whether the move is legal is for ParseMove to say.
int IsPromotionMove() {
    const int kind = PieceKindOn(SquareAtCursor(appState.cursorFile[0], appState.cursorRow[0]));
    return kind == PAWN && (appState.cursorRow[1] == 0 || appState.cursorRow[1] == 7);
}

namespace {

// The three tables are parallel: one index gives the piece, its name and the letter added to the
// move.
const int PROMOTION_KINDS[4] = {QUEEN, ROOK, BISHOP, KNIGHT};
const char *const PROMOTION_NAMES[4] = {"Queen", "Rook", "Bishop", "Knight"};
const char PROMOTION_LETTERS[4] = {'q', 'r', 'b', 'n'};

}  // namespace

// Draws over the right column, so it must follow DrawGameScreen. The rows start at y 58, 32 apart,
// and the last ends above the button line at 188.
void DrawPromotionPicker(int choice) {
    // The whole right column: the move list is of no use while choosing.
    const int top = 40;
    FillRect(RIGHT_FILL_X, 0, 399 - RIGHT_FILL_X, 239, skin.panel_color);
    Text(RIGHT_X, top + 4, "Promote to", skin.panel_text_color);
    for (int i = 0; i < 4; i++) {
        const int y = top + 18 + 32 * i;
        SDL_Surface *image = skin.pieces[pos.sideToMove][PROMOTION_KINDS[i]];
        if (image) BlitImagePart(image, 0, 0, 29, 29, RIGHT_X + 2, y + 1);
        Text(RIGHT_X + 34, y + 10, PROMOTION_NAMES[i], i == choice ? skin.select_color : skin.panel_text_color);
        if (i == choice) {
            DrawRectOutline(RIGHT_X, y, 76, 30, skin.select_color);
            DrawRectOutline(RIGHT_X + 1, y + 1, 74, 28, skin.select_color);
        }
    }
    Text(RIGHT_X, top + 148, "B ok  Y back", skin.panel_text_color);
}

// Returns the letter for the move text, or 0 when the player backs out or the pad read fails.
char PickPromotion() {
    WaitPadRelease();
    int choice = 0;  // the queen, so that a quick confirm plays as before
    RepeatState repeat = {0, 0};
    for (;;) {
        DrawGameScreen();
        DrawPromotionPicker(choice);
        PresentScreen();
        uint32_t word;
        const int got = ReadRepeatedWord(&repeat, &word);
        if (got < 0) return 0;
        if (got == 0 || word == 0) continue;
        if (word & (PAD_UP | PAD_LEFT)) {
            // Adding 3 modulo 4 steps back by one without going negative: from 0, the queen, to 3,
            // the knight.
            choice = (choice + 3) % 4;
        } else if (word & (PAD_DOWN | PAD_RIGHT)) {
            choice = (choice + 1) % 4;
        } else if (word & (PAD_ALT | PAD_CTRL)) {
            // Waits for the release so that the press that confirmed is not still down when the
            // caller goes on.
            WaitPadRelease();
            return PROMOTION_LETTERS[choice];
        } else if (word & (PAD_SHIFT | PAD_ESC)) {
            WaitPadRelease();
            return 0;
        }
    }
}

// Handles one press of the select button: phase 0 picks a piece of the side to move, phase 1 gives
// its destination. Each way out after the first check asks for a redraw.
void SelectSquare() {
    assert(appState.cursorPhase == 0 || appState.cursorPhase == 1);
    if (appState.settings.gameMode == 2) return;
    if (EngineFlags & EF_ENDED) {
        // Nothing to pick on a finished board: say what can be done instead.
        const GameEnd end = JudgeGameEnd();
        SetComment("%s. %s", end.reason,
                   end.takeBackAllowed ? "Y takes the move back; the menu starts a new game."
                                       : "The menu (SELECT) starts a new game.");
        // The message line is drawn only with the panel, so the panel is switched on for it to be
        // seen.
        showStatusPanel = 1;
        redrawPending = 1;
        return;
    }
    const int phase = appState.cursorPhase;
    const int square = SquareAtCursor(appState.cursorFile[phase], appState.cursorRow[phase]);
    const bool occupied = PieceKindOn(square) != EMPTY;
    const bool own = occupied && ColourOn(square) == pos.sideToMove;
    redrawPending = 1;
    if (phase == 0) {
        if (!own) return;
        // The destination cursor starts on the piece itself; pressing again without moving it
        // counts as the same square and lets go of the piece.
        appState.cursorFile[1] = appState.cursorFile[0];
        appState.cursorRow[1] = appState.cursorRow[0];
        appState.cursorPhase = 1;
        return;
    }
    const bool same =
        appState.cursorFile[1] == appState.cursorFile[0] && appState.cursorRow[1] == appState.cursorRow[0];
    // Another piece of the same side becomes the chosen one, and the phase stays 1.
    if (occupied && !same && own) {
        appState.cursorFile[0] = appState.cursorFile[1];
        appState.cursorRow[0] = appState.cursorRow[1];
        return;
    }
    if (!same) {
        // Builds the move in coordinates, by the same mapping as SquareAtCursor. From column 4,
        // row 6 to column 4, row 4 is "e2e4" with White at the bottom and "d7d5" turned round.
        const int *f = appState.cursorFile, *r = appState.cursorRow;
        if (appState.settings.bottomColour == 0)
            snprintf(inputstr, sizeof inputstr, "%c%d%c%d", 'a' + f[0], 8 - r[0], 'a' + f[1], 8 - r[1]);
        else
            snprintf(inputstr, sizeof inputstr, "%c%d%c%d", 'h' - f[0], r[0] + 1, 'h' - f[1], r[1] + 1);
        if (IsPromotionMove()) {
            char queen[16];
            // Takes the four coordinate characters and adds a q, as in "e7e8q", to try the
            // promotion out before asking.
            snprintf(queen, sizeof queen, "%.4sq", inputstr);
            char letter = 'q';
            // Only a promotion the engine would take is worth a choice; any
            // other goes as it is and gets the engine's answer.
            if (ParseMove(queen)) {
                // The move text is held in a local copy while the picker runs its own loop, then
                // put back into inputstr.
                char move[sizeof inputstr];
                snprintf(move, sizeof move, "%s", inputstr);
                letter = PickPromotion();
                if (letter == 0) {
                    // Back out: the pawn stays chosen for another square.
                    redrawPending = 1;
                    // cursorPhase is still 1 and nothing has been sent to the engine.
                    return;
                }
                snprintf(inputstr, sizeof inputstr, "%s", move);
            }
            // The letter goes on the end only where it and the terminator fit.
            const size_t n = strlen(inputstr);
            if (n + 1 < sizeof inputstr) inputstr[n] = letter, inputstr[n + 1] = 0;
        }
        // Cleared first, so that an old message does not remain as if it answered this move.
        lastComment[0] = 0;
        // gameCount grows only when the move was played; a refused one must not be judged. Only
        // the two-player mode needs the judging here.
        const int before = gameCount;
        parse_input();
        if (appState.settings.gameMode == 1 && gameCount > before) JudgeTwoPlayerGame();
        DrawGameScreen();
        PresentScreen();
    }
    // Reached after a played move, a refused one and a dropped piece alike. The picking cursor
    // takes over the destination square, so it does not jump back on screen.
    appState.cursorFile[0] = appState.cursorFile[1];
    appState.cursorRow[0] = appState.cursorRow[1];
    appState.cursorPhase = 0;
    redrawPending = 1;
}

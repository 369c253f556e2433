// The dispatcher: one line in inputstr is either a command of command_table or
// a move of the side to move.
#include "commands/dispatch.h"

#include <cstdio>

#include "engine/flags.h"
#include "engine/host.h"
#include "engine/makemove.h"
#include "engine/notation.h"
#include "engine/position.h"

char inputstr[128];
char *inputWords[3] = {inputstr, inputstr, inputstr};

namespace {

inline bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// Points inputWords at the first three words and cuts trailing whitespace.
void SplitLine() {
    // The buffer may have been filled by anyone; it ends within its size.
    inputstr[sizeof inputstr - 1] = 0;
    char *p = inputstr;
    char *last = nullptr;
    for (int i = 0; i < 3; i++) {
        while (*p && IsBlank(*p)) p++;
        inputWords[i] = p;
        for (; *p && !IsBlank(*p); p++) last = p;
    }
    for (; *p; p++)
        if (!IsBlank(*p)) last = p;
    if (last)
        last[1] = 0;
    else
        inputstr[1] = 0;
}

int PlayMove() {
    if (GameHistoryFull()) {
        SetComment("Game too long: %s", inputWords[0]);
        return 1;
    }
    const MoveEntry *entry = ParseMove(inputWords[0]);
    if (!entry) {
        SetComment("Illegal move %s", inputWords[0]);
        return 1;
    }
    MoveCode move = entry->move;
    // The text needs the position before the move.
    MoveToNotation(move, 1);
    if (!ApplyMove(pos.sideToMove, &move)) {
        SetComment("Illegal move %s", inputWords[0]);
        return 1;
    }
    snprintf(gameHistory[gameCount].text, sizeof gameHistory[gameCount].text, "%s", notationText);
    // The entry may still hold the time of an engine move that was taken
    // back; undo must not give that to the clock again for this move.
    gameHistory[gameCount].thinkTime = 0;
    SetComment("%3d. %s", gameCount + 1, inputWords[0]);
    EngineFlags |= EF_THINK;
    return 0;
}

}  // namespace

int word_equals(const char *text, const char *keyword) {
    while (*keyword) {
        if (*text != *keyword) return 0;
        text++;
        keyword++;
    }
    return (*text == 0 || IsBlank(*text)) ? 1 : 0;
}

int parse_input() {
    SplitLine();
    for (const CommandEntry *c = command_table; c->name; c++) {
        if (word_equals(inputWords[0], c->name)) {
            c->handler();
            return 0;
        }
    }
    return PlayMove();
}

void NewCommand() {
    NewGame();
    StartHistoryHere();
    // Both clocks start the control again, and the depth limit goes.
    if (tcMinutes > 0) {
        timeLeft[WHITE] = timeLeft[BLACK] = (float)(tcMinutes * 60.0);
        movesToGo[WHITE] = movesToGo[BLACK] = tcMoves;
    }
    depthLimit = 0;
    clockFromInterface = 0;
    if (!(EngineFlags & EF_ANALYZE)) EngineFlags &= ~EF_MANUAL;
    EngineFlags &= ~EF_THINK;
    myRating = opponentRating = 0;
}

void GoCommand() {
    EngineFlags |= EF_THINK;
    EngineFlags &= ~(EF_MANUAL | EF_TIMEOUT | EF_ENDED);
    HandComputerSide(pos.sideToMove);
}

void HandComputerSide(int side) {
    if (side == computerSide) return;
    // The clocks belong to the players: the engine's goes with it.
    const float left = timeLeft[WHITE];
    timeLeft[WHITE] = timeLeft[BLACK];
    timeLeft[BLACK] = left;
    const int toGo = movesToGo[WHITE];
    movesToGo[WHITE] = movesToGo[BLACK];
    movesToGo[BLACK] = toGo;
    computerSide = side;
}

void UndoCommand() {
    if (gameCount < 0) {
        SetComment("No moves to undo !");
        return;
    }
    const HistoryEntry &last = gameHistory[gameCount];
    MoveCode move = last.move;
    const float spent = last.thinkTime;
    RetractMove(pos.sideToMove, &move);
    const int c = pos.sideToMove;
    movesToGo[c] += 1;
    timeLeft[c] += spent;
}

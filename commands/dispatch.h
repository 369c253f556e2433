// The text command dispatcher: one line in inputstr, parse_input runs the
// command it names or plays it as a move.
#pragma once

extern char inputstr[128];
// Entry i points at the (i+1)-th word of inputstr and runs to the end of the line.
extern char *inputWords[3];

struct CommandEntry {
    const char *name;
    void (*handler)();
};
// In byte order of the names, ended by a null name.
extern const CommandEntry command_table[];

// 0 when a command ran or a legal move was played, 1 otherwise.
int parse_input();
int word_equals(const char *text, const char *keyword);

void NewCommand();
void GoCommand();
void UndoCommand();
// Makes `side` the computer's colour; the clock the engine had (time) and the
// opponent's (otim) follow the players to their new colours.
void HandComputerSide(int side);

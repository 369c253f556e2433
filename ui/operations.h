// The operations the screens call to change the game; the shell uses them too.
#pragma once

void ResetCursor();
void SetPlayerColour(int colour);
void ApplySearchDepth(int depth);
// The level of the settings to the engine: seconds a move (chess_level), or
// the search depth with the fixed depth's time cap.
void ApplyLevel();
void ApplyBookMode(int mode);
void StartNewGame();
// After a game was loaded in place of the one on the board: the menu's
// engine settings again, and the computer's move when it is to move.
void HandOverLoadedGame();
// The computer is to move now: its game mode and turn, autoPlay set, game not over.
bool ComputerToMove();

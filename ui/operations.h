// The operations the screens call to change the game; the shell uses them too.
#pragma once

void ResetCursor();
void SetPlayerColour(int colour);
void ApplySearchDepth(int depth);
void ApplyBookMode(int mode);
void StartNewGame();
// The computer is to move now: its game mode and turn, autoPlay set, game not over.
bool ComputerToMove();

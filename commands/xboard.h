// The commands an xboard session needs: protocol replies, the clocks and time
// controls, side selection, search switches and the table size. Their rows
// are in command_table.
#pragma once

// The answer to a position that cannot be played: setboard, white, black and
// switch refuse it with this and keep the game.
void RefuseIllegalPosition();
void IgnoredCommand();
void BlackCommand();
void WhiteCommand();
void DepthCommand();
void EasyCommand();
void HardCommand();
void ForceCommand();
void HashCommand();
void NullCommand();
void HashSizeCommand();
void LevelCommand();
void PostCommand();
void NoPostCommand();
void PingCommand();
void ProtoverCommand();
void QuitCommand();
void SetboardCommand();
void StCommand();
void TimeCommand();
void OtimCommand();
void SdCommand();
void MemoryCommand();

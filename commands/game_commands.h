// The commands around the game record and the session: analysis mode, EPD and
// PGN files, the log file and the players' table, takebacks, hints. Their
// rows are in command_table.
#pragma once

#include <cstdint>

// The flags word as it was before analyze; exit puts it back.
extern int32_t savedFlags;

void ActivateCommand();
void AnalyzeCommand();
void EditCommand();
void EpdCommand();
void EpdLoadCommand();
void EpdSaveCommand();
void ExitCommand();
void HintCommand();
void ListCommand();
void NameCommand();
void PgnLoadCommand();
void PgnSaveCommand();
void RatingCommand();
void RemoveCommand();
void ResultCommand();
void SwitchCommand();
void VersionCommand();
void UsageCommand();

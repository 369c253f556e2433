// Files written beside their final name and renamed over it when complete.
// The temporary name starts with "." (the file browser hides such names and
// no reader looks for them) and ends in ".tmp"; what a killed program left
// behind is recognised by that shape and removed at the next start; one that
// is being written is locked and stays. Here,
// in the lowest layer that writes files, so that the book, the PGN writer
// and the programs' start-up share one rule.
#pragma once

#include <cstddef>

// Creates a new, empty temporary file beside path, with the permissions path
// has (or those a new file would get), and its name in temp (size bytes).
// The open descriptor, locked until it is closed, or -1.
int CreateTempBeside(const char *path, char *temp, size_t size);
// 1 when name (without directories) has the shape CreateTempBeside gives.
int IsTempName(const char *name);
// Removes every file in dir whose name has that shape and that no one holds.
void RemoveStaleTemps(const char *dir);

// Building the opening book from a PGN file (the "book add" command).
#pragma once

// Compiles the PGN file at path into book.dat. 0, or the failure of BookBuilderOpen.
int BuildBook(const char *path);

// Loading waits for the PGN scanner; until then no file is read.
#include "records/pgn_file.h"

int LoadPgn(const char *) { return -1; }

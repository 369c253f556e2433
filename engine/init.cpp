/*
 * Resets the engine's flags, log stream and hash size, seeds rand, then builds the tables.
 */
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "engine/flags.h"
#include "engine/engine.h"
#include "engine/hashtable.h"
#include "engine/tables.h"

void InitEngine() {
    srand((unsigned)time(nullptr));
    EngineFlags = EF_XBOARD;
    logFile = stdout;
    hashSize = 0;
    BuildTables();
}

/*
 * Fills the two function pointers through which the engine calls BookLookup and ClearPgnHeader.
 */
#include "commands/engine_hooks.h"

#include "book/book.h"
#include "engine/hooks.h"
#include "records/pgn.h"

void InstallEngineHooks() {
    bookLookupHook = BookLookup;
    clearPgnHeaderHook = ClearPgnHeader;
}

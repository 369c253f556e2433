/*
 * Defines the two hook pointers, both empty until a program fills them in.
 */
#include "engine/hooks.h"

int (*bookLookupHook)(int show) = nullptr;
void (*clearPgnHeaderHook)() = nullptr;

// The test host's side of the engine's host interface.
#pragma once

// Called at every poll of the search's clock checks when set: a test's way
// to act in the middle of a search (a command arriving, the clock moving).
extern void (*pollHostHook)();

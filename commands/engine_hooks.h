// Connects the engine to the book and the game records above it. Every
// program and test that plays through those layers calls this once before
// InitEngine.
#pragma once

void InstallEngineHooks();

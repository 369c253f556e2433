// Running quornpad itself in the current directory and comparing the
// pictures its scripted sessions leave.
#pragma once

#include <string>

// Runs quornpad with the environment settings before it; its exit status,
// and what it wrote on standard output and standard error.
int RunQuornpad(const std::string &environment, std::string *output = nullptr);
// Starts quornpad as RunQuornpad does, without waiting for it; its process id.
int StartQuornpad(const std::string &environment);
// Waits up to `seconds` for it to end: its exit status, -1 when a signal
// killed it, -2 when it was still running (it is killed then).
int WaitForQuornpad(int pid, int seconds);
void WriteFile(const char *name, const std::string &text);
// Empty when both pictures hold the same pixels.
std::string ComparePictures(const std::string &got, const std::string &want);
// Compares a picture with tests/ui/golden/NAME, or, with QUORN_UPDATE_GOLDEN
// set, makes it the golden picture.
std::string CompareWithGolden(const std::string &name);

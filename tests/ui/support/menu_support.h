// Helpers of the menu, browser and help tests.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "tests/ui/support/handheld.h"

// StartHandheld, the skin list, and the menu, browser and help as at start.
void StartMenuTest();
// Each word pressed (its bits in order, lowest first) and released 20 ms
// later, one word every 200 ms from `at` on.
std::vector<TimedKey> Presses(std::initializer_list<uint32_t> words, uint32_t at = 10);
// The test pad of UseTestPad, which also keeps the screen as it was when the
// program last paused (a message shown for a second) and when it last waited
// for a press.
void UseMenuTestPad(const std::vector<TimedKey> &keys);
// Puts that screen back, to be read.
void RestorePausedScreen();
// The screen as it was when the program last waited for a button to be pressed.
void RestoreWaitingScreen();
// RunMenu on UseMenuTestPad with these keys; with no key left to read, the menu
// returns 0 and the screen still shows it.
int RunMenuWith(const std::vector<TimedKey> &keys);
void WriteTextFile(const std::string &path, const std::string &text);
std::string ReadTextFile(const std::string &path);
bool FileExists(const std::string &path);

/*
 * Puts the menu's state back to its start for a test, feeds it timed presses and keeps copies of
 * the screen at the moments the program waits. UseMenuTestPad wraps the test pad's delay so that
 * the screen is copied into one of two buffers before the wait is passed on. The restore functions
 * write a buffer back into Screen, so they belong after the run and before the pixels are read.
 */
#include "tests/ui/support/menu_support.h"

#include <SDL.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/pad_source.h"
#include "ui/app_state.h"
#include "ui/browser.h"
#include "ui/help.h"
#include "ui/menu.h"
#include "ui/screen.h"
#include "ui/skin.h"

void StartMenuTest() {
    // StartHandheld forgets the skin list of a test's earlier start.
    for (int i = 0; i < appState.skinCount; i++) free(appState.skinList[i]);
    appState.skinCount = 0;
    StartHandheld();
    BuildSkinList();
    menuSelected = MENU_BACK;
    menuKeyboardShown = 0;
    browseDir[0] = 0;
    browseSelected = 0;
    // helpCount is -1 after an earlier call, so the loop then frees nothing a second time.
    for (int i = 0; i < helpCount; i++) free(helpLines[i]);
    helpCount = -1;
    helpTop = 0;
    CopyField(appState.fileName, sizeof appState.fileName, "new_game.pgn");
}

std::vector<TimedKey> Presses(std::initializer_list<uint32_t> words, uint32_t at) {
    std::vector<TimedKey> keys;
    for (uint32_t word : words) {
        for (uint32_t bit = 1; bit <= PAD_BACKSPACE; bit <<= 1)
            if (word & bit) keys.push_back({at, true, bit});
        for (uint32_t bit = 1; bit <= PAD_BACKSPACE; bit <<= 1)
            if (word & bit) keys.push_back({at + 20, false, bit});
        // A word of 0 gives no events but still takes its 200 ms, which makes a pause.
        at += 200;
    }
    return keys;
}

namespace {

PadSource testSource;
std::vector<uint16_t> pausedScreen, waitingScreen;

void KeepScreen(std::vector<uint16_t> *kept) {
    kept->assign(SCREEN_WIDTH * SCREEN_HEIGHT, 0);
    for (int y = 0; y < SCREEN_HEIGHT; y++)
        for (int x = 0; x < SCREEN_WIDTH; x++) (*kept)[y * SCREEN_WIDTH + x] = ScreenPixel(x, y);
}

void PutBack(const std::vector<uint16_t> &kept) {
    // A failed assertion leaves just this function; the calling test goes on with the screen
    // unchanged.
    ASSERT_FALSE(kept.empty()) << "the program never paused";
    // The pitch counts bytes, hence the division by 2 for 16-bit pixels.
    uint16_t *pixels = (uint16_t *)Screen->pixels;
    for (int y = 0; y < SCREEN_HEIGHT; y++)
        for (int x = 0; x < SCREEN_WIDTH; x++) pixels[y * Screen->pitch / 2 + x] = kept[y * SCREEN_WIDTH + x];
}

// A message's pause is a second; the pad's waits for a button are shorter.
void DelayKeepingTheScreen(uint32_t ms) {
    KeepScreen(ms >= 1000 ? &pausedScreen : &waitingScreen);
    testSource.delay(ms);
}

}  // namespace

void UseMenuTestPad(const std::vector<TimedKey> &keys) {
    UseTestPad(keys);
    // Taken before the swap: DelayKeepingTheScreen forwards to this copy, and would call itself if
    // it went through the installed source.
    testSource = CurrentPadSource();
    PadSource source = testSource;
    source.delay = DelayKeepingTheScreen;
    SetPadSource(source);
    pausedScreen.clear();
    waitingScreen.clear();
}

void RestorePausedScreen() { PutBack(pausedScreen); }

void RestoreWaitingScreen() { PutBack(waitingScreen); }

int RunMenuWith(const std::vector<TimedKey> &keys) {
    UseMenuTestPad(keys);
    return RunMenu();
}

void WriteTextFile(const std::string &path, const std::string &text) { std::ofstream(path, std::ios::binary) << text; }

std::string ReadTextFile(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

bool FileExists(const std::string &path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

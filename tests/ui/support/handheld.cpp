#include "tests/ui/support/handheld.h"

#include <SDL.h>
#include <unistd.h>

#include <cstdlib>

#include "commands/dispatch.h"
#include "commands/flags.h"
#include "engine/engine.h"
#include "engine/position.h"
#include "platform/pad_source.h"
#include "shell/app_state.h"
#include "shell/shell.h"
#include "ui/screen.h"
#include "ui/skin.h"

namespace {

std::vector<TimedKey> keys;
size_t nextKey = 0;
uint32_t now = 0;

int KeyCodeOfBit(uint32_t bit) {
    static const int CODES[12] = {103, 106, 108, 105, 57, 29, 56, 42, 1, 28, 15, 14};
    for (int i = 0; i < 12; i++)
        if (bit == (1u << i)) return CODES[i];
    return -1;
}

int TestPoll(PadEvent *event) {
    if (nextKey >= keys.size() || keys[nextKey].atMs > now) return 0;
    const TimedKey &k = keys[nextKey++];
    event->type = k.press ? PAD_EVENT_PRESS : PAD_EVENT_RELEASE;
    event->keyCode = KeyCodeOfBit(k.button);
    return 1;
}

uint32_t TestTicks() { return now++; }

int TestWait(int timeoutMs) {
    if (nextKey < keys.size() && keys[nextKey].atMs <= now) return 0;
    if (nextKey >= keys.size()) {
        if (timeoutMs < 0) return -1;
        now += (uint32_t)timeoutMs;
        return 0;
    }
    const uint32_t due = keys[nextKey].atMs;
    now = (timeoutMs < 0 || now + (uint32_t)timeoutMs > due) ? due : now + (uint32_t)timeoutMs;
    return 0;
}

void TestDelay(uint32_t ms) { now += ms; }

}  // namespace

std::string EnterRunDirectory() {
    char pattern[] = "/tmp/quornpad_test_XXXXXX";
    const char *dir = mkdtemp(pattern);
    if (!dir) return "";
    const std::string command = std::string("cp -r ") + QUORN_SOURCE_DIR + "/data/. " + dir;
    if (system(command.c_str()) != 0) return "";
    if (chdir(dir) != 0) return "";
    return dir;
}

void StartHandheld() {
    ASSERT_NE(EnterRunDirectory(), "");
    memset(&appState, 0, sizeof appState);
    CopyField(appState.startDir, sizeof appState.startDir, ".");
    UseOffscreenSurface();
    InitEngine();
    SetDefaultSettings(&appState.settings);
    SetDefaultSkinColours();
    skin.loadedName[0] = 0;
    ReadSkinFile();
    LoadSkinImages();
    StartNewGame();
    redrawPending = 1;
    autoPlay = 1;
    showStatusPanel = 0;
}

void UseTestPad(const std::vector<TimedKey> &list) {
    keys = list;
    nextKey = 0;
    now = 0;
    ResetPad();
    SetPadSource(PadSource{TestPoll, TestTicks, TestWait, TestDelay});
}

uint32_t TestPadNow() { return now; }

std::vector<TimedKey> Tap(uint32_t button, uint32_t at, uint32_t ms) {
    return {{at, true, button}, {at + ms, false, button}};
}

void RunLoopUntilIdle() {
    MainLoopState state = {0, 0, 0};
    for (int i = 0; i < 100000; i++)
        if (!MainLoopPass(&state)) return;
    FAIL() << "the main loop never waited for the pad";
}

int PieceKindAt(int square) {
    for (int kind = PAWN; kind <= KING; kind++)
        if ((pos.pieces[WHITE][kind] | pos.pieces[BLACK][kind]) & bitMask[square]) return kind;
    return EMPTY;
}

std::string CompareSquare(int column, int row, int squareColour, int colour, int kind) {
    SDL_Surface *expected = SDL_CreateRGBSurface(SDL_SWSURFACE, 29, 29, 16, 0xF800, 0x07E0, 0x001F, 0);
    SDL_FillRect(expected, nullptr, (Uint32)squareColour);
    if (kind != EMPTY) SDL_BlitSurface(skin.pieces[colour][kind], nullptr, expected, nullptr);
    std::string difference;
    // The piece's first row and column lie on the grid line, its second on
    // the inner outline of a marked square; the rest is over the fill.
    for (int y = 2; y < 29 && difference.empty(); y++)
        for (int x = 2; x < 29; x++) {
            const uint16_t want = ((const uint16_t *)expected->pixels)[y * expected->pitch / 2 + x];
            const uint16_t got = ScreenPixel(80 + 30 * column + x, 30 * row + y);
            if (want != got) {
                char text[96];
                snprintf(text, sizeof text, "square (%d,%d) pixel (%d,%d): %04x instead of %04x", column, row, x, y,
                         got, want);
                difference = text;
                break;
            }
        }
    SDL_FreeSurface(expected);
    return difference;
}

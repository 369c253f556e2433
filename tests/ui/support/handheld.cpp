#include "tests/ui/support/handheld.h"

#include <SDL.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

#include "commands/dispatch.h"
#include "commands/engine_hooks.h"
#include "engine/flags.h"
#include "engine/engine.h"
#include "engine/position.h"
#include "platform/pad_source.h"
#include "ui/app_state.h"
#include "shell/shell.h"
#include "ui/screen.h"
#include "ui/skin.h"

namespace {

std::vector<TimedKey> keys;
size_t nextKey = 0;
uint32_t now = 0;
// One main loop across the Run calls of a test, as in the program.
MainLoopState loopState = {0, 0, 0, 0, 0, 0, 0};

int KeyCodeOfBit(uint32_t bit) {
    static const int CODES[12] = {103, 106, 108, 105, 57, 29, 56, 42, 1, 28, 15, 14};
    if (bit == 0) return 30;
    for (int i = 0; i < 12; i++)
        if (bit == (1u << i)) return CODES[i];
    return -1;
}

uint32_t lastTick = 0;

// An event is there for a read made at or after its time.
int TestPoll(PadEvent *event) {
    if (nextKey >= keys.size() || keys[nextKey].atMs > lastTick) return 0;
    const TimedKey &k = keys[nextKey++];
    event->type = k.press ? PAD_EVENT_PRESS : PAD_EVENT_RELEASE;
    event->keyCode = KeyCodeOfBit(k.button);
    return 1;
}

uint32_t TestTicks() {
    lastTick = now++;
    return lastTick;
}

// A time-out counts from the last reading of the clock, as it would on a
// real clock that does not move with the reads.
int TestWait(int timeoutMs) {
    if (nextKey < keys.size() && keys[nextKey].atMs <= now) return 0;
    if (nextKey >= keys.size() && timeoutMs < 0) return -1;
    uint32_t until = timeoutMs < 0 ? UINT32_MAX : lastTick + (uint32_t)timeoutMs;
    if (nextKey < keys.size() && keys[nextKey].atMs < until) until = keys[nextKey].atMs;
    if (until > now) now = until;
    return 0;
}

void TestDelay(uint32_t ms) { now += ms; }

std::string runDirectory;
pid_t runDirectoryOwner = 0;

// Only the process that made the directory removes it: a death test's child
// ends through exit as well.
void RemoveRunDirectory() {
    if (runDirectory.empty() || getpid() != runDirectoryOwner) return;
    if (chdir("/") == 0) system(("rm -rf " + runDirectory).c_str());
}

}  // namespace

std::string EnterRunDirectory() {
    RemoveRunDirectory();
    char pattern[] = "/tmp/quornpad_test_XXXXXX";
    const char *dir = mkdtemp(pattern);
    if (!dir) return "";
    if (runDirectory.empty()) atexit(RemoveRunDirectory);
    runDirectory = dir;
    runDirectoryOwner = getpid();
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
    InstallEngineHooks();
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

void UseTestPad(const std::vector<TimedKey> &list, uint32_t startMs) {
    keys = list;
    nextKey = 0;
    now = lastTick = startMs;
    loopState = MainLoopState{0, 0, 0, 0, 0, 0, 0};
    ResetPad();
    SetPadSource(PadSource{TestPoll, TestTicks, TestWait, TestDelay});
}

uint32_t TestPadNow() { return now; }

void AddTestKeys(const std::vector<TimedKey> &more) { keys.insert(keys.end(), more.begin(), more.end()); }

std::vector<TimedKey> Tap(uint32_t button, uint32_t at, uint32_t ms) {
    return {{at, true, button}, {at + ms, false, button}};
}

void RunLoopUntilIdle() {
    for (int i = 0; i < 100000; i++)
        if (!MainLoopPass(&loopState)) return;
    FAIL() << "the main loop never waited for the pad";
}

void RunLoopUntil(uint32_t ms) {
    for (int i = 0; i < 1000000 && now < ms; i++)
        if (!MainLoopPass(&loopState)) return;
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

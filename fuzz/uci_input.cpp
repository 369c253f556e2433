// Arbitrary bytes as the UCI session on standard input, read by the console's
// line reader; lines that arrive during a search are looked at by it (stop,
// isready, quit) or kept for after it. Every session must end, and leave a
// position the engine can play. The clock is virtual and each input has a
// budget of some thousand nodes, after which its searches stop at once: a
// session of deep fixed-depth searches is not a fault.
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "console/console.h"
#include "console/input.h"
#include "engine/engine.h"
#include "engine/flags.h"
#include "engine/position.h"
#include "engine/search.h"
#include "fuzz/scratch_dir.h"

void (*hostInputPoll)() = nullptr;
extern void (*pollHostHook)();

namespace {

// Clock checks fall every 1024 nodes or so: the searches are not what this
// target looks at, the input around them is.
constexpr long CHECK_BUDGET = 8;
long checksLeft;
long long virtualMicros;

TimeStamp VirtualClock() {
    // 20 ms a reading: a movetime or a clock runs out after so many
    // readings, on any machine.
    virtualMicros += 20000;
    return TimeStamp{(int)(virtualMicros / 1000000), (int)(virtualMicros % 1000000)};
}

void Poll() {
    if (hostInputPoll) hostInputPoll();
    if (--checksLeft <= 0) EngineFlags |= EF_TIMEOUT;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    InitEngine();
    if (!freopen("/dev/null", "w", stdout)) return 0;
    timeSource = VirtualClock;
    pollHostHook = Poll;
    // The session may load a book and write nothing else, but it runs in a
    // folder of its own all the same.
    scratch::EnterScratchDirectory("uci");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    // A pipe holds the whole input, so writing it before the session starts
    // never blocks.
    if (size > 32768) return 0;
    int ends[2];
    if (pipe(ends) != 0) abort();
    if (size && write(ends[1], data, size) != (ssize_t)size) abort();
    close(ends[1]);
    if (dup2(ends[0], STDIN_FILENO) < 0) abort();
    close(ends[0]);
    ForgetInput();
    checksLeft = CHECK_BUDGET;
    UciLoop();
    if (const char *problem = CheckPosition()) {
        fprintf(stderr, "uci fuzz: %s\n", problem);
        abort();
    }
    return 0;
}

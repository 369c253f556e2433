// Arbitrary bytes as a pad script (QUORNPAD_SCRIPT), read by the handheld's
// own reader and then played out through the pad source it installs. The
// reader's state is reached by building it into this target, so that every
// input starts from an empty script. A line it cannot read must end the
// session with status 1; a script it reads must play out to its quit event
// (status 0, or 1 after a shot that could not be written) on a clock that
// never runs backwards. Shots whose name ends in "!" fail.
#include <unistd.h>

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/pad_source.h"

int WriteScreenPng(const char *path);
extern "C" void __real_exit(int status);
extern "C" [[noreturn]] void __wrap_exit(int status);

#include "shell/script.cpp"

namespace {

PadSource installed;
bool haveSource;
jmp_buf sessionEnd;
bool inSession;
int endStatus;
int shots;

}  // namespace

void SetPadSource(const PadSource &source) {
    installed = source;
    haveSource = true;
}

int WriteScreenPng(const char *path) {
    shots++;
    const size_t n = strlen(path);
    return n && path[n - 1] == '!' ? -1 : 0;
}

// The reader ends the program on a bad line; within a run that is the end of
// the session.
extern "C" [[noreturn]] void __wrap_exit(int status) {
    if (!inSession) __real_exit(status);
    endStatus = status;
    longjmp(sessionEnd, 1);
}

// A longjmp past the reader's locals leaves their heap blocks behind by
// design of this target; the reader's own leaks are not what it looks for.
extern "C" int __lsan_is_turned_off() { return 1; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    script.clear();
    nextLine = 0;
    pending.clear();
    pendingHead = 0;
    now = waitUntil = lastTick = 0;
    ended = false;
    scriptPath.clear();
    haveSource = false;
    shots = 0;
    char path[] = "/tmp/quorn-fuzz-script-XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0) abort();
    if (size && write(fd, data, size) != (ssize_t)size) abort();
    close(fd);

    static volatile int phase;
    phase = 0;
    inSession = true;
    if (setjmp(sessionEnd) == 0) {
        UsePadScript(path);
        phase = 1;
        if (!haveSource) abort();
        uint32_t last = 0;
        long reads = 0;
        for (; reads < 1000000; reads++) {
            PadEvent e;
            if (installed.poll(&e) && e.type == PAD_EVENT_QUIT) {
                endStatus = e.keyCode;
                break;
            }
            const uint32_t t = installed.ticks();
            if ((int32_t)(t - last) < 0) abort();
            last = t;
            installed.wait(-1);
        }
        // A script of finite lines must reach its end within the reads.
        if (reads >= 1000000) abort();
    }
    inSession = false;
    unlink(path);
    // A bad line ends the reading with 1; a played-out script as the exit does.
    if (phase == 0 && endStatus != 1) abort();
    if (phase == 1 && endStatus != 0 && endStatus != 1) abort();
    return 0;
}

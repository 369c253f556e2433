// Standard input read in blocks into one buffer, cut into lines on demand.
#include "console/input.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// Room for a UCI position line of a long game and the lines behind it.
constexpr size_t BUFFER_SIZE = 1 << 16;
char buffer[BUFFER_SIZE];
size_t used;
bool ended;
// The start of the buffer belongs to a line too long for it, whose rest is
// still to be dropped.
bool dropping;

inline bool LineEnd(char c) { return c == '\n' || c == '\r'; }

// Reads once: at once when `wait` is false (nothing if nothing arrived).
void Fill(bool wait) {
    if (ended || used == BUFFER_SIZE) return;
    if (!wait) {
        pollfd p = {STDIN_FILENO, POLLIN, 0};
        if (poll(&p, 1, 0) <= 0 || !(p.revents & (POLLIN | POLLHUP | POLLERR))) return;
    }
    const ssize_t n = read(STDIN_FILENO, buffer + used, BUFFER_SIZE - used);
    if (n > 0)
        used += (size_t)n;
    else if (n == 0 || errno != EINTR)
        ended = true;
}

// Throws away the rest of a too long line, once its end has arrived.
void DropRest() {
    while (dropping) {
        size_t i = 0;
        while (i < used && !LineEnd(buffer[i])) i++;
        if (i == used && !ended) {
            used = 0;
            return;
        }
        dropping = false;
        const size_t skip = i < used ? i + 1 : used;
        memmove(buffer, buffer + skip, used - skip);
        used -= skip;
    }
}

// The length of the complete line at `from` (its end not counted), or -1
// when it has not all arrived. At the end of input the last bytes are a line.
long LineAt(size_t from) {
    for (size_t i = from; i < used; i++)
        if (LineEnd(buffer[i])) return (long)(i - from);
    if (from < used && (ended || (from == 0 && used == BUFFER_SIZE))) return (long)(used - from);
    return -1;
}

// Takes the line at `from` of `length` bytes out of the buffer.
void Remove(size_t from, size_t length) {
    size_t end = from + length;
    if (end < used && LineEnd(buffer[end])) {
        end++;
    } else if (from == 0 && end == BUFFER_SIZE) {
        dropping = true;
    }
    memmove(buffer + from, buffer + end, used - end);
    used -= end - from;
}

void Copy(char *line, size_t size, size_t from, size_t length) {
    const size_t n = length < size - 1 ? length : size - 1;
    memcpy(line, buffer + from, n);
    line[n] = 0;
}

}  // namespace

int ReadInputLine(char *line, size_t size) {
    for (;;) {
        DropRest();
        const long length = dropping ? -1 : LineAt(0);
        if (length >= 0) {
            Copy(line, size, 0, (size_t)length);
            Remove(0, (size_t)length);
            return 1;
        }
        if (ended) return 0;
        Fill(true);
    }
}

int LookAtInput(LineVerdict (*look)(const char *line, bool earlierKept)) {
    Fill(false);
    DropRest();
    static char line[BUFFER_SIZE + 1];
    bool kept = false;
    size_t from = 0;
    while (!dropping) {
        const long length = LineAt(from);
        if (length < 0) break;
        Copy(line, sizeof line, from, (size_t)length);
        const LineVerdict verdict = look(line, kept);
        if (verdict == LINE_TAKEN) {
            Remove(from, (size_t)length);
            continue;
        }
        kept = true;
        if (verdict == LINE_LAST) break;
        from += (size_t)length;
        if (from < used) from++;
    }
    return ended && used == 0;
}

void ForgetInput() {
    used = 0;
    ended = false;
    dropping = false;
}

int InputPending() {
    Fill(false);
    DropRest();
    return ended || (!dropping && LineAt(0) >= 0);
}

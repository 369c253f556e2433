// Arbitrary bytes on standard input, cut into lines by the console's reader
// as the command loop and a search read them: the bytes choose the size of
// each read and, during a "search", which lines the look takes, keeps or
// stops at. What comes out must be what a plain model of the rules gives:
// lines end at a newline or a carriage return, a line is cut to the reader's
// room, a NUL ends the text but not the line, a look takes lines out in
// place and leaves the others in order, and a last line without its end
// still counts.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>

#include "console/input.h"

namespace {

void Fail(const char *what) {
    fprintf(stderr, "console lines fuzz: %s\n", what);
    abort();
}

// The text a C string of the line holds: up to its first NUL.
std::string AsText(const std::string &line) { return line.substr(0, line.find('\0')); }

const uint8_t *choices;
size_t choiceCount, choiceAt;

uint8_t Choice() { return choiceCount ? choices[choiceAt++ % choiceCount] : 0; }

std::deque<std::string> model;
size_t modelAt;  // the next line the look meets in the model
bool lookFailed;

LineVerdict Look(const char *line, bool earlierKept) {
    if (modelAt >= model.size() || AsText(model[modelAt]) != line) lookFailed = true;
    if (earlierKept != (modelAt > 0)) lookFailed = true;
    const int verdict = Choice() % 3;
    if (verdict == 0) {
        model.erase(model.begin() + (long)modelAt);
        return LINE_TAKEN;
    }
    modelAt++;
    return verdict == 1 ? LINE_KEPT : LINE_LAST;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    // The first bytes say how to read; the rest is the input.
    if (size < 4) return 0;
    const size_t split = 1 + data[0] % 16;
    if (split >= size) return 0;
    choices = data + 1;
    choiceCount = split - 1;
    choiceAt = 0;
    const uint8_t *input = data + split;
    const size_t length = size - split;
    if (length > 32768) return 0;

    model.clear();
    std::string current;
    for (size_t i = 0; i < length; i++) {
        const char c = (char)input[i];
        if (c == '\n' || c == '\r') {
            model.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    // The last line, when it has no end of its own: complete only once the
    // reader has seen the end of input.
    const bool lastUnended = !current.empty();
    if (lastUnended) model.push_back(current);

    int ends[2];
    if (pipe(ends) != 0) abort();
    if (length && write(ends[1], input, length) != (ssize_t)length) abort();
    close(ends[1]);
    if (dup2(ends[0], STDIN_FILENO) < 0) abort();
    close(ends[0]);
    ForgetInput();

    for (int steps = 0; steps < 10000; steps++) {
        const uint8_t c = Choice();
        if (c % 4 == 0) {
            modelAt = 0;
            lookFailed = false;
            const int over = LookAtInput(Look);
            if (lookFailed) Fail("a look met other lines than the model");
            if (over && !model.empty()) Fail("the end of input was told with lines left");
            continue;
        }
        // The whole input is in the pipe: a line with its end is there.
        const bool frontEnded = !model.empty() && !(lastUnended && model.size() == 1);
        if (c % 4 == 1 && frontEnded && InputPending() != 1) Fail("a complete line was not pending");
        char line[300];
        const size_t room = 1 + c % sizeof line;
        const int got = ReadInputLine(line, room);
        if (!got) {
            if (!model.empty()) Fail("the reader ended before the model");
            break;
        }
        if (model.empty()) Fail("the reader gave a line the model does not have");
        const std::string want = AsText(model.front().substr(0, room - 1));
        model.pop_front();
        if (want != line) Fail("a line came out other than the model");
    }
    return 0;
}

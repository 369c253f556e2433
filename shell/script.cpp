#include "shell/script.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/pad_source.h"
#include "shell/shell.h"
#include "ui/screenshot.h"

namespace {

enum Op { OP_PRESS, OP_RELEASE, OP_WAIT, OP_SHOT, OP_QUIT };

struct ScriptLine {
    Op op;
    int number;  // in the script file, for messages
    std::vector<int> keyCodes;
    uint32_t ms;
    std::string file;
};

struct KeyName {
    const char *name;
    int keyCode;
};
const KeyName KEY_NAMES[] = {{"UP", 103},   {"RIGHT", 106}, {"DOWN", 108}, {"LEFT", 105},
                             {"SPACE", 57}, {"CTRL", 29},   {"ALT", 56},   {"SHIFT", 42},
                             {"ESC", 1},    {"ENTER", 28},  {"TAB", 15},   {"BACKSPACE", 14}};

std::vector<ScriptLine> script;
std::string scriptPath;
size_t nextLine = 0;
std::vector<PadEvent> pending;
size_t pendingHead = 0;
// The virtual clock: one millisecond per read of the pad, and a blocking
// wait jumps to the end of the script's wait at once.
uint32_t now = 0;
uint32_t waitUntil = 0;

[[noreturn]] void BadLine(const char *path, int number, const char *text) {
    fprintf(stderr, "quornpad: %s:%d: cannot read script line: %s\n", path, number, text);
    exit(1);
}

bool Waiting() { return (int32_t)(waitUntil - now) > 0; }

bool ended = false;

// The end of the session reaches the program as a quit event, which the pad
// acts on as on a closed window: at once, or after the search when the
// computer is thinking, so a search is never left half done.
void EndScript(int status) {
    ended = true;
    pending.push_back(PadEvent{PAD_EVENT_QUIT, status});
}

// Runs script lines until one gives events or a wait begins.
void Advance() {
    while (!ended && nextLine < script.size() && pendingHead == pending.size() && !Waiting()) {
        const ScriptLine &line = script[nextLine++];
        switch (line.op) {
            case OP_PRESS:
            case OP_RELEASE:
                for (int code : line.keyCodes)
                    pending.push_back(PadEvent{line.op == OP_PRESS ? PAD_EVENT_PRESS : PAD_EVENT_RELEASE, code});
                break;
            case OP_WAIT: waitUntil = now + line.ms; break;
            case OP_SHOT:
                // A session exists to leave its pictures: one it cannot write fails the session.
                if (WriteScreenPng(line.file.c_str()) != 0) {
                    fprintf(stderr, "quornpad: %s:%d: cannot write the shot %s\n", scriptPath.c_str(), line.number,
                            line.file.c_str());
                    EndScript(1);
                }
                break;
            case OP_QUIT: EndScript(0); break;
        }
    }
}

int ScriptPoll(PadEvent *event) {
    Advance();
    if (pendingHead < pending.size()) {
        *event = pending[pendingHead++];
        return 1;
    }
    // The script has played out and nothing waits: the session ends as the
    // menu's exit would end it.
    if (!ended && nextLine >= script.size() && !Waiting()) {
        EndScript(0);
        *event = pending[pendingHead++];
        return 1;
    }
    return 0;
}

uint32_t lastTick = 0;

uint32_t ScriptTicks() {
    lastTick = now++;
    return lastTick;
}

// A time-out counts from the last reading of the clock, as on a real clock
// that does not move with the reads.
int ScriptWait(int timeoutMs) {
    if (pendingHead < pending.size() || !Waiting()) return 0;
    uint32_t until = waitUntil;
    if (timeoutMs >= 0 && (int32_t)(lastTick + (uint32_t)timeoutMs - until) < 0) until = lastTick + (uint32_t)timeoutMs;
    if ((int32_t)(until - now) > 0) now = until;
    return 0;
}

void ScriptDelay(uint32_t ms) { now += ms; }

int KeyCodeOf(const char *name) {
    for (const KeyName &k : KEY_NAMES)
        if (strcmp(k.name, name) == 0) return k.keyCode;
    return -1;
}

bool ParseLine(char *text, ScriptLine *line) {
    char *word = strtok(text, " \t");
    if (!word) return false;
    char *rest = strtok(nullptr, "");
    if (strcmp(word, "press") == 0 || strcmp(word, "release") == 0) {
        line->op = word[0] == 'p' ? OP_PRESS : OP_RELEASE;
        for (char *name = strtok(rest, " \t"); name; name = strtok(nullptr, " \t")) {
            const int code = KeyCodeOf(name);
            if (code < 0) return false;
            line->keyCodes.push_back(code);
        }
        return !line->keyCodes.empty();
    }
    if (strcmp(word, "wait") == 0) {
        char *end = nullptr;
        if (!rest) return false;
        const unsigned long long ms = strtoull(rest, &end, 10);
        while (end && (*end == ' ' || *end == '\t')) end++;
        if (end == rest || *end || rest[0] == '-' || ms > 86400000ull) return false;
        line->op = OP_WAIT;
        line->ms = (uint32_t)ms;
        return true;
    }
    if (strcmp(word, "shot") == 0) {
        if (!rest) return false;
        while (*rest == ' ' || *rest == '\t') rest++;
        size_t n = strlen(rest);
        while (n > 0 && (rest[n - 1] == ' ' || rest[n - 1] == '\t')) rest[--n] = 0;
        if (n == 0) return false;
        line->op = OP_SHOT;
        line->file = rest;
        return true;
    }
    if (strcmp(word, "quit") == 0 && !rest) {
        line->op = OP_QUIT;
        return true;
    }
    return false;
}

}  // namespace

void UsePadScript(const char *path) {
    FILE *file = fopen(path, "r");
    if (!file) {
        fprintf(stderr, "quornpad: cannot open script %s\n", path);
        exit(1);
    }
    scriptPath = path;
    // A line longer than this is refused rather than read as two lines.
    constexpr size_t LONGEST_LINE = 1023;
    char text[LONGEST_LINE + 2];
    int number = 0;
    while (fgets(text, sizeof text, file)) {
        number++;
        if (strlen(text) > LONGEST_LINE && text[LONGEST_LINE] != '\n') {
            fclose(file);
            fprintf(stderr, "quornpad: %s:%d: script line longer than %zu characters\n", path, number, LONGEST_LINE);
            exit(1);
        }
        text[strcspn(text, "\r\n")] = 0;
        char *hash = strchr(text, '#');
        if (hash) *hash = 0;
        char copy[sizeof text];
        snprintf(copy, sizeof copy, "%s", text);
        if (strspn(text, " \t") == strlen(text)) continue;
        ScriptLine line{};
        line.number = number;
        if (!ParseLine(text, &line)) {
            fclose(file);
            BadLine(path, number, copy);
        }
        script.push_back(line);
    }
    fclose(file);
    SetPadSource(PadSource{ScriptPoll, ScriptTicks, ScriptWait, ScriptDelay});
}

// quornchess as a child process with pipes to its standard input and output,
// for the tests that talk to it as an interface does.
#pragma once

#include <sys/types.h>

#include <cstdio>
#include <string>

struct EngineProcess {
    pid_t pid = -1;
    FILE *in = nullptr;  // what we write to it
    int out = -1;        // what it prints
    std::string pending;

    // Starts build/quornchess with its book turned off; false when that fails.
    bool Start();
    void Send(const std::string &line);
    // The next line it prints, without the line end; false at its end or
    // when nothing comes within a minute (a hang, reported, not waited out).
    bool Read(std::string &s);
    std::string Line();
    // The next line that starts with `prefix`; the lines passed on the way
    // are appended to `passed` when given. "" when none comes.
    std::string Until(const std::string &prefix, std::string *passed = nullptr);
    // Closes its input and waits for it; its wait status.
    int Stop();
};

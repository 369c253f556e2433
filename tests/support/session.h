// Helpers of the tests that drive whole commands: a scratch working directory,
// one command line through parse_input with its output, a fixed date.
#pragma once

#include <string>

// Makes a fresh directory, works in it while alive, and removes it afterwards.
struct ScratchDirectory {
    ScratchDirectory();
    ~ScratchDirectory();
    std::string path;
    std::string previous;
};

struct LineOutput {
    int result;       // of parse_input
    std::string out;  // standard output
    std::string err;  // standard error
};
// Runs one command line (as a console would hand it over) and collects what
// it printed.
LineOutput RunLine(const std::string &line);

bool FileExists(const std::string &path);

// Games saved without a date get 2026.03.07, whatever the time zone.
void UseFixedDate();

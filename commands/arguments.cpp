/*
 * Turns the argument of a command line into a number and reports what is refused. Both reports
 * choose their channel by EF_XBOARD: standard output, flushed at once so that an interface on a
 * pipe sees it, or the message line.
 */
#include "commands/arguments.h"

#include <cstdio>

#include "commands/dispatch.h"
#include "engine/flags.h"
#include "engine/host.h"

bool ReadIntegerArgument(const char *text, long low, long high, long absent, long *value) {
    text = SkipBlanks(text);
    // The value for a missing argument skips the range check, so a caller may pass one outside
    // low..high to tell it from a number.
    if (!*text) {
        *value = absent;
        return true;
    }
    if (ReadIntegerWord(text, low, high, value)) return true;
    ReportBadNumber();
    return false;
}

void ReportBadNumber() {
    if (EngineFlags & EF_XBOARD) {
        printf("Error (bad number): %s\n", inputWords[0]);
        fflush(stdout);
    } else {
        SetComment("Error (bad number): %s", inputWords[0]);
    }
}

bool MissingArgument(const char *expected) {
    if (!NoWord(inputWords[1])) return false;
    ReportExpected(expected);
    return true;
}

void ReportExpected(const char *expected) {
    if (EngineFlags & EF_XBOARD) {
        printf("Error (needs %s): %s\n", expected, inputWords[0]);
        fflush(stdout);
    } else {
        SetComment("%s needs %s", inputWords[0], expected);
    }
}

#include "commands/numbers.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "commands/dispatch.h"
#include "commands/flags.h"
#include "engine/host.h"

namespace {

inline bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// The number must end where its word ends. strtol and strtod skip leading
// whitespace themselves, so a word that starts with it is refused here first.
bool WholeWord(const char *text, const char *end) { return end != text && !IsBlank(*text) && (!*end || IsBlank(*end)); }

}  // namespace

bool ReadIntegerWord(const char *text, long low, long high, long *value, const char **rest) {
    char *end = nullptr;
    errno = 0;
    const long n = strtol(text, &end, 10);
    if (errno == ERANGE || !WholeWord(text, end) || n < low || n > high) return false;
    *value = n;
    if (rest) *rest = end;
    return true;
}

bool ReadDecimalWord(const char *text, double low, double high, double *value, const char **rest) {
    char *end = nullptr;
    errno = 0;
    const double x = strtod(text, &end);
    // Written so that a NaN, which compares false with everything, fails; the
    // infinities lie beyond any range, and an underflow is no number typed.
    if (errno == ERANGE || !WholeWord(text, end) || !(x >= low && x <= high)) return false;
    *value = x;
    if (rest) *rest = end;
    return true;
}

const char *SkipBlanks(const char *text) {
    while (*text && IsBlank(*text)) text++;
    return text;
}

bool NoWord(const char *text) { return !*SkipBlanks(text); }

bool ReadIntegerArgument(const char *text, long low, long high, long absent, long *value) {
    text = SkipBlanks(text);
    if (!*text) {
        *value = absent;
        return true;
    }
    if (ReadIntegerWord(text, low, high, value)) return true;
    ReportBadNumber();
    return false;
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

void ReportBadNumber() {
    if (EngineFlags & EF_XBOARD) {
        printf("Error (bad number): %s\n", inputWords[0]);
        fflush(stdout);
    } else {
        SetComment("Error (bad number): %s", inputWords[0]);
    }
}

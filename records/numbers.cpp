#include "records/numbers.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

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

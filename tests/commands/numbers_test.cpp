// The reader of numeric command arguments: what it takes as a number and what
// it refuses.
#include "commands/arguments.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>

#include "commands/dispatch.h"
#include "engine/flags.h"
#include "engine/host.h"

namespace {

// Feeds text straight to the argument readers and checks the result, the value stored and, for
// integers, where reading stopped. A number must fill its word up to a blank or the end, so 12x
// and 2.5min are refused, and both limits are themselves accepted. A refused word leaves the
// caller's variable alone, which the tests see by filling it beforehand with a value that no row
// expects. The last test covers the message for a refused number, which depends on the xboard
// flag.
TEST(Numbers, IntegerWords) {
    struct {
        const char *text;
        long low, high;
        bool ok;
        long value;
        const char *rest;
    } const cases[] = {
        {"40", 0, 100, true, 40, ""},
        {"-7 x", -10, 10, true, -7, " x"},
        {"+7\tx", 0, 10, true, 7, "\tx"},
        {"10", 0, 10, true, 10, ""},
        {"11", 0, 10, false, 0, nullptr},
        {"-1", 0, 10, false, 0, nullptr},
        {"2147483647", LONG_MIN, LONG_MAX, true, 2147483647L, ""},
        {"99999999999999999999", LONG_MIN, LONG_MAX, false, 0, nullptr},
        {"-99999999999999999999", LONG_MIN, LONG_MAX, false, 0, nullptr},
        {"abc", 0, 10, false, 0, nullptr},
        {"12x", 0, 100, false, 0, nullptr},
        {"1.5", 0, 100, false, 0, nullptr},
        {"", 0, 100, false, 0, nullptr},
        {" 5", 0, 100, false, 0, nullptr},
        {"-", 0, 100, false, 0, nullptr},
        {"0x10", 0, 100, false, 0, nullptr},
    };
    for (const auto &c : cases) {
        long value = -12345;
        const char *rest = nullptr;
        EXPECT_EQ(ReadIntegerWord(c.text, c.low, c.high, &value, &rest), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(value, c.value) << c.text;
            // The rest begins at the blank that ended the number, not after it: "-7 x" leaves "
            // x".
            EXPECT_STREQ(rest, c.rest) << c.text;
        } else {
            EXPECT_EQ(value, -12345) << "untouched: " << c.text;
        }
    }
}

// The range here is 0 to 10080. Staying inside it is not enough: 1e-400 is too small for a double
// and is refused, not read as 0.
TEST(Numbers, DecimalWords) {
    struct {
        const char *text;
        bool ok;
        double value;
    } const cases[] = {
        {"5", true, 5.0},      {"0.5 12", true, 0.5}, {"1e2", true, 100.0}, {"10080", true, 10080.0},
        {"10080.5", false, 0}, {"-0.01", false, 0},   {"nan", false, 0},    {"NAN", false, 0},
        {"inf", false, 0},     {"-inf", false, 0},    {"1e39", false, 0},   {"1e999", false, 0},
        {"5,5", false, 0},     {"", false, 0},        {"0:20", false, 0},   {"1e-400", false, 0},
        {"2.5min", false, 0},
    };
    for (const auto &c : cases) {
        double value = -1;
        EXPECT_EQ(ReadDecimalWord(c.text, 0.0, 10080.0, &value), c.ok) << c.text;
        // Exact comparison is sound because the accepted values, such as 0.5 and 100, have exact
        // doubles. The -1 lies below the range, so no accepted number can look like an untouched
        // variable.
        EXPECT_EQ(value, c.ok ? c.value : -1.0) << c.text;
    }
}

TEST(Numbers, WordsAndBlanks) {
    EXPECT_TRUE(NoWord(""));
    EXPECT_TRUE(NoWord(" \t\r\n"));
    // A zero is still a word; only blanks or nothing count as none.
    EXPECT_FALSE(NoWord("  0"));
    EXPECT_STREQ(SkipBlanks(" \t 5 6"), "5 6");
    EXPECT_STREQ(SkipBlanks("  "), "");
}

TEST(Numbers, TheRefusalInBothModes) {
    const int32_t saved = EngineFlags;
    snprintf(inputstr, sizeof inputstr, "st abc");
    inputWords[0] = inputstr;
    EngineFlags = EF_XBOARD;
    // Emptied first, so that finding it empty after the xboard call shows that the message went to
    // standard output alone.
    lastComment[0] = 0;
    testing::internal::CaptureStdout();
    ReportBadNumber();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Error (bad number): st abc\n");
    EXPECT_STREQ(lastComment, "");
    EngineFlags = 0;
    testing::internal::CaptureStdout();
    ReportBadNumber();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "the test host only keeps the message";
    EXPECT_STREQ(lastComment, "Error (bad number): st abc");
    // The flags are global to the test program. A failed EXPECT does not leave the test, so this
    // line is reached even then.
    EngineFlags = saved;
}

}  // namespace

// The held-button word, its time stamps and the waits.
#include "platform/pad.h"

#include <gtest/gtest.h>

#include "platform/pad_source.h"
#include "tests/ui/support/handheld.h"

namespace {

TEST(PadTest, HeldWordFollowsPressesAndReleases) {
    UseTestPad({{0, true, PAD_UP}, {0, true, PAD_LEFT}, {0, false, PAD_UP}, {0, true, 0}, {0, false, PAD_LEFT}});
    const uint32_t expected[] = {0x1, 0x9, 0x8, 0x8, 0x0};
    for (uint32_t word : expected) {
        PadState s;
        EXPECT_EQ(ReadPad(&s), word != 0);
        EXPECT_EQ(s.buttons, word);
    }
}

TEST(PadTest, WithoutEventsTheWordStaysAndTimeGoesOn) {
    UseTestPad({{0, true, PAD_ENTER}});
    PadState a, b, c;
    ReadPad(&a);
    ReadPad(&b);
    ReadPad(&c);
    EXPECT_EQ(b.buttons, PAD_ENTER);
    EXPECT_EQ(c.buttons, PAD_ENTER);
    EXPECT_GT(b.timeUs, a.timeUs);
    EXPECT_GT(c.timeUs, b.timeUs);
    EXPECT_EQ(c.timeUs % 1000, 0u) << "milliseconds times 1000";
}

TEST(PadTest, KeyCodesOfThePadTable) {
    const struct {
        int code;
        uint32_t bit;
    } table[] = {{103, PAD_UP},  {106, PAD_RIGHT},    {108, PAD_DOWN}, {105, PAD_LEFT}, {57, PAD_SPACE},
                 {29, PAD_CTRL}, {56, PAD_ALT},       {42, PAD_SHIFT}, {1, PAD_ESC},    {28, PAD_ENTER},
                 {15, PAD_TAB},  {14, PAD_BACKSPACE}, {30, 0},         {0, 0},          {-1, 0}};
    for (const auto &k : table) EXPECT_EQ(PadBitOfKeyCode(k.code), k.bit) << k.code;
}

TEST(PadTest, WaitPadPressReturnsTheFirstHeldStateAndChecksAtMostEvery100Ms) {
    UseTestPad({{250, true, PAD_ALT}, {400, false, PAD_ALT}});
    const PadState s = WaitPadPress();
    EXPECT_EQ(s.buttons, PAD_ALT);
    EXPECT_GE(s.timeUs, 250000u);
    EXPECT_LT(s.timeUs, 351000u);
    WaitPadRelease();
    EXPECT_GE(TestPadNow(), 400u);
    PadState after;
    EXPECT_EQ(ReadPad(&after), 0);
}

TEST(PadTest, WaitPadPressSleepsBetweenChecks) {
    // The press comes at 10 ms; the first check at 0 found nothing, so the
    // next is no sooner than 100 ms later.
    UseTestPad({{10, true, PAD_CTRL}});
    const PadState s = WaitPadPress();
    EXPECT_EQ(s.buttons, PAD_CTRL);
    EXPECT_GE(s.timeUs, 100000u);
}

int QuitPoll(PadEvent *event) {
    *event = PadEvent{PAD_EVENT_QUIT, 3};
    return 1;
}
uint32_t NoTicks() { return 0; }
int NoWait(int) { return 0; }
void NoDelay(uint32_t) {}

// The search's look at the pad keeps a quit (a closed window, the end of a
// script with its status) for later, so no search is left half done; the
// next ordinary read ends the program with that status.
TEST(PadTest, QuitSeenDuringASearchWaitsForTheNextRead) {
    EXPECT_EXIT(
        {
            ResetPad();
            SetPadSource(PadSource{QuitPoll, NoTicks, NoWait, NoDelay});
            PollPadQuietly();
            if (!PadQuitPending()) exit(9);
            PadState state;
            ReadPad(&state);
            exit(8);
        },
        ::testing::ExitedWithCode(3), "");
}

}  // namespace

// The help viewer: 23 lines a screen above its button hints, its paging
// limits, the missing file.
#include "ui/help.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/pad.h"
#include "tests/ui/support/menu_support.h"
#include "tests/ui/support/screen_text.h"
#include "ui/menu.h"
#include "ui/skin.h"

namespace {

class HelpTest : public ::testing::Test {
  protected:
    void SetUp() override { StartMenuTest(); }
    static void WriteLines(int count) {
        std::string text;
        // The lines end in CR LF, yet the rows expected on the screen hold only the text and
        // blanks.
        for (int i = 0; i < count; i++) text += "line " + std::to_string(i) + "\r\n";
        WriteTextFile("help.txt", text);
    }
    // Text rows are 10 pixels apart, so row 22 starts at y = 220 and the hints follow at 230.
    static std::string Shown(int row) { return ScreenText(0, 10 * row, HELP_WIDTH, skin.menu_help_color); }
    // `text` must not be longer than HELP_WIDTH: the unsigned subtraction would wrap and the
    // string constructor would throw.
    static std::string Padded(const std::string &text) { return text + std::string(HELP_WIDTH - text.size(), ' '); }
};

TEST_F(HelpTest, PagesBy23Lines) {
    WriteLines(60);
    const struct {
        uint32_t button;
        int top;
    } steps[] = {
        {PAD_RIGHT, 23}, {PAD_RIGHT, 46},  // 46 + 24 is not below 60: no third page
        {PAD_RIGHT, 46}, {PAD_DOWN, 47},  {PAD_UP, 46},
        {PAD_LEFT, 23},  {PAD_UP, 22},    {PAD_LEFT, 0},  // below 24: to the top
        {PAD_UP, 0},
    };
    // helpTop survives from one visit to the next, so each step starts where the one before it
    // ended. ESC closes the viewer after the single press.
    for (const auto &s : steps) {
        UseMenuTestPad(Presses({s.button, PAD_ESC}));
        EXPECT_EQ(ShowHelp(), 1);
        EXPECT_EQ(helpTop, s.top) << "after " << s.button;
    }
    helpTop = 46;
    UseMenuTestPad({});
    ShowHelp();
    EXPECT_EQ(Shown(0), Padded("line 46"));
    EXPECT_EQ(Shown(13), Padded("line 59"));
    EXPECT_EQ(Shown(14), Padded("")) << "past the end: blank lines";
    EXPECT_EQ(Shown(22), Padded(""));
    EXPECT_EQ(ScreenText(0, 230, 12, skin.menu_text_color), "UP/DOWN line") << "the button hints below";
}

TEST_F(HelpTest, RightNeedsTwentyFourLinesBelowTheTop) {
    // From the top, RIGHT needs 0 + 24 to be below the count: true for 25 lines, false for 24.
    for (const int count : {24, 25}) {
        // The text is kept once read, so each count needs a fresh start before its file is
        // written.
        StartMenuTest();
        WriteLines(count);
        UseMenuTestPad(Presses({PAD_RIGHT, PAD_ESC}));
        ShowHelp();
        EXPECT_EQ(helpTop, count > 24 ? 23 : 0) << count << " lines";
    }
    StartMenuTest();
    WriteLines(10);
    UseMenuTestPad(Presses(
        {PAD_DOWN, PAD_DOWN, PAD_DOWN, PAD_DOWN, PAD_DOWN, PAD_DOWN, PAD_DOWN, PAD_DOWN, PAD_DOWN, PAD_DOWN, PAD_ESC}));
    ShowHelp();
    EXPECT_EQ(helpTop, 9) << "the last line can be the top one, no further";
}

TEST_F(HelpTest, LongLinesAreCutAndTheTextIsReadOnce) {
    WriteTextFile("help.txt", std::string(70, 'w') + "\n");
    UseMenuTestPad({});
    ShowHelp();
    EXPECT_EQ(Shown(0), std::string(HELP_WIDTH, 'w'));
    // The cell just right of the last column is blank, so the rest of the line is cut and not
    // drawn on.
    EXPECT_EQ(ScreenText(6 * HELP_WIDTH, 0, 1, skin.menu_help_color), " ");
    WriteTextFile("help.txt", "changed\n");
    UseMenuTestPad({});
    ShowHelp();
    EXPECT_EQ(Shown(0), std::string(HELP_WIDTH, 'w')) << "kept from the first visit";
}

TEST_F(HelpTest, MissingFileShowsOneLine) {
    // The removal must succeed, otherwise the viewer would find the file and the test would prove
    // nothing.
    ASSERT_EQ(remove("help.txt"), 0);
    menuSelected = MENU_HELP;
    RunMenuWith(Presses({PAD_ALT, PAD_DOWN}));
    // The message shown in place of the file counts as the text's only line.
    EXPECT_EQ(helpCount, 1) << "the menu item opened the viewer";
    UseMenuTestPad({});
    ShowHelp();
    EXPECT_EQ(Shown(0), Padded("no help file found !"));
    EXPECT_EQ(Shown(1), Padded(""));
}

// The shipped text fits the screen's width.
TEST_F(HelpTest, ShippedHelpFitsTheScreen) {
    LoadHelp();
    // More than a page of lines rules out the one-line message for a missing file, which would
    // pass the width check below.
    EXPECT_GT(helpCount, HELP_PAGE);
    for (int i = 0; i < helpCount; i++) EXPECT_LE(strlen(helpLines[i]), (size_t)HELP_WIDTH) << "line " << i + 1;
}

}  // namespace

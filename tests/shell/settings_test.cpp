// The settings file: what the reader takes, what it ignores, and the
// twelve lines the writer produces (the original ten, the computers' pause
// and the time cap of a fixed depth).
#include "ui/settings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/file_limit.h"
#include "ui/app_state.h"
#include "tests/ui/support/handheld.h"

namespace {

// The tests put text into quornpad.cfg, let ReadSettings() parse it into the global
// appState.settings, and check either a field or the bytes WriteSettings() puts back. Both
// functions work in appState.startDir, which SetUp points at the current directory so that the
// helpers' relative file name means the same file. Loops over several inputs restore the defaults
// or a known name before each one, because the settings outlive a single read.
class SettingsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A fatal failure here makes the test body be skipped, so no settings file is written
        // outside the run directory.
        ASSERT_NE(EnterRunDirectory(), "");
        // The zeroing has to come first: startDir and settings both lie inside appState and would
        // be wiped by it.
        memset(&appState, 0, sizeof appState);
        CopyField(appState.startDir, sizeof appState.startDir, ".");
        SetDefaultSettings(&appState.settings);
    }
    static void Read(const std::string &text) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // ReadSettings() opens the file. Binary mode keeps \r\n as given.
        std::ofstream("quornpad.cfg", std::ios::binary) << text;
        EXPECT_EQ(ReadSettings(), 0);
    }
    static std::string Written() {
        EXPECT_EQ(WriteSettings(), 0);
        std::ifstream in("quornpad.cfg", std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

// Compared byte for byte, so the order of the keys counts as well as their values.
const char DEFAULT_FILE[] =
    "psp_cpu_clock=200\nchess_game_mode=0\nchess_level=0\nchess_book=1\nchess_search_depth=0\n"
    "chess_player_color=0\nchess_side_color=0\nchess_show_coord=1\nchess_last_move=1\nchess_move_pause=1000\n"
    "skin_name=default\nchess_depth_time_cap=60\n";

TEST_F(SettingsTest, DefaultsWriteTheTwelveLines) { EXPECT_EQ(Written(), DEFAULT_FILE); }

TEST_F(SettingsTest, MissingOrCommentOnlyFileKeepsTheDefaults) {
    // No file exists yet at this point, and that still counts as success: the reader returns 0 and
    // leaves the defaults.
    EXPECT_EQ(ReadSettings(), 0);
    EXPECT_EQ(Written(), DEFAULT_FILE);
    Read("# a comment\n#psp_cpu_clock=300\n\n");
    EXPECT_EQ(Written(), DEFAULT_FILE);
}

TEST_F(SettingsTest, ReadsEveryKeyAndWritesItBack) {
    // Every value differs from its default, so a key that is dropped in either direction shows up.
    // The keys also come in another order than the writer's.
    Read(
        "chess_player_color=1\nchess_side_color=1\nchess_level=7\nchess_book=4\nchess_search_depth=11\n"
        "chess_game_mode=2\nchess_show_coord=0\nchess_last_move=0\npsp_cpu_clock=336\nskin_name=marble\n"
        "chess_move_pause=250\nchess_depth_time_cap=15\n");
    EXPECT_EQ(Written(),
              "psp_cpu_clock=336\nchess_game_mode=2\nchess_level=7\nchess_book=4\nchess_search_depth=11\n"
              "chess_player_color=1\nchess_side_color=1\nchess_show_coord=0\nchess_last_move=0\n"
              "chess_move_pause=250\nskin_name=marble\nchess_depth_time_cap=15\n");
}

TEST_F(SettingsTest, LinesAsTheReaderSeesThem) {
    const Settings &s = appState.settings;
    // The field pointers lead into appState.settings itself, so they stay valid when the defaults
    // are copied over it. Numbers are read up to the first character that does not fit: "  3x"
    // gives 3, "0X3" stops at the X and gives 0, and a value too large for an int ends at
    // 2147483647.
    const struct {
        const char *line;
        const int *field;
        int value;
    } cases[] = {
        {"PSP_CPU_CLOCK=300\n", &s.clockFrequency, 300},    // keys without regard to case
        {"psp_cpu_clock = 250\n", &s.clockFrequency, 200},  // the key ends in a space
        {"chess_book=0x3\n", &s.bookMode, 3},
        {"chess_book=0X3\n", &s.bookMode, 0},  // only a lower-case x is hexadecimal
        {"chess_search_depth=  3x\n", &s.searchDepth, 3},
        {"chess_search_depth=deep\n", &s.searchDepth, 0},
        {"chess_level=99999999999\n", &s.level, 2147483647},
        {"chess_book=2\nchess_book=3\n", &s.bookMode, 3},  // the last one counts
        {"chess_game_mode\n", &s.gameMode, 0},
    };
    for (const auto &k : cases) {
        // Without this a value from the case before could pass for the result of a line that is
        // ignored.
        SetDefaultSettings(&appState.settings);
        Read(k.line);
        EXPECT_EQ(*k.field, k.value) << k.line;
    }
}

// What the menu cannot set falls back to the default; its ends are kept.
TEST_F(SettingsTest, ValuesOutsideTheMenusRangesFallBackToDefaults) {
    const Settings &s = appState.settings;
    // A value out of range is replaced, not moved to the nearest end: a clock of 431 gives 200,
    // not 430. The clock's ends are tested from both sides, 159 against 160 and 430 against 431.
    const struct {
        const char *line;
        const int *field;
        int value;
    } cases[] = {
        {"chess_search_depth=40\n", &s.searchDepth, 0},   {"chess_search_depth=11\n", &s.searchDepth, 11},
        {"chess_search_depth=-4\n", &s.searchDepth, 0},   {"chess_game_mode=99\n", &s.gameMode, 0},
        {"chess_game_mode=2\n", &s.gameMode, 2},          {"chess_game_mode=-1\n", &s.gameMode, 0},
        {"chess_player_color=7\n", &s.playerColour, 0},   {"chess_player_color=1\n", &s.playerColour, 1},
        {"chess_side_color=2\n", &s.bottomColour, 0},     {"chess_book=9\n", &s.bookMode, 1},
        {"chess_book=4\n", &s.bookMode, 4},               {"chess_book=-1\n", &s.bookMode, 1},
        {"chess_book=0\n", &s.bookMode, 0},               {"chess_show_coord=5\n", &s.showCoordinates, 1},
        {"chess_last_move=-2\n", &s.showLastMove, 1},     {"psp_cpu_clock=150\n", &s.clockFrequency, 200},
        {"psp_cpu_clock=159\n", &s.clockFrequency, 200},  {"psp_cpu_clock=160\n", &s.clockFrequency, 160},
        {"psp_cpu_clock=430\n", &s.clockFrequency, 430},  {"psp_cpu_clock=431\n", &s.clockFrequency, 200},
        {"psp_cpu_clock=0x7fffffff\n", &s.clockFrequency, 200},
        {"chess_book=9\nchess_book=2\n", &s.bookMode, 2},  // judged after the last one
    };
    for (const auto &k : cases) {
        SetDefaultSettings(&appState.settings);
        Read(k.line);
        EXPECT_EQ(*k.field, k.value) << k.line;
    }
}

TEST_F(SettingsTest, SkinNameWithoutLineEnds) {
    Read("skin_name=marble\r\nchess_level=2\r\n");
    EXPECT_STREQ(appState.settings.skinName, "marble");
    EXPECT_EQ(appState.settings.level, 2);
}

// A name that would lead out of ./skins/ is no skin name.
TEST_F(SettingsTest, SkinNamesOutsideTheSkinsDirectoryAreRefused) {
    for (const char *name : {"..", ".", "../../etc", "a/b", "/tmp"}) {
        // Starting from "marble" shows that a refused name gives "default" and does not leave the
        // earlier skin in place.
        CopyField(appState.settings.skinName, sizeof appState.settings.skinName, "marble");
        Read(std::string("skin_name=") + name + "\n");
        EXPECT_STREQ(appState.settings.skinName, "default") << name;
    }
    // Leading dots alone are no reason to refuse: this name has no slash and is not exactly "..".
    Read("skin_name=..hidden\n");
    EXPECT_STREQ(appState.settings.skinName, "..hidden");
}

TEST_F(SettingsTest, LongValuesAreCutToTheField) {
    const std::string longName(300, 'k');
    // The whole line is 311 bytes and fits the reader's buffer, so the cut to 127 characters comes
    // from the field.
    Read("skin_name=" + longName + "\n");
    EXPECT_EQ(std::string(appState.settings.skinName), longName.substr(0, 127));
}

// A line longer than the reader's buffer is taken in 511-byte pieces.
TEST_F(SettingsTest, OverlongLinesAreReadInPieces) {
    // The 511 # signs fill the first piece exactly, so the key begins the second piece and is
    // parsed as a line of its own.
    Read(std::string(511, '#') + "chess_level=5\n");
    EXPECT_EQ(appState.settings.level, 5);
}

TEST_F(SettingsTest, UnwritableFileFails) {
    CopyField(appState.startDir, sizeof appState.startDir, "./no/such/directory");
    EXPECT_EQ(WriteSettings(), 1);
}

// A write that cannot finish (a full card, here a file-size limit below the
// ten lines) is reported and leaves the file as it was, with no temporary
// file beside it.
TEST_F(SettingsTest, FailedWriteKeepsTheOldFile) {
    const std::string old = "chess_book=3\nskin_name=marble\n";
    std::ofstream("quornpad.cfg", std::ios::binary) << old;
    // The default file is 225 bytes long. A limit of 0 stops it at once, 40 within the third line
    // and 150 within the ninth.
    for (rlim_t limit : {0, 40, 150}) {
        int result;
        {
            // The limit holds for the whole process, so the inner scope ends it before the checks
            // run.
            FileSizeLimit small(limit);
            result = WriteSettings();
        }
        EXPECT_EQ(result, 1) << "limit " << limit;
        std::ifstream in("quornpad.cfg", std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        EXPECT_EQ(s.str(), old) << "limit " << limit;
        EXPECT_NE(access(".quornpad.cfg.new", F_OK), 0) << "limit " << limit;
    }
    // The old file was never read, so the settings in memory are still the defaults.
    EXPECT_EQ(Written(), DEFAULT_FILE) << "and without the limit it is written";
}

}  // namespace

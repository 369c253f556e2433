// EPD files: stepping through positions, the load command's numbering, and
// the EPD line written for the current position.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/flags.h"
#include "records/epd.h"
#include "tests/support/engine_settings.h"
#include "tests/support/file_limit.h"
#include "tests/support/pgn_util.h"
#include "tests/support/session.h"
#include "tests/support/test_util.h"

namespace {

const char *const INITIAL = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

// Ten positions with White's king walking along the first rank and on to the
// second, so that the board tells which position was read.
std::string TenPositions() {
    std::string text;
    for (int n = 1; n <= 10; n++) {
        const std::string rank1 =
            n <= 8 ? std::string(n > 1 ? std::to_string(n - 1) : "") + "K" + (n < 8 ? std::to_string(8 - n) : "") : "8";
        const std::string rank2 = n <= 8 ? "8" : n == 9 ? "K7" : "1K6";
        text += "4k3/8/8/8/8/8/" + rank2 + "/" + rank1 + " w - - bm Kd1; id \"p" + std::to_string(n) + "\";\n";
    }
    return text;
}

class EpdFile : public EngineSettingsTest {
  protected:
    void SetUp() override {
        EngineSettingsTest::SetUp();
        ReadEpdPosition("", 1);
        SetPosition(INITIAL);
    }
    void TearDown() override {
        ReadEpdPosition("", 1);
        EngineSettingsTest::TearDown();
    }
    ScratchDirectory dir;
};

TEST_F(EpdFile, LoadByNumberThenNext) {
    WriteFileBytes("ten.epd", TenPositions());
    LineOutput r = RunLine("load ten.epd 3");
    EXPECT_EQ(r.out.substr(0, r.out.find("white")), "\n\"p3\" : Best move = Kd1\n\n");
    EXPECT_EQ(pos.kingSquare[WHITE], C1);
    EXPECT_EQ(gameCount, -1);
    r = RunLine("load next");
    EXPECT_NE(r.out.find("\"p4\" : Best move = Kd1"), std::string::npos) << r.out;
    EXPECT_EQ(pos.kingSquare[WHITE], D1);
    // A name starts its file again; without a number it is the first position.
    RunLine("epdload ten.epd");
    EXPECT_EQ(pos.kingSquare[WHITE], A1);
    RunLine("load ten.epd 10");
    EXPECT_EQ(pos.kingSquare[WHITE], B2);
}

TEST_F(EpdFile, PositionBeyondTheEndKeepsTheGame) {
    WriteFileBytes("ten.epd", TenPositions());
    Play({"e2e4", "e7e5"});
    const Snapshot before = TakeSnapshot();
    LineOutput r = RunLine("load ten.epd 99");
    EXPECT_EQ(r.out, "File position exceeded\n");
    EXPECT_EQ(Difference(before, TakeSnapshot()), "");
    // The eleventh does not exist either: the file ends at the wanted read.
    r = RunLine("load ten.epd 11");
    EXPECT_EQ(Difference(before, TakeSnapshot()), "");
    EXPECT_EQ(r.out, "File position exceeded\n");
}

TEST_F(EpdFile, MissingFileAndUnplayablePosition) {
    LineOutput r = RunLine("load nowhere.epd");
    EXPECT_EQ(r.out, "Error opening file nowhere.epd\n");
    EXPECT_EQ(EngineFlags & EF_ENDED, 0);

    // A position that cannot be played is refused; the game stays.
    Play({"e2e4"});
    const Snapshot before = TakeSnapshot();
    WriteFileBytes("bad.epd", "8/8/8/8/8/8/8/8 w - - bm a1; id \"empty\";\n3Pk3/8/8/8/8/8/8/4K3 w - -\n");
    for (const char *line : {"load bad.epd", "load bad.epd 2"}) {
        r = RunLine(line);
        EXPECT_EQ(r.out.substr(r.out.size() - 16), "Board is wrong!\n") << r.out;
        EXPECT_EQ(Difference(before, TakeSnapshot()), "") << line;
        EXPECT_EQ(gameCount, 0);
    }
}

TEST_F(EpdFile, ReaderSkipsRejectedLinesAndAnUnfinishedLastLine) {
    // Rejected lines are passed over; the last line has no newline and is
    // not read; a line longer than 126 characters is read up to there.
    const std::string longLine =
        "4k3/8/8/8/8/8/8/K7 w - - bm Ka2; id \"long\"; c0 \"" + std::string(150, 'x') + "\";\n";
    WriteFileBytes("mixed.epd", "not a position\n" + longLine + "4k3/8/8/8/8/8/8/8 x - -\n4k3/8/8/8/8/8/8/7K w - -");
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(ReadEpdPosition("mixed.epd", 0), 1);
    EXPECT_EQ(pos.kingSquare[WHITE], A1);
    EXPECT_STREQ(epdId, "\"long\"");
    EXPECT_EQ(ReadEpdPosition("mixed.epd", 2), 0);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "\n\"long\" : Best move = Ka2\n");
    // The failed read leaves the position it found, and the file closed.
    EXPECT_EQ(pos.kingSquare[WHITE], A1);
    EXPECT_EQ(CheckPosition(), nullptr);
    EXPECT_EQ(epdFile, nullptr);
}

TEST_F(EpdFile, SaveAfterE4) {
    Play({"e2e4"});
    LineOutput r = RunLine("save after.epd");
    r = RunLine("epdsave after.epd trailing words");
    EXPECT_EQ(ReadFileBytes("after.epd"),
              "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 bm 1; id 1;\n"
              "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 bm 1; id 1;\n");
    r = RunLine("save");
    EXPECT_EQ(r.out, "Invalid filename.\n");
    SetPosition("4k3/8/8/8/8/8/8/4K3 w - -");
    RunLine("save bare.epd");
    EXPECT_EQ(ReadFileBytes("bare.epd"), "4k3/8/8/8/8/8/8/4K3 w - - bm 1; id 1;\n");
}

// Every suite position written and read back is the same position.
TEST_F(EpdFile, SavedLinesReadBackTheSamePosition) {
    std::ifstream in(FixturePath("epd/wac.epd"));
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        SetPosition(line);
        const Snapshot original = TakeSnapshot();
        remove("one.epd");
        SaveEpd("one.epd");
        SetPosition(INITIAL);
        SetPosition(ReadFileBytes("one.epd"));
        ASSERT_EQ(Difference(original, TakeSnapshot()), "") << line;
        n++;
    }
    EXPECT_EQ(n, 300);
}

TEST_F(EpdFile, EpdCommandShowsThePositionAndRefusesBrokenText) {
    LineOutput r = RunLine("epd 4k3/8/8/8/8/8/8/4K3 b - - bm Kd7; id \"kings\";");
    EXPECT_EQ(r.out, "\nblack  \n. . . . k . . . \n" + std::string() +
                         ". . . . . . . . \n. . . . . . . . \n. . . . . . . . \n"
                         ". . . . . . . . \n. . . . . . . . \n. . . . . . . . \n"
                         ". . . . K . . . \n\n\n\"kings\" : Best move = Kd7\n");
    const Snapshot before = TakeSnapshot();
    for (const char *line : {"epd 4k3/8/8/9/8/8/8/4K3 b - -", "epd 8/8/8/8/8/8/8/8 w - -"}) {
        r = RunLine(line);
        EXPECT_EQ(r.out, "Board is wrong!\n");
        EXPECT_EQ(Difference(before, TakeSnapshot()), "") << line;
    }
}

TEST_F(EpdFile, LongFileNamesAreTakenWhole) {
    // The name cut at 31 characters names another file, which must not be read.
    const std::string longName = std::string(31, 'a') + "XYZ.epd";
    WriteFileBytes(longName, TenPositions());
    WriteFileBytes(longName.substr(0, 31), "4k3/8/8/8/8/8/8/7K w - - bm Kg1; id \"cut\";\n");
    LineOutput r = RunLine("load " + longName + " 2");
    EXPECT_NE(r.out.find("\"p2\" : Best move"), std::string::npos) << r.out;
    EXPECT_EQ(pos.kingSquare[WHITE], B1);
}

TEST_F(EpdFile, SaveThatCannotBeWrittenSaysSoAndLeavesNoEmptyFile) {
    for (const std::string &path : {std::string("missing/p.epd"), std::string("/dev/full")}) {
        const LineOutput r = RunLine("save " + path);
        EXPECT_EQ(r.out, "Cannot write to file " + path + "\n") << path;
    }
    // A file cut short by a full card is removed when it was new.
    testing::internal::CaptureStdout();
    {
        const FileSizeLimit limit(10);
        SaveEpd("cut.epd");
    }
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Cannot write to file cut.epd\n");
    EXPECT_FALSE(FileExists("cut.epd"));
}

TEST_F(EpdFile, NextAfterTheLastPositionSaysTheFileHasNoMore) {
    WriteFileBytes("ten.epd", TenPositions());
    RunLine("load ten.epd 10");
    EXPECT_EQ(pos.kingSquare[WHITE], B2);
    const Snapshot before = TakeSnapshot();
    for (int i = 0; i < 2; i++) {
        const LineOutput r = RunLine("load next");
        EXPECT_EQ(r.out, "No more positions in file ten.epd\n");
        EXPECT_EQ(Difference(before, TakeSnapshot()), "");
    }
    // Starting the file again reads from its first position.
    RunLine("load ten.epd");
    EXPECT_EQ(pos.kingSquare[WHITE], A1);
    EXPECT_NE(RunLine("load next").out.find("\"p2\""), std::string::npos);
}

}  // namespace

// Skins: colours from skin.cfg, the default skin behind every file, and the
// one fatal case, a missing piece image.
#include "ui/skin.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <png.h>
#include <zlib.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

#include "engine/types.h"
#include "ui/app_state.h"
#include "tests/ui/support/handheld.h"
#include "ui/colour.h"
#include "ui/screen.h"

namespace {

class SkinTest : public ::testing::Test {
  protected:
    // The directory comes first, since skins are read by paths relative to it. The emptied
    // loadedName makes the next LoadSkinImages really load, even if an earlier round used a skin
    // of the same name. One test calls this again for each of its cases.
    void SetUp() override {
        ASSERT_NE(EnterRunDirectory(), "");
        memset(&appState, 0, sizeof appState);
        SetDefaultSettings(&appState.settings);
        SetDefaultSkinColours();
        skin.loadedName[0] = 0;
    }
    // Must follow EnterRunDirectory, as the path is relative. The binary mode keeps line ends such
    // as \r\n exactly as given. An empty cfg still makes the folder and an empty skin.cfg.
    static void MakeSkin(const char *name, const std::string &cfg) {
        ASSERT_EQ(system((std::string("mkdir -p skins/") + name).c_str()), 0);
        std::ofstream(std::string("skins/") + name + "/skin.cfg", std::ios::binary) << cfg;
    }
    // A null surface never matches, not even another null, so a failed load cannot pass as equal.
    // The whole pitch is compared, with any padding at the row ends, which is why the pitches must
    // agree first.
    static bool SamePixels(SDL_Surface *a, SDL_Surface *b) {
        if (!a || !b || a->w != b->w || a->h != b->h || a->pitch != b->pitch) return false;
        return memcmp(a->pixels, b->pixels, (size_t)a->pitch * a->h) == 0;
    }
};

TEST_F(SkinTest, ColoursAndSwitchesFromTheFile) {
    // One file for many rules: a key in capitals, hexadecimal and decimal values, a negative one
    // before \r\n, a line commented out and an unknown key, which must not disturb the others.
    MakeSkin("plain",
             "WHITE_COLOR=0xff0000\ndraw_grid=0x1\ndraw_board=0\nblack_color=-1\r\n# grid_color=0xffffff\n"
             "last_color=1234\nmenu_help_color=0x00ff00\nno_such_key=0x123456\n");
    CopyField(appState.settings.skinName, sizeof appState.settings.skinName, "plain");
    ReadSkinFile();
    EXPECT_EQ(skin.white_color, MapColour(255, 0, 0));
    // As a colour, 0x1 is red 0, green 0, blue 1, and so small a blue is lost in a five-bit
    // channel: 1 >> 3 = 0.
    EXPECT_EQ(skin.draw_grid, 0) << "a hexadecimal 1 is converted as a colour";
    EXPECT_EQ(skin.draw_board, 0);
    EXPECT_EQ(skin.black_color, -1);
    EXPECT_EQ(skin.last_color, 1234) << "decimal values are raw pixels";
    EXPECT_EQ(skin.menu_help_color, MapColour(0, 255, 0));
    EXPECT_EQ(skin.grid_color, MapColour(0, 0, 0)) << "not named: the default stays";
    EXPECT_EQ(skin.select_color, MapColour(255, 255, 0));
}

TEST_F(SkinTest, SkinWithOnlyItsColoursTakesTheDefaultImages) {
    MakeSkin("bare", "white_color=0x102030\n");
    EXPECT_EQ(SelectSkin("bare"), 1);
    EXPECT_EQ(skin.white_color, MapColour(16, 32, 48));
    LoadSkinImages();
    // The expected pictures are loaded here directly from the default skin's files and freed
    // below. The surfaces in skin are not this test's to free.
    SDL_Surface *board = IMG_Load("skins/default/board.png");
    SDL_Surface *king = IMG_Load("skins/default/kdl29.png");
    EXPECT_TRUE(SamePixels(skin.board, board));
    EXPECT_TRUE(SamePixels(skin.pieces[BLACK][KING], king));
    EXPECT_EQ(skin.preview, nullptr) << "the preview is never the default's";
    SDL_FreeSurface(board);
    SDL_FreeSurface(king);
}

TEST_F(SkinTest, SelectSkinIgnoresLetterCaseAndLoadsLazily) {
    LoadSkinImages();
    SDL_Surface *before = skin.board;
    // The result tells whether the skin changed: 0 here, as the default is already chosen, and 1
    // for marble. The colours follow at once, the images only with LoadSkinImages.
    EXPECT_EQ(SelectSkin("DEFAULT"), 0);
    EXPECT_EQ(SelectSkin("marble"), 1);
    EXPECT_EQ(skin.draw_board, 0);
    EXPECT_EQ(skin.board, before) << "images wait for the next repaint";
    EXPECT_STREQ(skin.loadedName, "default");
    LoadSkinImages();
    SDL_Surface *first = skin.board;
    EXPECT_STREQ(skin.loadedName, "marble");
    // The name is set directly, past SelectSkin, so that it is LoadSkinImages itself that has to
    // ignore the letter case.
    CopyField(appState.settings.skinName, sizeof appState.settings.skinName, "MARBLE");
    LoadSkinImages();
    EXPECT_EQ(skin.board, first) << "the same skin is not loaded again";
    EXPECT_NE(skin.preview, nullptr);
}

TEST_F(SkinTest, UnknownSkinReadsTheDefaultColours) {
    CopyField(appState.settings.skinName, sizeof appState.settings.skinName, "nowhere");
    // 77 is a marker: if it is gone after the call, a file was read, and if it stays, none was.
    skin.white_color = 77;
    ReadSkinFile();
    EXPECT_NE(skin.white_color, 77);
    ASSERT_EQ(system("rm skins/default/skin.cfg"), 0);
    skin.white_color = 77;
    ReadSkinFile();
    EXPECT_EQ(skin.white_color, 77) << "no skin.cfg anywhere: colours stay";
}

TEST_F(SkinTest, MissingPieceImageEndsTheProgram) {
    MakeSkin("broken", "");
    CopyField(appState.settings.skinName, sizeof appState.settings.skinName, "broken");
    // The skin "broken" has no images of its own, so without the default's file there is nothing
    // left to use for this piece.
    ASSERT_EQ(system("rm skins/default/qll29.png"), 0);
    // EXPECT_EXIT runs the call in a child process, so its exit does not end the test. The empty
    // pattern accepts any message.
    EXPECT_EXIT(LoadSkinImages(), ::testing::ExitedWithCode(1), "");
}

std::string ReadBytes(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The temporary stream is closed at the end of the statement, so the file is complete when this
// returns.
void WriteBytes(const std::string &path, const std::string &bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// A valid grey PNG of the given size, written by libpng.
void WritePng(const std::string &path, int w, int h) {
    FILE *file = fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, file);
    png_set_IHDR(png, info, w, h, 8, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // Eight-bit grey takes one byte a pixel, so one row of w bytes serves for every line.
    std::vector<png_byte> row((size_t)w, 128);
    for (int y = 0; y < h; y++) png_write_row(png, row.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    fclose(file);
}

// A copy of a good PNG whose header claims another size (its checksum made
// right again, so only the size is wrong).
std::string WithClaimedSize(std::string png, uint32_t w, uint32_t h) {
    // In a PNG, the width stands at byte 16 and the height at byte 20, both with the high byte
    // first: 30000 is 0x7530 and is written 00 00 75 30. The string is taken by value, so the
    // caller's copy stays good.
    for (int i = 0; i < 4; i++) {
        png[16 + i] = (char)(w >> (24 - 8 * i));
        png[20 + i] = (char)(h >> (24 - 8 * i));
    }
    // The checksum covers the chunk's type and data, 4 + 13 = 17 bytes from byte 12, and is stored
    // right after them at byte 29. Left as it was, it would get the file refused for damage, not
    // for its size.
    const uint32_t crc = (uint32_t)crc32(0, (const Bytef *)png.data() + 12, 17);
    for (int i = 0; i < 4; i++) png[29 + i] = (char)(crc >> (24 - 8 * i));
    return png;
}

// Every kind of unusable image, each in the place of one of the skin's own
// files: the file is named on standard error and the default skin's image
// is used, at start-up as later.
TEST_F(SkinTest, UnusableImagesAreNamedAndTheDefaultsStandIn) {
    const std::string board = ReadBytes("skins/default/board.png");
    const std::string king = ReadBytes("skins/default/kdl29.png");
    std::string badChunk = king;
    badChunk[badChunk.size() / 2] ^= 0x55;  // inside the picture data: its checksum fails
    // The sizes also test the limits closely: 401x240 is one column too wide, and 29x31 is one row
    // too high although it is narrow enough.
    const struct {
        const char *file;
        std::function<void(const std::string &)> make;
        const char *reason;
    } cases[] = {
        {"board.png", [&](const std::string &p) { WriteBytes(p, board.substr(0, board.size() / 3)); },
         "cannot be decoded"},
        {"kdl29.png", [&](const std::string &p) { WriteBytes(p, badChunk); }, "cannot be decoded"},
        {"pll29.png", [&](const std::string &p) { WriteBytes(p, WithClaimedSize(king, 30000, 30000)); },
         "larger than 30x30"},
        {"board.png", [&](const std::string &p) { WritePng(p, 8000, 8); }, "larger than 400x240"},
        {"help.png", [&](const std::string &p) { WritePng(p, 401, 240); }, "larger than 400x240"},
        {"qll29.png", [&](const std::string &p) { WritePng(p, 29, 31); }, "larger than 30x30"},
        {"splash.png", [&](const std::string &p) { WriteBytes(p, "GIF89a, not a PNG"); }, "is not a PNG image"},
    };
    for (const auto &k : cases) {
        // A fresh directory for each case, or the bad file of the case before would still lie in
        // the skin and be reported too.
        SetUp();
        MakeSkin("broken", "");
        k.make(std::string("skins/broken/") + k.file);
        CopyField(appState.settings.skinName, sizeof appState.settings.skinName, "broken");
        ::testing::internal::CaptureStderr();
        LoadSkinImages();
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find(std::string("skins/broken/") + k.file), std::string::npos) << said;
        EXPECT_NE(said.find(k.reason), std::string::npos) << said;
        // A file name without a line below leaves this null and fails the comparison, so a new
        // case may need a new line here.
        SDL_Surface *used = nullptr;
        if (strcmp(k.file, "board.png") == 0) used = skin.board;
        if (strcmp(k.file, "help.png") == 0) used = skin.help;
        if (strcmp(k.file, "splash.png") == 0) used = skin.splash;
        if (strcmp(k.file, "kdl29.png") == 0) used = skin.pieces[BLACK][KING];
        if (strcmp(k.file, "pll29.png") == 0) used = skin.pieces[WHITE][PAWN];
        if (strcmp(k.file, "qll29.png") == 0) used = skin.pieces[WHITE][QUEEN];
        SDL_Surface *standIn = IMG_Load((std::string("skins/default/") + k.file).c_str());
        EXPECT_TRUE(SamePixels(used, standIn)) << k.file << ": the default skin's image";
        SDL_FreeSurface(standIn);
        char why[128] = "";
        // The check reports the skin's own bad file even though loading has just managed with the
        // default's image.
        EXPECT_EQ(CheckSkinImages("broken", why, sizeof why), 1) << k.file;
        EXPECT_NE(std::string(why).find(k.file), std::string::npos) << why;
    }
    char why[128] = "";
    EXPECT_EQ(CheckSkinImages("marble", why, sizeof why), 0) << why;
    EXPECT_EQ(CheckSkinImages("default", why, sizeof why), 0) << why;
}

// Only when the default skin's piece is unusable as well does the start end.
TEST_F(SkinTest, UnusablePieceWithoutAUsableDefaultEndsTheProgram) {
    MakeSkin("broken", "");
    // Both are valid PNGs that are merely larger than 30x30, so the files are found and still
    // refused. The pattern below requires the message to name the piece.
    WritePng("skins/broken/nll29.png", 64, 64);
    WritePng("skins/default/nll29.png", 64, 64);
    CopyField(appState.settings.skinName, sizeof appState.settings.skinName, "broken");
    EXPECT_EXIT(LoadSkinImages(), ::testing::ExitedWithCode(1), "nll29.png");
}

TEST_F(SkinTest, MissingBackgroundsOnlyLeaveTheirSlotsEmpty) {
    // Unlike a piece, a missing background is not fatal, even when the default skin itself lacks
    // it.
    ASSERT_EQ(system("rm skins/default/board.png skins/default/help.png"), 0);
    LoadSkinImages();
    EXPECT_EQ(skin.board, nullptr);
    EXPECT_EQ(skin.help, nullptr);
    EXPECT_NE(skin.splash, nullptr);
    UseOffscreenSurface();
    // White first, so that the 0 read below can only come from DrawBoardBackground, which has to
    // paint black when there is no image.
    ClearScreen(MapColour(255, 255, 255));
    DrawBoardBackground();
    EXPECT_EQ(ScreenPixel(10, 10), 0);
}

TEST_F(SkinTest, SkinListHasTheSubdirectoriesWithoutSlashes) {
    // In plain byte order the capital Z would come before the small letters. Its place at the end
    // shows that the list is sorted without regard to case.
    MakeSkin("Zebra", "");
    BuildSkinList();
    ASSERT_EQ(appState.skinCount, 3);
    EXPECT_STREQ(appState.skinList[0], "default");
    EXPECT_STREQ(appState.skinList[1], "marble");
    EXPECT_STREQ(appState.skinList[2], "Zebra");
}

}  // namespace

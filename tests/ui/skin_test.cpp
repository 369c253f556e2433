// Skins: colours from skin.cfg, the default skin behind every file, and the
// one fatal case, a missing piece image.
#include "ui/skin.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>

#include "engine/types.h"
#include "ui/app_state.h"
#include "tests/ui/support/handheld.h"
#include "ui/colour.h"
#include "ui/screen.h"

namespace {

class SkinTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_NE(EnterRunDirectory(), "");
        memset(&appState, 0, sizeof appState);
        SetDefaultSettings(&appState.settings);
        SetDefaultSkinColours();
        skin.loadedName[0] = 0;
    }
    static void MakeSkin(const char *name, const std::string &cfg) {
        ASSERT_EQ(system((std::string("mkdir -p skins/") + name).c_str()), 0);
        std::ofstream(std::string("skins/") + name + "/skin.cfg", std::ios::binary) << cfg;
    }
    static bool SamePixels(SDL_Surface *a, SDL_Surface *b) {
        if (!a || !b || a->w != b->w || a->h != b->h || a->pitch != b->pitch) return false;
        return memcmp(a->pixels, b->pixels, (size_t)a->pitch * a->h) == 0;
    }
};

TEST_F(SkinTest, ColoursAndSwitchesFromTheFile) {
    MakeSkin("plain",
             "WHITE_COLOR=0xff0000\ndraw_grid=0x1\ndraw_board=0\nblack_color=-1\r\n# grid_color=0xffffff\n"
             "last_color=1234\nmenu_help_color=0x00ff00\nno_such_key=0x123456\n");
    CopyField(appState.settings.skinName, sizeof appState.settings.skinName, "plain");
    ReadSkinFile();
    EXPECT_EQ(skin.white_color, MapColour(255, 0, 0));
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
    EXPECT_EQ(SelectSkin("DEFAULT"), 0);
    EXPECT_EQ(SelectSkin("marble"), 1);
    EXPECT_EQ(skin.draw_board, 0);
    EXPECT_EQ(skin.board, before) << "images wait for the next repaint";
    EXPECT_STREQ(skin.loadedName, "default");
    LoadSkinImages();
    SDL_Surface *first = skin.board;
    EXPECT_STREQ(skin.loadedName, "marble");
    CopyField(appState.settings.skinName, sizeof appState.settings.skinName, "MARBLE");
    LoadSkinImages();
    EXPECT_EQ(skin.board, first) << "the same skin is not loaded again";
    EXPECT_NE(skin.preview, nullptr);
}

TEST_F(SkinTest, UnknownSkinReadsTheDefaultColours) {
    CopyField(appState.settings.skinName, sizeof appState.settings.skinName, "nowhere");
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
    ASSERT_EQ(system("rm skins/default/qll29.png"), 0);
    EXPECT_EXIT(LoadSkinImages(), ::testing::ExitedWithCode(1), "");
}

TEST_F(SkinTest, MissingBackgroundsOnlyLeaveTheirSlotsEmpty) {
    ASSERT_EQ(system("rm skins/default/board.png skins/default/help.png"), 0);
    LoadSkinImages();
    EXPECT_EQ(skin.board, nullptr);
    EXPECT_EQ(skin.help, nullptr);
    EXPECT_NE(skin.splash, nullptr);
    UseOffscreenSurface();
    ClearScreen(MapColour(255, 255, 255));
    DrawBoardBackground();
    EXPECT_EQ(ScreenPixel(10, 10), 0);
}

TEST_F(SkinTest, SkinListHasTheSubdirectoriesWithoutSlashes) {
    MakeSkin("Zebra", "");
    BuildSkinList();
    ASSERT_EQ(appState.skinCount, 3);
    EXPECT_STREQ(appState.skinList[0], "default");
    EXPECT_STREQ(appState.skinList[1], "marble");
    EXPECT_STREQ(appState.skinList[2], "Zebra");
}

}  // namespace

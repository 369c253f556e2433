// Directory listings: groups, order without regard to case, hidden names,
// the ".." entry and the 2048 limit.
#include "ui/dirlist.h"

#include <dirent.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "tests/ui/support/handheld.h"

namespace {

// Copies the names into strings of its own, so a later ScanDirectory can't change a result that a
// test still compares.
std::vector<std::string> Listed() {
    std::vector<std::string> names;
    for (int i = 0; i < listingCount; i++) names.push_back(listing[i]->name);
    return names;
}

class DirListTest : public ::testing::Test {
  protected:
    // The run directory has to be entered first, since all the paths below are relative to it.
    void SetUp() override {
        ASSERT_NE(EnterRunDirectory(), "");
        // Plain byte order would put "Zeta" before "alpha", so these names show whether case is
        // ignored.
        ASSERT_EQ(system("mkdir -p save/Zeta save/alpha save/.hidden_dir save/beta"), 0);
        for (const char *f : {"save/b.pgn", "save/A.pgn", "save/.hidden", "save/c.txt", "save/Beta.PGN"})
            std::ofstream(f) << "x";
    }
};

TEST_F(DirListTest, BrowserListing) {
    ScanDirectory("./save/", 1);
    // Directories come before files, and case doesn't count within a group. "b.pgn" precedes
    // "Beta.PGN" because '.' sorts before 'e'.
    EXPECT_EQ(Listed(),
              (std::vector<std::string>{"..", "alpha/", "beta/", "Zeta/", "A.pgn", "b.pgn", "Beta.PGN", "c.txt"}));
    // With 0 as the second argument the files are left out, while ".." stays.
    ScanDirectory("./save/", 0);
    EXPECT_EQ(Listed(), (std::vector<std::string>{"..", "alpha/", "beta/", "Zeta/"}));
}

TEST_F(DirListTest, NoParentEntryAtTheTop) {
    ScanDirectory("./", 0);
    const std::vector<std::string> names = Listed();
    // Stops the test on an empty listing, as names[0] would not exist.
    ASSERT_FALSE(names.empty());
    EXPECT_NE(names[0], "..");
    for (const std::string &n : names) EXPECT_NE(n[0], '.') << n;
}

TEST_F(DirListTest, SubdirectoriesOnly) {
    char *out[50];
    // The strings put into `out` belong to the caller, who releases each with free().
    const int n = ScanSubdirectories("./save/", 50, out);
    ASSERT_EQ(n, 3);
    EXPECT_STREQ(out[0], "alpha/");
    EXPECT_STREQ(out[1], "beta/");
    EXPECT_STREQ(out[2], "Zeta/");
    for (int i = 0; i < n; i++) free(out[i]);
    // The limit of 2 cuts off the third directory. Only out[0] and out[1] are new; out[2] still
    // holds a pointer already freed above.
    EXPECT_EQ(ScanSubdirectories("./save/", 2, out), 2);
    free(out[0]), free(out[1]);
    EXPECT_EQ(ScanSubdirectories("./no_such_dir/", 50, out), 0);
}

TEST_F(DirListTest, UnopenableDirectoryListsOnlyItsParent) {
    ScanDirectory("./no_such_dir/", 1);
    EXPECT_EQ(Listed(), std::vector<std::string>{".."});
}

TEST_F(DirListTest, NamesEqualButForCaseAreNeighbours) {
    std::ofstream("save/game.pgn") << "x";
    std::ofstream("save/Game.pgn") << "x";
    // The two names compare as equal, so either may come first; the checks accept both orders.
    ScanDirectory("./save/", 1);
    const std::vector<std::string> names = Listed();
    auto at = std::find(names.begin(), names.end(), "game.pgn") - names.begin();
    auto other = std::find(names.begin(), names.end(), "Game.pgn") - names.begin();
    EXPECT_EQ(std::abs(at - other), 1);
    EXPECT_EQ(std::min(at, other), 8);  // "..", three directories, A.pgn, b.pgn, Beta.PGN, c.txt
}

TEST(CompareEntriesTest, Order) {
    // The directory's name sorts after the file's, so only the type can put it first. `file` and
    // `link` share a name for the same reason.
    ListingEntry dir{DT_DIR, "zz/"}, file{DT_REG, "aa"}, link{DT_LNK, "aa"};
    EXPECT_LT(CompareEntries(&dir, &file), 0);
    EXPECT_GT(CompareEntries(&file, &dir), 0);
    EXPECT_GT(CompareEntries(&file, &link), 0) << "another non-directory type counts as greater";
    ListingEntry a{DT_REG, "abc"}, b{DT_REG, "ABD"}, c{DT_REG, "abcd"}, d{DT_REG, "ABC"};
    EXPECT_LT(CompareEntries(&a, &b), 0);
    EXPECT_LT(CompareEntries(&a, &c), 0);
    EXPECT_EQ(CompareEntries(&a, &d), 0);
    // A two-byte character's bytes are not folded: 0x82 'a' stays 'a'.
    ListingEntry e{DT_REG,
                   "\x82"
                   "a"},
        f{DT_REG,
          "\x82"
          "A"};
    // Unfolded, 'a' (0x61) is greater than 'A' (0x41); folding would make the two names equal.
    EXPECT_GT(CompareEntries(&e, &f), 0);
}

TEST(ListingLimitTest, StopsAt2048Entries) {
    ASSERT_NE(EnterRunDirectory(), "");
    // 2100 files are more than the listing holds, and ".." takes one of the places too.
    ASSERT_EQ(system("mkdir -p many && cd many && for i in $(seq 1 2100); do : > f$i; done"), 0);
    ScanDirectory("./many/", 1);
    EXPECT_EQ(listingCount, LISTING_SIZE);
    EXPECT_STREQ(listing[0]->name, "..");
}

}  // namespace

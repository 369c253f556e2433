// The help command: a description by the beginning of its heading, and the
// list of command names.
#include "commands/help.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/support/session.h"

namespace {

const char *const COMMAND_LIST =
    "List of commands: (help COMMAND to get more help)\n"
    "^C  quit  exit  help  book  version  pgnsave  pgnload  force  \n"
    "manual  white  black  go  post  nopost  name  result  activate  \n"
    "rating  new  time  hash  hashsize  null  xboard  depth  level  \n"
    "load  epdload  save  epdsave  switch  solve  solveepd  remove  \n"
    "undo  usage  show  test  bk  \n";

const char *const BOOK_HELP =
    "book\n"
    " add - compiles book.dat from book.pgn\n"
    " on - enables use of book\n"
    " off - disables use of book\n"
    " worst - play worst move from book\n"
    " best - play best move from book\n"
    " prefer - default, same as 'book on'\n"
    " random - play any move from book\n";

TEST(Help, TheTableHoldsHeadingsAndTheirDescriptions) {
    ASSERT_EQ(HELP_LINE_COUNT, 113);
    int headings = 0, groups = 0;
    for (int i = 0; i < HELP_LINE_COUNT; i++) {
        ASSERT_NE(HELP_LINES[i][0], 0) << i;
        if (HELP_LINES[i][0] == ' ') continue;
        headings++;
        if (i + 1 < HELP_LINE_COUNT && HELP_LINES[i + 1][0] == ' ') groups++;
    }
    EXPECT_EQ(headings, 40);
    EXPECT_EQ(groups, 36);
    EXPECT_STREQ(HELP_LINES[HELP_LINE_COUNT - 1], " show moves from opening book.");
}

TEST(Help, DescriptionsByTheBeginningOfTheirHeading) {
    struct {
        const char *line, *out;
    } const cases[] = {
        {"help book", BOOK_HELP},
        {"help b", BOOK_HELP},  // the first heading that begins with b
        {"help force",
         "force\n Makes the program stop moving. You may now enter moves\n"
         " to reach some position in the future.\n \n"},
        {"help manual",
         "manual\n Makes the program stop moving. You may now enter moves\n"
         " to reach some position in the future.\n \n"},
        {"help solveepd", "solveepd FILENAME\n Solves the positions in FILENAME\n"},
        {"help rating COMPUTERRATING",
         "rating COMPUTERRATING OPPONENTRATING\n"
         " Inputs the estimated rating for computer and for its opponent\n"},
        {"help ^C",
         "^C\n Typically the interrupt key stops a search in progress,\n"
         " makes the move last considered best and returns to the\n command prompt\n"},
        {"help bk", "bk\n show moves from opening book.\n"},
        {"help", COMMAND_LIST},
    };
    for (const auto &c : cases) EXPECT_EQ(RunLine(c.line).out, c.out) << c.line;
    // Headings are matched as typed: case counts.
    for (const char *word : {"nosuch", "Book"})
        EXPECT_EQ(RunLine(std::string("help ") + word).out,
                  std::string("Help for command ") + word + " not found\n\n" + COMMAND_LIST);
}

}  // namespace

// The help command: a description by the beginning of its heading, and the
// list of command names.
#include "commands/help.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <sstream>
#include <string>

#include "commands/dispatch.h"
#include "tests/support/session.h"

namespace {

// Runs help lines through RunLine and compares the printed text with fixed strings, then checks
// the data behind it. The first test counts headings and descriptions in HELP_LINES, the second
// tries chosen arguments, and the last walks command_table so that a command added there without
// its help fails. COMMAND_LIST serves twice: as the whole answer to a bare help, and as the tail
// of the answer to an unknown word.
const char *const COMMAND_LIST =
    "List of commands: (help COMMAND to get more help)\n"
    "^C  quit  exit  help  book  version  pgnsave  pgnload  force  \n"
    "manual  white  black  go  post  nopost  name  result  activate  \n"
    "rating  new  time  hash  hashsize  null  xboard  depth  level  \n"
    "load  epdload  save  epdsave  switch  solve  solveepd  remove  \n"
    "undo  usage  show  test  bk  hint  analyze  st  sd  setboard  \n"
    "epd  list  memory  otim  easy  hard  edit  ping  protover  ?  \n"
    "accepted  rejected  computer  draw  random  variant  \n";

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
    // An assertion, not an expectation: the loop and the last check index the table by this count.
    ASSERT_EQ(HELP_LINE_COUNT, 153);
    int headings = 0, groups = 0;
    for (int i = 0; i < HELP_LINE_COUNT; i++) {
        // The first character alone tells a heading from a description, so an empty line would
        // pass for a heading. A blank line within a description is therefore a single space, as at
        // the end of the text for force.
        ASSERT_NE(HELP_LINES[i][0], 0) << i;
        if (HELP_LINES[i][0] == ' ') continue;
        headings++;
        // A heading followed by another heading opens no group. With 61 headings and 52 groups,
        // nine headings run straight into the next one. The bound keeps the last line from reading
        // past the table.
        if (i + 1 < HELP_LINE_COUNT && HELP_LINES[i + 1][0] == ' ') groups++;
    }
    EXPECT_EQ(headings, 61);
    EXPECT_EQ(groups, 52);
    EXPECT_STREQ(HELP_LINES[HELP_LINE_COUNT - 1], " xboard's notices; accepted and taken without effect.");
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
        {"help epd", "epd EPDLINE\n Sets up the position of an EPD line and shows its best move.\n"},
        {"help", COMMAND_LIST},
    };
    // The rest of the line is matched as one text, blanks included: "rating COMPUTERRATING" finds
    // the heading that goes on with OPPONENTRATING.
    for (const auto &c : cases) EXPECT_EQ(RunLine(c.line).out, c.out) << c.line;
    // Headings are matched as typed: case counts.
    for (const char *word : {"nosuch", "Book"})
        EXPECT_EQ(RunLine(std::string("help ") + word).out,
                  std::string("Help for command ") + word + " not found\n\n" + COMMAND_LIST);
}

// Every command the engine accepts has its heading: the list names it, and
// help NAME describes that very command, not another that begins like it.
TEST(Help, EveryCommandOfTheTableHasItsEntry) {
    const std::string out = RunLine("help").out;
    std::set<std::string> listed;
    // Skips the title line, whose words, such as COMMAND, would otherwise be taken for names.
    std::istringstream words(out.substr(out.find('\n') + 1));
    for (std::string w; words >> w;) listed.insert(w);
    int rows = 0;
    for (const CommandEntry *c = command_table; c->name; c++, rows++) {
        const std::string name = c->name;
        EXPECT_EQ(listed.count(name), 1u) << name << " is not in\n" << out;
        const std::string entry = RunLine("help " + name).out;
        EXPECT_EQ(entry.find("not found"), std::string::npos) << name;
        const std::string heading = entry.substr(0, entry.find('\n'));
        // Cuts the arguments off the heading: "solveepd FILENAME" gives solveepd. A heading
        // without arguments has no blank, find gives npos, and substr keeps it whole.
        EXPECT_EQ(heading.substr(0, heading.find(' ')), name) << entry;
        EXPECT_NE(entry.find("\n "), std::string::npos) << name << " has no description";
    }
    // Guards against a loop that passes by visiting too few rows. There are 61 headings for these
    // 60 rows, so at least one heading belongs to no row.
    EXPECT_EQ(rows, 60);
}

}  // namespace
